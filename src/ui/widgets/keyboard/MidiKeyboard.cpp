/*
 * Draws the keys of a JUCE keyboard in a skin's colours and lets a caller pause the poll of any
 * such keyboard. A key's colour comes from the keyboard itself, else from the nearest parent that
 * sets it, else from the look and feel, else from the built-in table. White keys are cut out
 * around their black neighbours, because the framework's key rectangles overlap. The framework
 * decides when a key is drawn and whether it counts as held or under the mouse.
 */
#include "ui/widgets/keyboard/MidiKeyboard.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

/// The built-in skin's keys, for a keyboard outside any skin.
const juce::Colour builtInKeyColours[MidiKeyboard::numKeyColours]{
    // In the order of the colour ids from whiteKeyColourId on, since getKeyColour() uses the
    // distance from that id as the index.
    juce::Colour(0xFFACBDD5), juce::Colour(0xFFACBDD5), juce::Colour(0xFFE9F2FF),
    juce::Colour(0xFF080A0D), juce::Colour(0xFF080A0D), juce::Colour(0xFF080A0D).brighter(0.4f)};
constexpr float highlightAlpha = 0.3f, whiteKeyDownSheen = 0.1f;
/// A held white key whose colour would look like the others' is drawn darker instead.
constexpr float leastHeldContrast = 0.1f, heldDarkening = 0.4f;
constexpr float largeCorner = 3.0f, smallCorner = 1.0f; // pixels
constexpr float largeGap = 1.0f, smallGap = 0.5f;       // pixels
constexpr float notchDrop = 1.0f; // pixels a white key's notch reaches below a black key

constexpr int keyPollHz = 20; ///< the framework's own rate

} // namespace

void setKeyPolling(juce::MidiKeyboardComponent& keyboard, bool polling) {
    // The framework keeps the keyboard's poll in a private base, which only the cast notation
    // reaches; its flag of notes come since the last poll stays set while the poll is stopped.
    auto& poll = (juce::Timer&)keyboard;
    if (!polling) {
        // What came since the last poll shows before it stops.
        if (poll.isTimerRunning())
            poll.timerCallback();
        poll.stopTimer();
    } else if (!poll.isTimerRunning())
        poll.startTimerHz(keyPollHz);
}

MidiKeyboard::MidiKeyboard(juce::MidiKeyboardState& state, Orientation orientation)
    : MidiKeyboardComponent(state, orientation) {
    setName("keyboard");
    // The framework would paint its own white background, separators and shadow; made transparent,
    // they leave the look to drawWhiteNote() and drawBlackNote().
    for (const int id : {whiteNoteColourId, keySeparatorLineColourId, shadowColourId})
        setColour(id, juce::Colours::transparentBlack);
    setWantsKeyboardFocus(false);
    setScrollButtonsVisible(false);
    setAvailableRange(defaultLowest, defaultHighest);
    setBlackNoteLengthProportion(blackKeyLength);
}

float MidiKeyboard::getCornerSize() const {
    return getHeight() < smallHeight ? smallCorner : largeCorner;
}

float MidiKeyboard::getWhiteKeyGap() const {
    return getHeight() < smallHeight ? smallGap : largeGap;
}

std::optional<juce::Colour> MidiKeyboard::findSkinKeyColour(int index) const {
    // The skin's ids must run in the same order as the keyboard's: index 2 stands for
    // midiWhiteKeys + 2 here and for whiteKeyColourId + 2 there.
    const int skinId = Colour::midiWhiteKeys + index;
    // Asks each parent whether it sets the colour instead of just calling findColour(), so that a
    // colour nobody sets gives nullopt and the caller can fall back.
    for (auto* parent = getParentComponent(); parent != nullptr;
         parent = parent->getParentComponent())
        if (parent->isColourSpecified(skinId))
            return parent->findColour(skinId);
    auto& look = getLookAndFeel();
    return look.isColourSpecified(skinId) ? std::optional(look.findColour(skinId)) : std::nullopt;
}

juce::Colour MidiKeyboard::getKeyColour(KeyColourIds id) const {
    const int index = id - whiteKeyColourId;
    jassert(index >= 0 && index < numKeyColours);
    if (isColourSpecified(id))
        return findColour(id);
    return findSkinKeyColour(index).value_or(builtInKeyColours[index]);
}

// Copies the skin's colours onto the keyboard, where getKeyColour() looks first. From then on a
// change of skin shows only after another call. Colours that the skin lacks keep what they had.
void MidiKeyboard::takeSkinColours() {
    for (int index = 0; index < numKeyColours; ++index)
        if (const auto colour = findSkinKeyColour(index))
            setColour(whiteKeyColourId + index, *colour);
}

