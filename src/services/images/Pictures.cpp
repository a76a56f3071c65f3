/*
 * Turns the bytes of a PNG or JPEG file into a JUCE image, choosing the decoder by the first
 * bytes. Both decoders read the header first and refuse a picture with too long a side before they
 * allocate its pixels. PNG pixels are written straight into an ARGB image, while JPEG rows pass
 * through a buffer into an RGB one. Failures come back as an error, never as a partly filled
 * image.
 */
#include "services/images/Pictures.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace Kivo {
namespace {

constexpr char damaged[] = "not a readable PNG or JPEG picture";
constexpr char tooLarge[] = "the picture is too large";

bool isAllowedSize(uint32_t width, uint32_t height) {
    // At four bytes a pixel the largest picture takes 8192 * 8192 * 4 bytes, or 256 MiB.
    constexpr uint32_t maxSide = 8192;
    return width <= maxSide && height <= maxSide;
}

Result<juce::Image> decodePng(ByteSpan content) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    const juce::ScopeGuard release{[&] { png_image_free(&png); }};
    if (png_image_begin_read_from_memory(&png, content.data(), content.size()) == 0)
        return Error{damaged};
    if (!isAllowedSize(png.width, png.height))
        return Error{tooLarge};

    static_assert(juce::PixelARGB::indexB == 0 && juce::PixelARGB::indexA == 3);
    png.format = PNG_FORMAT_BGRA;
    // Sixteen-bit samples without gamma information are then taken as sRGB instead of linear
    // light.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    juce::Image image(juce::Image::ARGB, static_cast<int>(png.width), static_cast<int>(png.height),
                      true);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
    if (png_image_finish_read(&png, nullptr, pixels.data, pixels.lineStride, nullptr) == 0)
        return Error{damaged};

    // libpng delivers plain colours but JUCE stores premultiplied ones: red 200 at alpha 128 must
    // become about 100.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            reinterpret_cast<juce::PixelARGB*>(pixels.getPixelPointer(x, y))->premultiply();
    return image;
}

/// libjpeg leaves a fatal error by a long jump, so whatever needs destroying is a member.
class JpegDecoder {
public:
    ~JpegDecoder() { jpeg_destroy_decompress(&jpeg); }

    Result<juce::Image> decode(ByteSpan content) {
        jpeg.err = jpeg_std_error(&errors);
        jpeg.client_data = &onFatalError;
        errors.output_message = [](j_common_ptr) {};
        // libjpeg does not expect this handler to return, so it jumps back to the setjmp in
        // decode().
        errors.error_exit = [](j_common_ptr failed) {
            std::longjmp(*static_cast<std::jmp_buf*>(failed->client_data), 1);
        };
        // Must come before the first libjpeg call that can fail, or the handler would jump to a
        // place never set. After a jump the function returns at once, and the destructor frees
        // what libjpeg holds.
        if (setjmp(onFatalError) != 0)
            return Error{damaged};

        jpeg_create_decompress(&jpeg);
        jpeg_mem_src(&jpeg, content.data(), content.size());
        jpeg_read_header(&jpeg, TRUE);
        if (!isAllowedSize(jpeg.image_width, jpeg.image_height))
            return Error{tooLarge};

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
        return image;
    }

private:
    static constexpr size_t channels = 3;

    void storeRow(int y) {
        const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
        const auto* rgb = row.data();
        for (int x = 0; x < pixels.width; ++x, rgb += channels)
            pixels.setPixelColour(x, y, juce::Colour(rgb[0], rgb[1], rgb[2]));
    }

    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    std::jmp_buf onFatalError{};
    std::vector<JSAMPLE> row;
    juce::Image image;
};

} // namespace

// Whatever lacks the PNG signature is tried as JPEG, so unknown or empty content ends in that
// decoder's error.
Result<juce::Image> decodePicture(ByteSpan content) {
    return asText(content).starts_with("\x89PNG") ? decodePng(content)
                                                  : JpegDecoder().decode(content);
}

} // namespace Kivo
