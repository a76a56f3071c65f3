/*
 * Pictures are encoded in memory and handed to decodePicture whole, cut short or with bytes
 * changed. The result must keep colour and transparency, or be a refusal that the caller can see.
 */
#include "services/Pictures.h"

#include "support/Pictures.h"

#include <gtest/gtest.h>

namespace Kivo {
namespace {

TEST(Pictures, KeepTheirChannelsAndTransparency) {
    const juce::Colour translucent(0x33FF0000);
    const auto image = decodePicture(asBytes(test::png(translucent)));
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image->getPixelAt(15, 7), translucent);

    // Seen over black, it must be a fifth as bright: JUCE holds pixels multiplied by their alpha.
    EXPECT_EQ(image->convertedToFormat(juce::Image::RGB).getPixelAt(0, 0).getRed(), 0x33);
}

TEST(Pictures, SurviveDamageToAnyByte) {
    for (const auto& sound : {test::png(juce::Colours::red), test::jpeg(juce::Colours::red)}) {
        int refused = 0;
        for (size_t i = 0; i < sound.size(); ++i) {
            // The prefixes start with an empty one. A changed byte may still leave a picture that
            // can be decoded, so the test asks for some refusals and otherwise just that every
            // call returns.
            refused += !decodePicture(asBytes(sound).first(i)).ok();
            for (const char byte : {'\x00', '\x02', '\xFF'}) {
                auto damaged = sound;
                damaged[i] = byte;
                refused += !decodePicture(asBytes(damaged)).ok();
            }
        }
        EXPECT_GT(refused, 0);
    }
}

TEST(Pictures, AJpegCutShortIsRefusedRatherThanFilledWithGrey) {
    // Noise, so that most of the file is picture data.
    juce::Image noise(juce::Image::RGB, 256, 256, false);
    // A fixed seed gives the same picture, and so the same cuts, in every run.
    juce::Random random(7);
    for (int y = 0; y < noise.getHeight(); ++y)
        for (int x = 0; x < noise.getWidth(); ++x)
            noise.setPixelAt(x, y, juce::Colour(uint32_t(random.nextInt()) | 0xff000000u));
    juce::MemoryOutputStream encoded;
    ASSERT_TRUE(juce::JPEGImageFormat().writeImageToStream(noise, encoded));
    // The span points into the stream's memory, so the stream has to stay alive and unchanged
    // while it is used.
    const ByteSpan whole{static_cast<const uint8_t*>(encoded.getData()), encoded.getDataSize()};
    ASSERT_TRUE(decodePicture(whole).ok());
    for (const double share : {0.5, 0.8, 0.98})
        EXPECT_FALSE(decodePicture(whole.first(size_t(double(whole.size()) * share))).ok())
            << share;
}

} // namespace
} // namespace Kivo
