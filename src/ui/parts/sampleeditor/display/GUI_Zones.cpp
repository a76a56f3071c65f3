/*
 * Draws the zones of the current variation as pills, and their root keys as marks, in line with
 * the keys of the keyboard it is given. Its watches only ask for a repaint; paint then recomputes
 * the columns from the keyboard's key rectangles and reads the zones straight from the settings.
 * An empty column means that the note has no place on the strip, and paint relies on that for
 * pills that run off an edge and for roots out of range.
 */
#include "ui/parts/sampleeditor/display/GUI_Zones.h"

#include "samples/sets/SampleEditorEngine.h"
#include "ui/editor/EditorContext.h"
#include "ui/widgets/keyboard/LayerColours.h"
#include "ui/widgets/keyboard/MidiKeyboard.h"

namespace UserSamples {

namespace {

constexpr float faded = 0.3f;
constexpr float pillInset = 1.5f; ///< pixels at each end of a pill

// True for D, E, G, A and B.
bool blackToTheLeft(int note) {
    const int pitch = note % 12;
    return pitch == 2 || pitch == 4 || pitch == 7 || pitch == 9 || pitch == 11;
}

// True for C, D, F, G and A.
bool blackToTheRight(int note) {
    const int pitch = note % 12;
    return pitch == 0 || pitch == 2 || pitch == 5 || pitch == 7 || pitch == 9;
}

} // namespace

GUI_Zones::GUI_Zones(EditorContext& owner, SampleEditorEngine& set, Kivo::MidiKeyboard& keys)
    : Component("zones"), settings(set.getSettings()), keyboard(keys), watches(owner) {
    // The strip only shows, so clicks go through to what lies beneath.
    setInterceptsMouseClicks(false, false);
    auto& prop = settings.prop;
    const auto onChange = [this] { repaint(); };
    watches.watch({Kivo::BoundField(prop.currentVariation), Kivo::BoundField(prop.currentAudioFile),
                   Kivo::BoundField::counter(prop.currentZone),
                   Kivo::BoundField(prop.fullKeyboard)},
                  onChange, true);
    // One watch over the zone table stands for one on each key range, root and switch.
    watches.watchRange(&settings.variations, sizeof(settings.variations), onChange, true);
}

// Works in two passes, since a white column is cut at its black neighbours and the one on its
// right comes later in the order of notes. Clearing first leaves the notes outside the range
// empty.
void GUI_Zones::updateColumns() {
    const float height = float(std::max(getHeight(), 0));
    const int lo = keyboard.getRangeStart(), hi = keyboard.getRangeEnd();
    columns.fill({});
    for (int note = std::max(lo, 0); note <= std::min(hi, 127); ++note) {
        const auto key = keyboard.getRectangleForKey(note);
        columns[size_t(note)] =
            juce::MidiMessage::isMidiNoteBlack(note)
                ? juce::Rectangle<float>(key.getX() + 1.0f, key.getY(),
                                         std::max(key.getWidth() - 2.0f, 0.0f), height)
                : juce::Rectangle<float>(key.getX(), key.getY(), key.getWidth(), height);
    }
    for (int note = std::max(lo, 0); note <= std::min(hi, 127); ++note) {
        if (juce::MidiMessage::isMidiNoteBlack(note))
            continue;
        auto& column = columns[size_t(note)];
        // A D from 16 to 32, with the C sharp column ending at 20 and the D sharp column starting
        // at 28, is cut to 20 to 32 here and to 20 to 28 below. The lowest key is left out: its
        // lower neighbour is an empty column at 0, which would pull the left edge there.
        if (note != lo && blackToTheLeft(note)) {
            const auto& previous = columns[size_t(note - 1)];
            const float right = column.getRight();
            column.setX(previous.getRight());
            column.setWidth(std::max(right - column.getX(), 0.0f));
        }
        // The highest key is left out, as its upper neighbour is empty, or past the end of the
        // array at note 127. The minimum below gives a column of no width when the black key
        // starts further left.
        if (note != hi && blackToTheRight(note)) {
            const float next = columns[size_t(note + 1)].getX();
            column.setX(std::min(next, column.getX()));
            column.setWidth(std::max(next - column.getX(), 0.0f));
        }
    }
}

void GUI_Zones::paint(juce::Graphics& g) {
    updateColumns(); // the keyboard may have spread its keys anew since
    const auto& variation = settings.variations[size_t(settings.prop.currentVariation % 16)];
    const auto zones = variation.usedZones();
    const int lo = keyboard.getRangeStart(), hi = keyboard.getRangeEnd();
    const float height = float(std::max(getHeight(), 0));

    // The first switched-on zone whose range holds the key, so of overlapping zones the one with
    // the lower index wins; -1 when there is none.
    const auto firstContaining = [&](int key) {
        for (int j = 0; j < int(zones.size()); ++j)
            if (zones[size_t(j)].power != 0 && zones[size_t(j)].keyLow <= key &&
                key <= zones[size_t(j)].keyHigh)
                return j;
        return -1;
    };
    for (int i = 0; i < int(zones.size()); ++i) {
        const auto& zone = zones[size_t(i)];
        if (zone.power == 0 || zone.keyHigh < lo || zone.keyLow > hi)
            continue;
        const auto& low = columns[size_t(std::min<int>(zone.keyLow, 127))];
        const auto& high = columns[size_t(std::min<int>(zone.keyHigh, 127))];
        // An end outside the keyboard's range is replaced by a one-pixel box just off the strip,
        // so the pill runs to the edge. A zone over all 128 keys on a keyboard from 24 to 108
        // spans -1 to width + 1, and after the inset 0.5 to width - 0.5.
        const auto a = low.isEmpty() ? juce::Rectangle<float>(-1.0f, 0.0f, 1.0f, height) : low;
        const auto b =
            high.isEmpty() ? juce::Rectangle<float>(float(getWidth()), 0.0f, 1.0f, height) : high;
        const auto r = a.getUnion(b);
        if (r.isEmpty())
            continue;
        // Opacity goes by the zone that the root key falls to, not by the index of this pill. A
        // root outside 0 to 127, or one that no switched-on zone holds, leaves the pill faded.
        const int owner =
            zone.rootKey >= 0 && zone.rootKey < 128 ? firstContaining(zone.rootKey) : -1;
        const float opacity = owner >= 0 && owner == settings.prop.currentZone ? 1.0f : faded;
        g.setColour(juce::Colour(Kivo::layerColours[size_t(i % 16)]).withAlpha(opacity));
        g.fillRoundedRectangle(r.getX() + pillInset, r.getY(),
                               std::max(r.getWidth() - 2.0f * pillInset, 0.0f),
                               std::max(r.getHeight(), 0.0f), r.getHeight() * 0.5f);
    }
    // A second loop, so that no later pill covers a mark.
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    for (const auto& zone : zones) {
        if (zone.power == 0 || zone.rootKey < 0 || zone.rootKey > 127)
            continue;
        const auto c = columns[size_t(zone.rootKey)];
        if (c.isEmpty())
            continue;
        const float h = std::max(c.getHeight() - 2.0f, 0.0f);
        g.fillRoundedRectangle(c.getX(), c.getY() + 1.0f, std::max(c.getWidth(), 0.0f), h,
                               h * 0.5f);
    }
}

} // namespace UserSamples
