// The playing surface: keyboards of two heights with held and marked keys, the zone strips in
// both styles, and the two wheels.

#include "gallery/sheets/SampleRows.h"
#include "ui/widgets/keyboard/Keyzones.h"
#include "ui/widgets/keyboard/MidiKeyboard.h"
#include "ui/widgets/keyboard/Wheels.h"

namespace Kivo::gallery {
namespace {

// Shows keyboards with editable zone strips, and pitch and modulation wheels, as rows of samples.
// Each sample is described by a caption, a size and a function that creates the component.
// ZonedKeyboard joins a keyboard, its note state and its strip: a dragged zone edge goes into its
// own ranges and from there back to the strip.
constexpr int stripHeight = 10, stripGap = 2; // pixels

/// A keyboard over its own state, with a zone strip above it that the mouse can edit.
class ZonedKeyboard : public juce::Component {
public:
    // The three zones share the range without gaps, both ends included: for 36 to 96 they are 36
    // to 59, 60 to 71 and 72 to 96. This needs a lowest key of at most 59 and a highest of at
    // least 72.
    ZonedKeyboard(int lowest, int highest, float barCorner) {
        keyboard.setAvailableRange(lowest, highest);
        addAndMakeVisible(keyboard);
        addAndMakeVisible(zones);
        zones.setKeyGeometry(0, barCorner);
        ranges = {{{lowest, 59}, {60, 71}, {72, highest}}};
        applyZones();
        // The strip only reports the drag. The new edge is stored in ranges first and then all
        // zones are set again from there, so ranges stays the one source of the zones.
        zones.onZoneEdgeMoved = [this](int8_t zone, uint8_t note, bool isLowEdge) {
            auto& range = ranges[size_t(zone)];
            (isLowEdge ? range.first : range.second) = note;
            applyZones();
        };
        // Keys outside the range are left out, so a narrower keyboard does not hold notes it
        // cannot show.
        for (const int note : {48, 52, 55, 64})
            if (note >= lowest && note <= highest)
                state.noteOn(1, note, 0.8f);
        keyboard.highlightedNote = 67;
    }

    void resized() override {
        auto area = getLocalBounds();
        zones.setBounds(area.removeFromTop(stripHeight));
        area.removeFromTop(stripGap);
        keyboard.setBounds(area);
        // Runs the strip's periodic step at once, after both children have their new bounds,
        // without waiting for the next tick.
        zones.timerCallback();
    }

private:
    // Clears before setting, so nothing of the earlier zones remains.
    void applyZones() {
        zones.clearZones();
        for (size_t zone = 0; zone < ranges.size(); ++zone)
            zones.setZone(int(zone), ranges[zone].first, ranges[zone].second, int(zone));
    }

    // The order is needed: keyboard takes a reference to state, and zones takes both, so each must
    // exist before the next and outlive it.
    juce::MidiKeyboardState state;
    MidiKeyboard keyboard{state, juce::KeyboardComponentBase::horizontalKeyboard};
    Keyzones zones{keyboard, state};
    std::array<std::pair<int, int>, 3> ranges;
};

// Hands over a new wheel that the caller has to own.
template <typename Wheel>
juce::Component* makeWheel(double value) {
    auto* wheel = new Wheel();
    wheel->setValue(value, juce::dontSendNotification);
    return wheel;
}

} // namespace

std::unique_ptr<Sheet> makeKeyboardSheet() {
    std::vector<SampleRow> rows;

    auto& keyboards = rows.emplace_back(SampleRow{"Keyboards with key zones"}).samples;
    keyboards += enabledAndDisabled("three zones, G marked", 620, 90,
                                    [] { return new ZonedKeyboard(36, 96, 0.0f); });
    // The wrapper is spelled out because a plain pointer does not turn into a unique_ptr by
    // itself.
    keyboards += {{"short keyboard, rounded zone bars", 500, 44, [] {
                       return std::unique_ptr<juce::Component>(new ZonedKeyboard(48, 84, 3.0f));
                   }}};

    // Adding a row may move the earlier ones in memory, so the keyboards reference must not be
    // used from here on.
    auto& wheels = rows.emplace_back(SampleRow{"Wheels"}).samples;
    wheels += enabledAndDisabled("pitch, centred", 22, 90,
                                 [] { return makeWheel<PitchBend>(PitchBend::centre); });
    wheels +=
        enabledAndDisabled("modulation, at 0.3", 22, 90, [] { return makeWheel<ModWheel>(0.3); });
    wheels += {{"modulation, full", 22, 90,
                [] { return std::unique_ptr<juce::Component>(makeWheel<ModWheel>(1.0)); }}};
    return makeSampleSheet(rows);
}

} // namespace Kivo::gallery
