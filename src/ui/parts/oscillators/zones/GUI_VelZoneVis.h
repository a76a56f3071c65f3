/// The velocity range of an oscillator as a bar of 127 cells, with its fades and the velocities of
/// the notes that play; a drag moves its ends and fades. Notes may arrive on the audio thread,
/// which then only writes the velocity table and the dirty flag. Otherwise for the message thread.
#pragma once

#include "ui/parts/oscillators/zones/ZoneRules.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BindingSet.h"

#include <array>
#include <atomic>

class EditorContext;

class GUI_VelZoneVis : public Kivo::SkinnedComponent, private juce::MidiKeyboardState::Listener {
public:
    GUI_VelZoneVis(EditorContext& editor, int oscillator);
    ~GUI_VelZoneVis() override;

    /// Repaints when a note came or went since the last call.
    void repaintIfDirty();
    /// The velocity cell at x, 1..127.
    int velocityAt(float x) const;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    juce::MouseCursor getMouseCursor() override;
    void paint(juce::Graphics& g) override;

    static constexpr uint8_t noteOff = 255;
    static constexpr float playedAlpha = 0.8f, backgroundAlpha = 0.4f;

private:
    void handleNoteOn(juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void handleNoteOff(juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    Kivo::FadedRange& range() const;

    EditorContext& editor;
    const int slot;
    OscZones::Handle dragged = OscZones::Handle::none;
    bool dragging = false;
    int pressedVelocity = 0;
    OscZones::Values pressed;
    std::array<std::atomic<uint8_t>, 128> velocities;
    std::atomic<bool> dirty{false};
    /// Whether notes are taken, which the audio thread may not ask the component.
    std::atomic<bool> listening{true};
    /// The slot's velocity range.
    Kivo::BindingSet watches;
};
