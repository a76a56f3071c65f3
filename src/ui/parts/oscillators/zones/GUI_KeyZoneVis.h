/// The key range of an oscillator as a full keyboard of 128 keys, shaded by the gain of each key,
/// with handles at both ends of the range and its fades that a drag moves. Held notes show. For the
/// message thread.
#pragma once

#include "ui/parts/oscillators/zones/ZoneRules.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/keyboard/MidiKeyboard.h"

#include <array>
#include <functional>

class EditorContext;

class GUI_KeyZoneKeyboard : public Kivo::MidiKeyboard {
public:
    explicit GUI_KeyZoneKeyboard(juce::MidiKeyboardState& state);

    /// Shows these values; the stored bytes may lie outside 0..127.
    void setValues(const OscZones::Values& values);
    const OscZones::Values& getValues() const { return current; }
    OscZones::Handle handleAt(juce::Point<float> position) const;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    juce::MouseCursor getMouseCursor() override;
    void paint(juce::Graphics& g) override;

    /// Asked to store the values that a drag reached.
    std::function<void(const OscZones::Values&)> onKeyZoneChanged;

    static constexpr float handleReach = 8.0f; ///< beside a handle's key
    static constexpr float shadeAlpha = 0.66f;
    static constexpr float dotSize = 6.0f, discSize = 12.0f;

private:
    /// The key at x, which the caller keeps inside the keyboard.
    int noteAtX(float x);
    float keyStart(int note) const;
    float keyEnd(int note) const;

    OscZones::Values current, pressed;
    std::array<float, 128> gains{};
    OscZones::Handle dragged = OscZones::Handle::none;
    bool dragging = false;
    int pressedNote = 0;
};

class GUI_KeyZoneVis : public Kivo::SkinnedComponent {
public:
    GUI_KeyZoneVis(EditorContext& editor, int oscillator);

    /// Shows the stored range again.
    void refresh();
    GUI_KeyZoneKeyboard& getKeyboard() { return keyboard; }

    void resized() override;
    void skinChanged() override;

    static constexpr int fitKeyWidth = 10;

private:
    void store(const OscZones::Values& values);

    EditorContext& editor;
    const int slot;
    GUI_KeyZoneKeyboard keyboard;
    /// The slot's key range.
    Kivo::BindingSet watches;
};