// An opaque accent is laid over the key at alpha 0.3; a translucent one counts for less, as the
// two alphas multiply.
juce::Colour MidiKeyboard::tinted(juce::Colour colour, int note) const {
    if (note != highlightedNote)
        return colour;
    return colour.overlaidWith(
        findColour(Colour::productLogoAccent).withMultipliedAlpha(highlightAlpha));
}

void MidiKeyboard::drawBlackNote(int note, juce::Graphics& g, juce::Rectangle<float> area,
                                 bool isDown, bool isOver, juce::Colour) {
    // One pixel narrower on each side, as Keyzones::layOutSegments() makes its black segments, so
    // key and strip line up.
    const juce::Rectangle key(area.getX() + 1, area.getY(), std::max(area.getWidth() - 2, 0.0f),
                              std::max(area.getHeight(), 0.0f));
    // Held wins over hovered when both are true, and the colour that the framework passes in is
    // ignored.
    const auto colour = getKeyColour(isDown   ? blackKeyDownColourId
                                     : isOver ? blackKeyOverColourId
                                              : blackKeyColourId);
    g.setColour(tinted(colour, note));
    g.fillPath(makeRoundedRectangle(key, getCornerSize(), CornerMask::bottom));
}

juce::Path MidiKeyboard::getWhiteKeyOutline(int note, juce::Rectangle<float> area) const {
    const float gap = getWhiteKeyGap();
    const float x = area.getX() + gap, y = area.getY();
    const float w = std::max(area.getWidth() - 2 * gap, 0.0f), h = std::max(area.getHeight(), 0.0f);
    const juce::Rectangle key(x, y, w, h);
    // Only black keys reach into a white key's area.
    const auto neighbour = [&](int other, bool exists) -> std::optional<juce::Rectangle<float>> {
        // Neighbours outside the keyboard's range are not drawn, so they must not cut a notch into
        // the first or last key.
        if (!exists)
            return std::nullopt;
        const auto r = getRectangleForKey(other);
        return r.intersects(key) ? std::optional(r) : std::nullopt;
    };
    const auto left = neighbour(note - 1, note > getRangeStart());
    const auto right = neighbour(note + 1, note < getRangeEnd());
    const float corner = getCornerSize();
    if (!left && !right)
        return makeRoundedRectangle(key, corner, CornerMask::all);

    juce::Path outline;
    if (left) {
        // The path runs down the left side, along the bottom and up the right. With y = 0, x = 24
        // and a black key that ends at x = 28 and 60 down, it starts at (28, 0), goes down to (28,
        // 61) and left to (24, 61).
        outline.startNewSubPath(left->getRight(), y);
        outline.lineTo(left->getRight(), left->getBottom() + notchDrop);
        outline.lineTo(x, left->getBottom() + notchDrop);
    } else {
        outline.startNewSubPath(x, y);
    }
    outline.lineTo(x, y + h);
    outline.lineTo(x + w, y + h);
    if (right) {
        outline.lineTo(x + w, right->getBottom() + notchDrop);
        outline.lineTo(right->getX(), right->getBottom() + notchDrop);
        outline.lineTo(right->getX(), y);
    } else {
        outline.lineTo(x + w, y);
    }
    outline.closeSubPath();
    // Rounds every corner of the path, the inner ones of the notches included.
    return outline.createPathWithRoundedCorners(corner);
}

void MidiKeyboard::drawWhiteNote(int note, juce::Graphics& g, juce::Rectangle<float> area,
                                 bool isDown, bool isOver, juce::Colour, juce::Colour) {
    const auto outline = getWhiteKeyOutline(note, area);
    const auto plain = getKeyColour(whiteKeyColourId);
    auto colour = getKeyColour(isDown   ? whiteKeyDownColourId
                               : isOver ? whiteKeyOverColourId
                                        : whiteKeyColourId);
    // Perceived brightness of 0.95 for the plain key and 0.90 for the held one differ by 0.05,
    // below 0.1, so the held key takes the darkened plain colour.
    if (isDown && std::abs(colour.getPerceivedBrightness() - plain.getPerceivedBrightness()) <
                      leastHeldContrast)
        colour = plain.darker(heldDarkening);
    // Tinted after the contrast test, so that a highlight does not sway the comparison.
    g.setColour(tinted(colour, note));
    g.fillPath(outline);
    if (isDown) {
        // A faint veil of the plain colour over a held key; it has to follow the main fill, which
        // would cover it.
        g.setColour(plain.withAlpha(whiteKeyDownSheen));
        g.fillPath(outline);
    }
}

} // namespace Kivo
