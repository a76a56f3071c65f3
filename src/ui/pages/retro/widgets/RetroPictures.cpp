/*
 * Loads pictures, keeps a copy of each at its last drawn pixel size, and picks the film strip
 * frame that belongs to a value. A draw goes from the strip to the frame, which is read on first
 * use, and on to drawFitted(), which rebuilds the copy only when the size in physical pixels
 * changes. Strips are shared through weak pointers under a lock. That lock covers only the lookup:
 * frames and scaled copies are filled in during const calls without one, so drawing has to stay on
 * one thread.
 */
#include "ui/pages/retro/widgets/RetroPictures.h"

#include "services/Assets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace retro {

namespace {

/// Half the size, each pixel the mean of four: a quick and faithful first step down.
juce::Image halved(const juce::Image& source) {
    // An odd last row or column is dropped, which also keeps the reads at 2 * y + 1 and 2 * x + 1
    // inside the source.
    const int width = source.getWidth() / 2, height = source.getHeight() / 2;
    // Not cleared, because the loops below write every pixel.
    juce::Image half(source.getFormat(), width, height, false);
    const juce::Image::BitmapData from(source, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to(half, juce::Image::BitmapData::writeOnly);
    const int channels = from.pixelStride;
    for (int y = 0; y < height; ++y) {
        const uint8_t* upper = from.getLinePointer(2 * y);
        const uint8_t* lower = from.getLinePointer(2 * y + 1);
        uint8_t* out = to.getLinePointer(y);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                const int left = 2 * x * channels + c, right = left + channels;
                // Adding 2 rounds to the nearest value: a sum of 42 gives 11, where plain division
                // would give 10.
                out[x * to.pixelStride + c] =
                    uint8_t((upper[left] + upper[right] + lower[left] + lower[right] + 2) / 4);
            }
    }
    return half;
}

/// `source` drawn at another size into a cleared picture. The framework's own rescale clears only
/// a picture with alpha, and the resampled edge of an opaque one keeps a share of whatever its
/// memory held before, which differs from one drawing to the next.
juce::Image rescaled(const juce::Image& source, int width, int height) {
    juce::Image scaled(source.getFormat(), width, height, true);
    juce::Graphics g(scaled);
    g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
    g.drawImageTransformed(source,
                           juce::AffineTransform::scale(float(width) / float(source.getWidth()),
                                                        float(height) / float(source.getHeight())),
                           false);
    return scaled;
}

} // namespace

void drawFitted(juce::Graphics& g, const juce::Image& source, juce::Image& cache,
                juce::Rectangle<float> area) {
    if (!source.isValid() || area.isEmpty())
        return;
    const auto fitted = juce::RectanglePlacement(juce::RectanglePlacement::centred)
                            .appliedTo(source.getBounds().toFloat(), area);
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // In physical pixels, so a 2x display gets a copy twice as wide. At least 1, as a very thin
    // area could round to 0.
    const int width = std::max(1, juce::roundToInt(fitted.getWidth() * scale));
    const int height = std::max(1, juce::roundToInt(fitted.getHeight() * scale));
    // Only the size is compared, so a cache must stay with one source. Widgets that share a
    // picture but show it at different sizes replace each other's copy.
    if (!cache.isValid() || cache.getWidth() != width || cache.getHeight() != height) {
        auto start = source;
        // Halves while the result is still at least the target size: 400 for a target of 90 goes
        // to 200 and 100, and the resampling only does the rest. A size that is met exactly skips
        // the resampling.
        while (start.getWidth() >= 2 * width && start.getHeight() >= 2 * height &&
               start.getFormat() != juce::Image::SingleChannel)
            start = halved(start);
        cache = width == start.getWidth() && height == start.getHeight()
                    ? start
                    : rescaled(start, width, height);
    }
    g.drawImage(cache, fitted);
}

void ScaledPicture::draw(juce::Graphics& g, juce::Rectangle<float> area) const {
    drawFitted(g, image, scaled, area);
}

void drawLedSocket(juce::Graphics& g, juce::Point<float> centre) {
    constexpr float diameter = 17.0f, rimDrop = 0.8f;
    const auto rim = juce::Rectangle<float>(diameter, diameter).withCentre(centre);
    g.setColour(juce::Colours::white.withAlpha(0.75f));
    // Painted first, so that the dark disc covers all but a light crescent 0.8 high along the
    // bottom.
    g.fillEllipse(rim.translated(0, rimDrop));
    g.setColour(juce::Colour(0xff2b2e35));
    g.fillEllipse(rim);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.drawEllipse(rim.reduced(0.5f), 1.0f);
}

int frameForValue(double value, double minimum, double maximum) {
    // Written as a negation so that a NaN limit also ends here, before the division.
    if (!(maximum > minimum))
        return 0;
    // Truncates, so the last frame shows only at the maximum: in 0..1, 0.5 gives 32 and 0.99 gives
    // 63. Values outside the range are clamped to the end frames.
    const auto index =
        static_cast<int>((value - minimum) * (FrameStrip::numFrames - 1) / (maximum - minimum));
    return std::clamp(index, 0, FrameStrip::numFrames - 1);
}

FrameStrip::FrameStrip(const juce::String& folder, const juce::String& variant)
    : path(folder + "/" + variant + "_"), frames(numFrames) {}

const ScaledPicture& FrameStrip::frame(int index) const {
    auto& slot = frames[size_t(index)];
    // The caller has checked the index. A picture that could not be read fills its slot too, so it
    // is not asked for again on each repaint. Index 7 reads "..._07.png".
    if (!slot)
        slot.emplace(Kivo::getAssetImage(path + juce::String(index).paddedLeft('0', 2) + ".png"));
    return *slot;
}

std::shared_ptr<const FrameStrip> FrameStrip::get(const juce::String& folder,
                                                  const juce::String& variant) {
    static std::mutex mutex;
    static std::map<juce::String, std::weak_ptr<const FrameStrip>> live;
    const std::scoped_lock lock(mutex);
    // An entry outlives its strip as an expired pointer, and the next request for the same key
    // fills it again.
    auto& slot = live[folder + "/" + variant];
    auto strip = slot.lock();
    if (strip == nullptr) {
        strip = std::make_shared<const FrameStrip>(folder, variant);
        slot = strip;
    }
    return strip;
}

bool FrameStrip::isValid(int index) const {
    // The range checks come first because frame() indexes without one. Asking about a frame also
    // loads it.
    return index >= 0 && index < numFrames && frame(index).isValid();
}

void FrameStrip::draw(juce::Graphics& g, int index, juce::Rectangle<float> area) const {
    if (isValid(index))
        frame(index).draw(g, area);
}

} // namespace retro
