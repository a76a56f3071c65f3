/*
 * Draws the curve of an LFO with an optional start marker and a dot at the live phase, and writes
 * drawn steps back into a layer's LFO. Three kinds of preset are reduced to one `lfo::Settings`,
 * so the drawing code does not tell them apart. `updateCurve`, called by `paint`, keeps the
 * rendered columns together with the inputs they came from in `drawn`. `setLivePhase` relies on
 * that record to repaint just the dot's surroundings, so its geometry has to agree with that of
 * `paint`.
 */
#include "ui/widgets/envelopes/GUI_LFODisplay.h"

#include "model/effects/FxGroupPreset.h"

#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/widgets/WidgetContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cmath>

namespace Kivo {
namespace {

constexpr float cornerSize = 5.0f, curveWidth = 2.0f, flatHeight = 2.0f;
constexpr float markerWide = 3.0f, markerNarrow = 1.5f, markerWideAlpha = 0.25f,
                markerNarrowAlpha = 0.5f;
constexpr float haloSize = 12.0f, haloAlpha = 0.25f, dotSize = 6.0f;

} // namespace

// `userWave` is not among the watched fields, so `editStep` asks for its own repaint. This display
// keeps its mouse clicks, since `editStep` accepts an `LFO_PRESET` alone.
GUI_LFODisplay::GUI_LFODisplay(const juce::String& id, WidgetContext& widgets, LFO_PRESET& lfo)
    : GUI_LFODisplay(id, widgets, &lfo,
                     {BoundField(lfo.shape), BoundField(lfo.startPhase),
                      BoundField(lfo.granularity), BoundField(lfo.smoothing),
                      BoundField(lfo.depth)}) {}

GUI_LFODisplay::GUI_LFODisplay(const juce::String& id, WidgetContext& widgets, USER_LFO_PRESET& lfo)
    : GUI_LFODisplay(id, widgets, &lfo,
                     {BoundField(lfo.shape), BoundField(lfo.granularity), BoundField(lfo.depth)}) {
    setInterceptsMouseClicks(false, false);
}

GUI_LFODisplay::GUI_LFODisplay(const juce::String& id, WidgetContext& widgets,
                               FX_GROUP_LFO_PRESET& lfo)
    : GUI_LFODisplay(id, widgets, &lfo,
                     {BoundField(lfo.shape), BoundField(lfo.offset), BoundField(lfo.granular),
                      BoundField(lfo.smooth), BoundField(lfo.depth)}) {
    setInterceptsMouseClicks(false, false);
}

// The record holds a plain pointer to the preset, which therefore has to outlive the display.
GUI_LFODisplay::GUI_LFODisplay(const juce::String& id, WidgetContext& widgets, Record lfo,
                               std::initializer_list<BoundField> watched)
    : WithKeptColours(id), context(widgets), record(lfo) {
    for (const auto field : watched)
        watches.watch(field, [this] { repaint(); });
}

GUI_LFODisplay::~GUI_LFODisplay() = default;

lfo::Settings GUI_LFODisplay::getSettings() const {
    return std::visit([](const auto* lfo) { return lfo::settingsOf(*lfo); }, record);
}

// Compares with the stored value, not the last one offered, so a slow drift gets through once its
// sum exceeds the tolerance. NaN and infinity are dropped and the old value stays.
bool GUI_LFODisplay::setIfMoved(float& stored, float value) {
    if (std::abs(value - stored) <= tolerance || !std::isfinite(value))
        return false;
    stored = value;
    return true;
}

void GUI_LFODisplay::setLivePhase(float phase) {
    // Where the dot of a phase is drawn, as `paint` draws it with the curve that it drew last.
    const auto dotAt = [this](float at) -> std::optional<juce::Rectangle<int>> {
        // A negative phase means no dot, hence no area to repaint.
        if (at < 0.0f)
            return std::nullopt;
        std::optional<juce::Point<float>> centre;
        if (drawn.settings.flat) {
            const float innerWidth = std::max(float(getWidth()) - 2 * lfo::margin, 0.0f);
            const float innerHeight = std::max(float(getHeight()) - 2 * lfo::margin, 0.0f);
            if (innerWidth >= 1.0f)
                centre =
                    juce::Point<float>(lfo::margin + at * innerWidth,
                                       lfo::flatLineY(innerHeight, drawn.amount, liveValue, true));
        } else if (const auto column = lfo::dotColumn(at, columns.size())) {
            centre = juce::Point<float>(lfo::margin + float(*column), columns[size_t(*column)]);
        }
        if (!centre)
            return std::nullopt;
        // The halo is the largest thing drawn for the dot, so its square covers both circles; the
        // extra pixel takes in the smoothed edge. A centre at x = 50 gives columns 43..57.
        return juce::Rectangle<float>(haloSize, haloSize)
            .withCentre(*centre)
            .getSmallestIntegerContainer()
            .expanded(1);
    };
    // Kept before `setIfMoved` overwrites it, since the old dot has to be erased too.
    const float before = livePhase;
    if (!setIfMoved(livePhase, phase))
        return;
    // A moving dot repaints only where it was and where it is, and only once it has moved by a
    // column of the curve; the rest of the picture stays as it was. A flat line that starts or
    // stops following the live value, or a picture not yet drawn at this size, is drawn whole.
    const bool drawnHere = drawn.width == getWidth() && drawn.height == getHeight();
    if (!drawnHere || (drawn.settings.flat && (before < 0.0f) != (livePhase < 0.0f))) {
        repaint();
        return;
    }
    const auto was = dotAt(before), now = dotAt(livePhase);
    // Covers moves within one column, where both areas come out equal.
    if (was == now)
        return;
    // A step of the dot is a column or two, so its two places overlap: one area drawn once is
    // far less work than the pieces that two overlapping areas leave.
    if (was && now && was->intersects(*now))
        repaint(was->getUnion(*now));
    else
        for (const auto& area : {was, now})
            if (area)
                repaint(*area);
}

// Gives the phase at which the dot will next change its place, or none when no dot can be drawn.
// It is capped at 1, the end of the cycle.
std::optional<float> GUI_LFODisplay::nextDotPhase() const {
    // The places as `paint` would draw them at this size, drawn yet or not.
    const int innerWidth = std::max(getWidth() - 2 * int(lfo::margin), 0);
    if (livePhase < 0.0f || innerWidth < 1)
        return std::nullopt;
    if (getSettings().flat) {
        const float x = livePhase * float(innerWidth);
        // The next whole pixel: phase 0.5 over 100 pixels is at 50, so the answer is 0.51.
        return std::min((std::floor(x) + 1.0f) / float(innerWidth), 1.0f);
    }
    const auto column = lfo::dotColumn(livePhase, size_t(innerWidth));
    // With a single column there is no next one, and the division below would be by zero.
    if (!column || innerWidth < 2)
        return 1.0f;
    // Columns span the cycle from first to last, hence one less than their count: after column 50
    // of 101 comes 51 / 100 = 0.51.
    return std::min(float(*column + 1) / float(innerWidth - 1), 1.0f);
}

// The value is stored even when nothing is repainted, so a later flat shape starts from the
// current one. `updateCurve` records real widths, so a negative `drawn.width` means that nothing
// has been drawn yet.
void GUI_LFODisplay::setLiveValue(float value) {
    // Only the flat shapes draw it, as the height of their line.
    if (setIfMoved(liveValue, value) && (drawn.settings.flat || drawn.width < 0))
        repaint();
}

// The offset enters the curve's amount, so the whole picture is repainted and `updateCurve` finds
// the amount changed.
void GUI_LFODisplay::setLiveDepthOffset(float offset) {
    if (setIfMoved(liveDepthOffset, offset))
        repaint();
}

// Rebuilds the columns and the path only when the settings, steps, amount or size differ from
// those last drawn; otherwise the call costs one comparison.
void GUI_LFODisplay::updateCurve() {
    const auto settings = getSettings();
    const int innerWidth = std::max(getWidth() - 2 * int(lfo::margin), 0);
    const float innerHeight = std::max(float(getHeight()) - 2 * lfo::margin, 0.0f);
    // The steps are copied by value because they can be edited in place: the pointer would stay
    // equal while the wave behind it changed.
    Drawn now{settings, settings.steps ? *settings.steps : std::array<int8_t, 16>{},
              lfo::amountOf(settings, liveDepthOffset), getWidth(), getHeight()};
    // Cleared so that the comparison rests on the copied steps alone. Rendering below has to use
    // the local `settings`, which still has the pointer.
    now.settings.steps = nullptr;
    if (now == drawn)
        return;
    drawn = now;
    // Part of the kept picture's key in `paint`; without a new number the old curve would stay on
    // screen.
    ++curveVersion;
    columns = settings.flat ? std::vector<float>{}
                            : lfo::renderColumns(settings, innerWidth, innerHeight, now.amount);
    curve.clear();
    // One column per pixel, starting at the margin; the dot finds its place by the same rule.
    for (size_t column = 0; column < columns.size(); ++column) {
        const juce::Point<float> at(lfo::margin + float(column), columns[column]);
        if (column == 0)
            curve.startNewSubPath(at);
        else
            curve.lineTo(at);
    }
}

void GUI_LFODisplay::paint(juce::Graphics& g) {
    const bool enabled = isEnabled();
    const auto colour = [&](int id) { return greyedUnless(enabled, keptColours(id)); };
    const auto bounds = getLocalBounds().toFloat();
    // Has to come before the reads of `drawn`, `columns` and `curve` below.
    updateCurve();
    const auto& settings = drawn.settings;
    const float innerWidth = std::max(bounds.getWidth() - 2 * lfo::margin, 0.0f);
    const float innerHeight = std::max(bounds.getHeight() - 2 * lfo::margin, 0.0f);
    const bool live = livePhase >= 0.0f;
    std::optional<juce::Point<float>> dot;

    // The ground and the curve change far less often than the dot moves over them: a moving dot
    // repaints its own place from the kept picture instead of stroking the whole curve again.
    const auto ground = colour(Colour::display), line = colour(Colour::purple);
    // The key names what the picture depends on. Size is covered by `curveVersion`, and the
    // enabled state by the colours, which turn grey with it.
    picture.paint(g, getLocalBounds(),
                  {double(curveVersion), double(ground.getARGB()), double(line.getARGB())},
                  [&](juce::Graphics& layer) {
                      layer.setColour(ground);
                      layer.fillRoundedRectangle(bounds, cornerSize);
                      if (!settings.flat) {
                          layer.setColour(line);
                          layer.strokePath(curve, roundStroke(curveWidth));
                      }
                  });

    // A flat line stays out of the kept picture because its height can follow `liveValue`, which
    // does not raise `curveVersion`.
    if (settings.flat) {
        const float y = lfo::flatLineY(innerHeight, drawn.amount, liveValue, live);
        g.setColour(line);
        g.fillRect(juce::Rectangle<float>(lfo::margin, y - flatHeight / 2, innerWidth, flatHeight));
        if (live && innerWidth >= 1.0f)
            dot = juce::Point<float>(lfo::margin + livePhase * innerWidth, y);
    } else if (const auto column =
                   live ? lfo::dotColumn(livePhase, columns.size()) : std::nullopt) {
        dot = juce::Point<float>(lfo::margin + float(*column), columns[size_t(*column)]);
    }

    if (settings.markerOn) {
        // The start phase runs over 0..127 across the inner width: 64 over 254 pixels lies 128
        // pixels from the margin.
        const float x = lfo::margin + innerWidth * float(settings.startPhase) / 127.0f;
        const auto marker = colour(Colour::modulated);
        g.setColour(marker.withMultipliedAlpha(markerWideAlpha));
        g.fillRect(
            juce::Rectangle<float>(x - markerWide / 2, 0.0f, markerWide, bounds.getHeight()));
        g.setColour(marker.withMultipliedAlpha(markerNarrowAlpha));
        g.fillRect(
            juce::Rectangle<float>(x - markerNarrow / 2, 0.0f, markerNarrow, bounds.getHeight()));
    }

    // Drawn last, over the curve and the marker. A larger halo needs no change in `setLivePhase`
    // as long as both use `haloSize`.
    if (dot) {
        const auto blue = colour(Colour::blue);
        g.setColour(blue.withMultipliedAlpha(haloAlpha));
        g.fillEllipse(juce::Rectangle<float>(haloSize, haloSize).withCentre(*dot));
        g.setColour(blue);
        g.fillEllipse(juce::Rectangle<float>(dotSize, dotSize).withCentre(*dot));
    }
}

// Writes the step under the pointer straight into the preset. Other kinds of record, other shapes
// and positions that give no step are ignored. The event has to be relative to this component, as
// its position is matched with the local bounds.
void GUI_LFODisplay::editStep(const juce::MouseEvent& e) {
    auto* const* layerLfo = std::get_if<LFO_PRESET*>(&record);
    if (layerLfo == nullptr || (*layerLfo)->shape != LfoShape::user)
        return;
    const auto edit = lfo::stepAt(e.position, getLocalBounds().toFloat());
    if (!edit)
        return;
    auto& step = (*layerLfo)->userWave[size_t(edit->step)];
    // A drag that stays on the same step and value causes neither a repaint nor an `onChange`.
    if (step == edit->value)
        return;
    step = int8_t(edit->value);
    repaint();
    // Called after the write, so the listener already reads the new step.
    if (onChange)
        onChange();
}

} // namespace Kivo
