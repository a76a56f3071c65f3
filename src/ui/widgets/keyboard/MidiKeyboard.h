/// The on-screen piano keyboard of the editor, with its own key drawing; zone editors derive from
/// it and mark one key. For the message thread.
#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

namespace Kivo {

class MidiKeyboard : public juce::MidiKeyboardComponent {
public:
    static constexpr int defaultLowest = 48, defaultHighest = 108;
    static constexpr float blackKeyLength = 0.6666667f; ///< of the keys' height
    /// Keyboards lower than this get smaller corners and gaps.
    static constexpr int smallHeight = 50;

    MidiKeyboard(juce::MidiKeyboardState& state, Orientation orientation);

    /// Drawn with the highlight tint; -1 for none.
    int highlightedNote = -1;

    float getCornerSize() const;
    float getWhiteKeyGap() const;

    /// The outline of a white key, leaving out the black keys beside it.
    juce::Path getWhiteKeyOutline(int note, juce::Rectangle<float> area) const;

protected:
    void drawWhiteNote(int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                       bool isOver, juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote(int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                       bool isOver, juce::Colour noteFillColour) override;

private:
    juce::Colour tinted(juce::Colour colour, int note) const;
};

} // namespace Kivo
