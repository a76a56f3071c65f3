/// A strip in line with a keyboard that colours each key by its zone, shows the held keys, and,
/// when its owner asks, lets the user drag the low and high edges of zones. The strip draws and
/// polls on the message thread; notes may start and stop on any thread.
#pragma once

#include "ui/widgets/keyboard/LayerColours.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Kivo {

class Keyzones : public juce::Component,
                 private juce::MidiKeyboardState::Listener,
                 private juce::Timer {
public:
    static constexpr int numNotes = 128;
    static constexpr float grabDistance = 5.0f; ///< pixels from a zone's edge
    static constexpr int pollHz = 20;

    struct ZoneHandle {
        int8_t zone;
        uint8_t note;
        bool isLowEdge;

        bool operator==(const ZoneHandle&) const = default;
    };

    struct Range {
        uint8_t low, high;
    };

    /// The strip must share the keyboard's x coordinates; it outlives neither it nor the state.
    Keyzones(juce::MidiKeyboardComponent& keyboard, juce::MidiKeyboardState& state);
    ~Keyzones() override;

    /// Gives the keys from low to high (clamped to 0..127) the value (clamped to 0..17) and
    /// records the range of the zone; keys stay as they were when low is above high.
    void setZone(int zone, int lowNote, int highNote, int value);
    /// Every key in no zone, and no ranges.
    void clearZones();
    /// A corner size above 0 draws the zones as rounded bars. The key width is not needed: the
    /// strip follows the keyboard's keys.
    void setKeyGeometry(int keyWidth, float cornerSize);

    /// The zone edges within grabDistance of x; each zone gives at most one, its low edge first.
    std::vector<ZoneHandle> findHandles(float x) const;

    uint8_t getZoneOf(int note) const { return keyZone[size_t(note)]; }
    const std::map<int8_t, Range>& getZoneRanges() const { return zoneRanges; }
    bool isNoteShownHeld(int note) const { return notesDown[note]; }
    /// Each key's part of the strip, as the last paint laid it out.
    juce::Rectangle<float> getKeySegment(int note) const { return keySegments[size_t(note)]; }

    /// Called with the edge's new note while it is dragged; the owner applies the edit. While
    /// empty, the strip ignores the mouse.
    std::function<void(int8_t zone, uint8_t note, bool isLowEdge)> onZoneEdgeMoved;

    void paint(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    /// Starts or stops the poll of the held notes; a note that comes while it is stopped shows once
    /// it runs again.
    void setPolling(bool polling);
    /// Polls the held notes; the timer calls it.
    void timerCallback() override;

protected:
    virtual void drawZones(juce::Graphics& g);
    virtual void drawRoundedZones(juce::Graphics& g);

    void layOutSegments();
    void fillZoneLists();
    int noteAt(float x) const;

    std::array<uint8_t, numNotes> keyZone{};
    std::array<juce::Rectangle<float>, numNotes> keySegments;
    std::array<juce::RectangleList<float>, numZoneValues> zoneSegments;
    juce::BigInteger notesDown;
    float barCornerSize = 0.0f;

private:
    void handleNoteOn(juce::MidiKeyboardState*, int, int, float) override { dirty = true; }
    void handleNoteOff(juce::MidiKeyboardState*, int, int, float) override { dirty = true; }

    juce::MidiKeyboardComponent& keyboard;
    juce::MidiKeyboardState& state;
    std::atomic<bool> dirty = false;
    std::map<int8_t, Range> zoneRanges;
    std::vector<ZoneHandle> dragHandles;
    int dragStartNote = 0;
    bool dragging = false;
};

} // namespace Kivo
