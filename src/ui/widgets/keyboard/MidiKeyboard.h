/// The on-screen piano keyboard of the editor, with its own key drawing; zone editors derive from
/// it and mark one key. Its keys take the colours set on it, else the skin's keyboard colours, else
/// those of the built-in skin. For the message thread.
#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <optional>

namespace Kivo {

/// Starts or stops the poll by which a keyboard of the framework follows its state's keys, 20 times
/// a second; a stopping poll looks once more. A note that comes while the poll is stopped shows
/// once it runs again.
void setKeyPolling(juce::MidiKeyboardComponent& keyboard, bool polling);

class MidiKeyboard : public juce::MidiKeyboardComponent {
public:
    static constexpr int defaultLowest = 48, defaultHighest = 108;
    static constexpr float blackKeyLength = 0.6666667f; ///< of the keys' height
    /// Keyboards lower than this get smaller corners and gaps.
    static constexpr int smallHeight = 50;

    /// The key colours, in the order of the skin's keyboard colours.
    enum KeyColourIds : int {
        whiteKeyColourId = 0x3000000,
        whiteKeyOverColourId,
        whiteKeyDownColourId,
        blackKeyColourId,
        blackKeyOverColourId,
        blackKeyDownColourId,
    };
    static constexpr int numKeyColours = 6;

    MidiKeyboard(juce::MidiKeyboardState& state, Orientation orientation);

    /// Drawn with the highlight tint; -1 for none.
    int highlightedNote = -1;

    float getCornerSize() const;
    float getWhiteKeyGap() const;

    /// The outline of a white key, leaving out the black keys beside it.
    juce::Path getWhiteKeyOutline(int note, juce::Rectangle<float> area) const;

    /// The colour that a key of this kind is drawn in.
    juce::Colour getKeyColour(KeyColourIds id) const;
    /// Sets the key colours to the skin's keyboard colours, where the skin gives them.
    void takeSkinColours();

protected:
    void drawWhiteNote(int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                       bool isOver, juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote(int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                       bool isOver, juce::Colour noteFillColour) override;

private:
    std::optional<juce::Colour> findSkinKeyColour(int index) const;
    juce::Colour tinted(juce::Colour colour, int note) const;
};

} // namespace Kivo
