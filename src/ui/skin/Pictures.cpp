/*
 * Decodes a picture in memory into a juce::Image. decodePicture looks at the opening bytes: a PNG
 * goes to JUCE and everything else to libjpeg, which fails on what is no JPEG. Both ways check the
 * size in the header before they decode any pixels, and both return a fault as an Error.
 */
#include "ui/skin/Pictures.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace Kivo {
namespace {

using namespace std::string_view_literals;

constexpr char damaged[] = "not a readable PNG or JPEG picture";
constexpr char tooLarge[] = "the picture is too large";

bool isAllowedSize(uint32_t width, uint32_t height) {
    constexpr uint32_t maxSide = 8192;
    return width <= maxSide && height <= maxSide;
}

/// The signature, then the start of the header chunk, whose first fields are width and height.
constexpr auto pngOpening = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv;

Result<juce::Image> decodePng(ByteSpan content) {
    juce::MemoryInputStream stream(content.data(), content.size(), false);
    // The opening is 16 bytes long, so the width is read at 16 and the height at 20. Negative
    // values become huge as uint32_t and are refused.
    stream.setPosition(pngOpening.size());
    const auto width = static_cast<uint32_t>(stream.readIntBigEndian());
    const auto height = static_cast<uint32_t>(stream.readIntBigEndian());
    if (!isAllowedSize(width, height))
        return Error{tooLarge};

    stream.setPosition(0);
    const auto image = juce::PNGImageFormat().decodeImage(stream);
    if (!image.isValid())
        return Error{damaged};
    return image;
}

/// JUCE's reader lets libjpeg run on after a fatal error, which a damaged file turns into a crash.
/// This one jumps out, as libjpeg requires; so whatever needs destroying is a member.
class JpegDecoder {
public:
    ~JpegDecoder() { jpeg_destroy_decompress(&jpeg); }

    Result<juce::Image> decode(ByteSpan content) {
        jpeg.err = jpeg_std_error(&errors);
        jpeg.client_data = &onFatalError;
        errors.output_message = [](j_common_ptr) {};
        errors.error_exit = [](j_common_ptr failed) {
            std::longjmp(*static_cast<std::jmp_buf*>(failed->client_data), 1);
        };
        // Comes before the first libjpeg call that can fail, as the error handler jumps here. The
        // buffer is good only while decode runs.
        if (setjmp(onFatalError) != 0)
            return Error{damaged};

        jpeg_create_decompress(&jpeg);
        jpeg_mem_src(&jpeg, content.data(), content.size());
        jpeg_read_header(&jpeg, TRUE);
        if (!isAllowedSize(jpeg.image_width, jpeg.image_height))
            return Error{tooLarge};

        // Goes after the header, which sets a default, and before the start. Grey pictures then
        // come out with three channels too, as storeRow expects.
        jpeg.out_color_space = JCS_RGB;
        jpeg_start_decompress(&jpeg);
        image = juce::Image(juce::Image::RGB, static_cast<int>(jpeg.output_width),
                            static_cast<int>(jpeg.output_height), true);
        row.resize(jpeg.output_width * channels);
        for (int y = 0; y < image.getHeight(); ++y) {
            auto* rows = row.data();
            jpeg_read_scanlines(&jpeg, &rows, 1);
            storeRow(y);
        }
        // jpeg_finish_decompress is not needed, since the destructor frees what libjpeg holds.
        return image;
    }

private:
    static constexpr size_t channels = 3;

    // `pixels` lives only within this method, so it is gone before the next libjpeg call, which
    // could jump over its destructor.
    void storeRow(int y) {
        const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
        const auto* rgb = row.data();
        for (int x = 0; x < pixels.width; ++x, rgb += channels)
            pixels.setPixelColour(x, y, juce::Colour(rgb[0], rgb[1], rgb[2]));
    }

    // Zeroed, so that the destructor finds nothing to free if creation fails.
    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    std::jmp_buf onFatalError{};
    std::vector<JSAMPLE> row;
    juce::Image image;
};

} // namespace

Result<juce::Image> decodePicture(ByteSpan content) {
    return asText(content).starts_with(pngOpening) ? decodePng(content)
                                                   : JpegDecoder().decode(content);
}

} // namespace Kivo
