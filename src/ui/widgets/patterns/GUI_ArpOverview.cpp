/*
 * Turns an arpeggiator's pattern or sequence into bars and paints them. `setPattern` stores the
 * pointers and works out the pitch range of a sequence; `getBars` builds the rectangles afresh on
 * each call, and `paint` draws them in layers with the position line on top. The records are
 * neither owned nor copied, so they must stay alive while set here, and a change of pitches needs
 * another `setPattern` to renew the range. The play position counts steps, while the records count
 * units, `arpUnitsPerStep` to a step.
 */
#include "ui/widgets/patterns/GUI_ArpOverview.h"

#include "ui/graphics/Colours.h"

#include <algorithm>
#include <cmath>

namespace Kivo {
namespace {

constexpr float clipCorner = 2.0f;
constexpr float minBarWidth = 2.5f;
constexpr float barGap = 1.0f;
constexpr float bottomLine = 5.0f; ///< from the bottom, where the lowest note lies
constexpr float rollInset = 9.0f;  ///< the roll's height is the component's less this
constexpr int patternLowest = -36, patternSpan = 80;
constexpr int minimumRange = 12; ///< semitones that a sequence view spans at least
constexpr float plainAlpha = 0.3f;
constexpr float outerGlowAlpha = 0.06125f, innerGlowAlpha = 0.125f;
constexpr float lineWidth = 8.0f, lineLead = 7.0f;
constexpr float litLineAlpha = 0.5f, plainLineAlpha = 0.25f;
constexpr float positionTolerance = 0.0001f;

} // namespace

GUI_ArpOverview::GUI_ArpOverview(const juce::String& name)
    : juce::Component(name), backgroundColourId(Colour::secondary) {
    setAccessible(false);
}

void GUI_ArpOverview::setPattern(const ARP_PRESET* arpRecord, const ARP_PATTERN_PRESET* steps,
                                 const SEQUENCE_PRESET* notes, int level) {
    arp = arpRecord;
    pattern = steps;
    sequence = notes;
    presetLevel = level;
    if (sequence != nullptr) {
        const int count = std::clamp<int>(sequence->count, 0, SEQUENCE_PRESET::maxNotes);
        // The limits start crossed so that the first note replaces both. With no notes they stay
        // at 1000 and -1000, and the widening below turns them into -6 and 6.
        lowNote = 1000;
        highNote = -1000;
        for (int k = 0; k < count; ++k) {
            lowNote = std::min<int>(lowNote, sequence->notes[size_t(k)].pitch);
            highNote = std::max<int>(highNote, sequence->notes[size_t(k)].pitch);
        }
        const int d = highNote - lowNote;
        // Widens a narrow range evenly, with an odd semitone going on top: pitches 60 to 65 have d
        // = 5 and become 57 to 69. Close to the lowest or highest note the clamp leaves less than
        // twelve.
        if (d < minimumRange) {
            lowNote = std::max(lowestNote, lowNote - (minimumRange - d) / 2);
            highNote = std::min(highestNote, highNote + (minimumRange + 1 - d) / 2);
        }
    }
    repaint();
}

void GUI_ArpOverview::setPlayPosition(float steps) {
    // Compares with the last position taken over, not the last one passed in, so many tiny moves
    // still add up to a repaint.
    if (std::abs(steps - playPosition) < positionTolerance)
        return;
    playPosition = steps;
    repaint();
}

bool GUI_ArpOverview::isShowing() const {
    // Hides the function of the same name in `juce::Component`: called on this type it asks about
    // the content, not about visibility on screen.
    return arp != nullptr && arp->enabled != 0 && (pattern != nullptr || sequence != nullptr);
}

int GUI_ArpOverview::getLength() const {
    return arp == nullptr ? 0 : std::clamp<int>(arp->length, 0, ARP_PATTERN_PRESET::maxSteps);
}

std::vector<GUI_ArpOverview::Bar> GUI_ArpOverview::getBars() const {
    std::vector<Bar> bars;
    const int length = getLength();
    if (!isShowing() || length < 1)
        return bars;
    const float w = float(getWidth()), h = float(getHeight());
    const float sw = w / float(length);
    const float units = float(arpUnitsPerStep);
    // Maps 0 to the bottom line and 1 to the top of the roll: at a height of 40, y runs from 35 up
    // to 4.
    const auto yOf = [&](float proportion) {
        return h - bottomLine - (h - rollInset) * proportion;
    };
    // The pattern wins if both records are set.
    if (pattern != nullptr) {
        for (int i = 0; i < length; ++i) {
            const auto& step = pattern->steps[size_t(i)];
            if (step.length == 0)
                continue;
            const float x = sw * float(i);
            // The gap keeps touching notes apart: half a step at 20 pixels a step gives 10 - 1 =
            // 9. Very short notes keep the minimum width.
            const float width = std::max(minBarWidth, float(step.length) / units * sw - barGap);
            const int note = step.semitone + 12 * step.octave;
            // Note -36 lies on the bottom line and note 44 at the top, whatever the pattern holds.
            const float y = yOf(float(note - patternLowest) / float(patternSpan));
            // The end is exclusive, so of two notes that meet, just the later one is lit at the
            // boundary.
            const bool current =
                float(i) <= playPosition && playPosition < float(i) + float(step.length) / units;
            bars.push_back({{x, y, width, 1.0f}, current});
        }
        return bars;
    }
    // `isShowing` has passed and there is no pattern, so the sequence can't be null here.
    const int count = std::clamp<int>(sequence->count, 0, SEQUENCE_PRESET::maxNotes);
    const float range = float(std::max(1, highNote - lowNote));
    const float tw = sw / units;
    const float position = units * playPosition;
    long start = 0;
    for (int k = 0; k < count; ++k) {
        const auto& note = sequence->notes[size_t(k)];
        // Each delta counts from the previous note's start, not its end; a delta of 0 stacks notes
        // into a chord.
        start += note.delta;
        const float x = float(start) * tw;
        const float width = std::max(minBarWidth, float(note.length) * tw - barGap);
        const float y = yOf(float(note.pitch - lowNote) / range);
        const bool current = float(start) <= position && position < float(start + note.length);
        bars.push_back({{x, y, width, 1.0f}, current});
    }
    return bars;
}

void GUI_ArpOverview::paint(juce::Graphics& g) {
    if (!isShowing())
        return;
    const auto bounds = getLocalBounds().toFloat();
    juce::Path clip;
    clip.addRoundedRectangle(bounds, clipCorner);
    g.reduceClipRegion(clip);
    if (backgroundColourId > 0)
        g.fillAll(findColour(backgroundColourId, true));
    const int length = getLength();
    if (length < 1)
        return;

    const bool enabled = isEnabled();
    const auto text = greyedUnless(enabled, findColour(Colour::text, true));
    const auto green = greyedUnless(enabled, findColour(Colour::green, true));
    const auto bars = getBars();
    const bool anyCurrent = std::ranges::any_of(bars, &Bar::current);
    g.setColour(text.withMultipliedAlpha(plainAlpha));
    for (const auto& bar : bars)
        if (!bar.current)
            g.fillRect(bar.area);
    if (anyCurrent) {
        // The glows go down first, the wider one below, so that the solid bars stay crisp on top.
        g.setColour(green.withMultipliedAlpha(outerGlowAlpha));
        for (const auto& bar : bars)
            if (bar.current)
                g.fillRoundedRectangle(bar.area.expanded(1.0f), 1.5f);
        g.setColour(green.withMultipliedAlpha(innerGlowAlpha));
        for (const auto& bar : bars)
            if (bar.current)
                g.fillRoundedRectangle(bar.area.expanded(0.5f), 1.0f);
        g.setColour(green);
        for (const auto& bar : bars)
            if (bar.current)
                g.fillRect(bar.area);
    }

    if (playPosition >= 0.0f) {
        const float x = bounds.getWidth() * playPosition / float(length);
        const float k = anyCurrent ? litLineAlpha : plainLineAlpha;
        juce::ColourGradient fade(green.withAlpha(0.0f), x - lineLead, 0.0f,
                                  green.withMultipliedAlpha(k), x + 1.0f, 0.0f, false);
        // The gradient runs from x - 7 to x + 1, eight pixels, so 0.75 falls on x - 1 and 0.875 on
        // x: a faint trail that rises steeply to full strength at the play position.
        fade.addColour(0.75, green.withMultipliedAlpha(k * 0.33f));
        fade.addColour(0.875, green.withMultipliedAlpha(k));
        g.setGradientFill(fade);
        g.fillRect(juce::Rectangle<float>(x - lineLead, 0.0f, lineWidth, bounds.getHeight()));
    }
}

} // namespace Kivo
