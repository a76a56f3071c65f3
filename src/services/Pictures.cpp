/*
 * Decodes a picture held in memory into a JUCE image, choosing the decoder by the first four
 * bytes. Both decoders read the header, refuse an oversized picture and only then allocate the
 * image, so the size limit also bounds its memory. PNG pixels need a second pass to become
 * premultiplied, while JPEG rows go straight into the image. A failure comes back as an error text
 * without a picture.
 */
#include "services/Pictures.h"

#include <csetjmp>
#include <cstdio>
#include <optional>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

namespace Kivo {
namespace {

constexpr char damaged[] = "not a readable PNG or JPEG picture";
constexpr char tooLarge[] = "the picture is too large";

bool isAllowedSize(uint32_t width, uint32_t height) {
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
    // Reading the header fills in the format and the flags, so both are set after it. The flag
    // makes 16-bit samples without colour information count as sRGB.
    png.format = PNG_FORMAT_BGRA;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    juce::Image image(juce::Image::ARGB, static_cast<int>(png.width), static_cast<int>(png.height),
                      true);
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readWrite);
    // libpng counts the stride in components, which are single bytes in this format, so JUCE's
    // byte stride fits as it is.
    if (png_image_finish_read(&png, nullptr, pixels.data, pixels.lineStride, nullptr) == 0)
        return Error{damaged};

    // libpng delivers straight alpha but JUCE draws from premultiplied pixels; without this pass,
    // translucent edges would come out too bright.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            reinterpret_cast<juce::PixelARGB*>(pixels.getPixelPointer(x, y))->premultiply();
    return image;
}

/// libjpeg leaves a fatal error by a long jump, so whatever needs destroying is a member.
class JpegDecoder {
public:
    // Works even if creation never ran, because the zeroed struct then has no memory manager to
    // free.
    ~JpegDecoder() { jpeg_destroy_decompress(&jpeg); }

    Result<juce::Image> decode(ByteSpan content) {
        // The handlers and the client pointer must be in place before creation, which can itself
        // fail fatally.
        jpeg.err = jpeg_std_error(&errors);
        jpeg.client_data = this;
        errors.output_message = [](j_common_ptr) {};
        // libjpeg relies on this handler not returning. The jump lands in decode(), which must
        // still be running.
        errors.error_exit = [](j_common_ptr failed) {
            std::longjmp(static_cast<JpegDecoder*>(failed->client_data)->onFatalError, 1);
        };
        // A file cut short is only a warning to libjpeg, which fills the missing rows with grey.
        errors.emit_message = [](j_common_ptr warned, int level) {
            if (level < 0 && warned->err->msg_code == JWRN_JPEG_EOF)
                static_cast<JpegDecoder*>(warned->client_data)->cutShort = true;
        };
        if (setjmp(onFatalError) != 0)
            return Error{damaged};

        jpeg_create_decompress(&jpeg);
        jpeg_mem_src(&jpeg, content.data(), content.size());
        jpeg_read_header(&jpeg, TRUE);
        if (!isAllowedSize(jpeg.image_width, jpeg.image_height))
            return Error{tooLarge};

        // Straight into the picture's rows: its pixels are blue, green and red bytes.
        static_assert(juce::PixelRGB::indexB == 0 && juce::PixelRGB::indexR == 2);
        // Set after the header, whose reading picks a default, and before the start, which acts on
        // it.
        jpeg.out_color_space = JCS_EXT_BGR;
        jpeg_start_decompress(&jpeg);
        image = juce::Image(juce::Image::RGB, static_cast<int>(jpeg.output_width),
                            static_cast<int>(jpeg.output_height), false);
        const auto& pixels = rows.emplace(image, juce::Image::BitmapData::writeOnly);
        // libjpeg writes three bytes for a pixel, so another layout in memory would misplace them.
        if (pixels.pixelStride != channels)
            return Error{damaged};
        while (jpeg.output_scanline < jpeg.output_height) {
            JSAMPROW line = pixels.getLinePointer(static_cast<int>(jpeg.output_scanline));
            if (jpeg_read_scanlines(&jpeg, &line, 1) != 1 || cutShort)
                return Error{damaged};
        }
        rows.reset();
        return image;
    }

private:
    static constexpr int channels = 3;

    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    std::jmp_buf onFatalError{};
    bool cutShort = false;
    juce::Image image;
    /// A member, as a long jump passes over the locals.
    std::optional<juce::Image::BitmapData> rows;
};

} // namespace

Result<juce::Image> decodePicture(ByteSpan content) {
    return asText(content).starts_with("\x89PNG") ? decodePng(content)
                                                  : JpegDecoder().decode(content);
}

} // namespace Kivo
