/// The pictures of the retro panel: read from the asset folder once per process, shared by every
/// widget that shows them, and drawn from a copy resampled for the size at which they are on the
/// screen, so that a repaint only copies pixels. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

namespace retro {

/// One picture and its copy for the size it was last drawn at.
class ScaledPicture {
public:
    ScaledPicture() = default;
    explicit ScaledPicture(juce::Image source) : image(std::move(source)) {}

    bool isValid() const { return image.isValid(); }
    const juce::Image& getImage() const { return image; }

    /// Fits the picture into the area, keeping its proportions, centred. An invalid one draws
    /// nothing.
    void draw(juce::Graphics& g, juce::Rectangle<float> area) const;

private:
    juce::Image image;
    mutable juce::Image scaled;
};

/// Draws a picture fitted into the area through a cached copy for the graphics' pixel scale.
void drawFitted(juce::Graphics& g, const juce::Image& source, juce::Image& cache,
                juce::Rectangle<float> area);

/// A film strip of 65 frames, "folder/variant_00.png" to "_64.png", shared while any user lives.
/// A frame is read when it is first wanted, so that a panel shows without reading the frames
/// that none of its knobs stands at.
class FrameStrip {
public:
    static constexpr int numFrames = 65;

    static std::shared_ptr<const FrameStrip> get(const juce::String& folder,
                                                 const juce::String& variant);

    /// Limited to the strip; an index of no frame draws nothing.
    void draw(juce::Graphics& g, int index, juce::Rectangle<float> area) const;
    bool isValid(int index) const;

    FrameStrip(const juce::String& folder, const juce::String& variant);

private:
    const ScaledPicture& frame(int index) const;

    juce::String path; ///< "folder/variant_"
    mutable std::vector<std::optional<ScaledPicture>> frames;
};

/// The dark socket that an LED sits in, printed on the faceplate or, for an LED that comes and
/// goes, painted by the panel under it.
void drawLedSocket(juce::Graphics& g, juce::Point<float> centre);

/// The frame that shows a value within its range: 0..64, 0 for an empty range.
int frameForValue(double value, double minimum, double maximum);

} // namespace retro
