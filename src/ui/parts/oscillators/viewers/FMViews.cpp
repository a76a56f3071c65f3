/*
 * Draws an FM slot's algorithm, one operator's harmonics and the resulting waveform from the
 * preset image. The diagram and the harmonics also edit it, in a fixed order: write the record,
 * update the slot's generators, refresh the watchers of the changed field, and request an undo
 * snapshot. Each picture watches the fields it depends on, so edits made in one of them reach the
 * others. The waveform picture can also follow the controls of a playing voice.
 */
#include "ui/parts/oscillators/viewers/FMViews.h"

#include "dsp/generators/fm/FMWaveforms.h"
#include "engine/OS.h"
#include "model/tables/FmDiagrams.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/menus/OscillatorLooks.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/parts/oscillators/viewers/Previews.h"
#include "ui/parts/oscillators/viewers/ViewerGeometry.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cmath>

namespace {

using namespace OSHelpers::OSC;

constexpr float connectionThickness = 1.5f, stubLength = 4.0f;
// Changes in a voice's controls below this are not worth a new rendering.
constexpr float liveTolerance = 0.0001f;

/// The diagram's entries go D, C, B, A.
const FmDiagramEntry& entryOf(const std::vector<FmDiagramEntry>& diagram, int op) {
    // With four entries, operator 0 gives index 3 and operator 3 index 0. The diagram must not be
    // empty and `op` must be below its size, or the unsigned index wraps.
    return diagram[diagram.size() - 1 - size_t(op)];
}

// 'A' gives 0 and 'D' gives 3. Other characters land outside the operators, so the caller checks
// the range.
int operatorOfLetter(char letter) {
    return letter - 'A';
}

// Call it after the image has been written, so that the generators are updated from the new
// values.
void commitSlot(EditorContext& context, int slot) {
    context.getOS().updateOscillatorGenerators(slot);
}

} // namespace

juce::String fmOperatorLetter(int op) {
    return op >= 0 && op < Kivo::FMPreset::numOperators ? juce::String::charToString('A' + op)
                                                        : juce::String();
}

// The diagram -------------------------------------------------------------------------------------

GUI_FMAlgorithm::GUI_FMAlgorithm(EditorContext& context, int slot)
    : SkinnedComponent("algo"), context(context), slot(slot), watches(context) {
    auto& record = fm();
    // The section's rows bind the same `enabled` bytes, so the diagram watches the fields instead
    // of relying on its own clicks.
    watches.watch({record.algorithm}, [this] { repaint(); }, true);
    for (auto& op : record.operators)
        watches.watch({op.enabled}, [this] { repaint(); }, true);
}

GUI_FMAlgorithm::~GUI_FMAlgorithm() = default;

Kivo::FMPreset& GUI_FMAlgorithm::fm() const {
    return context.image().fm[size_t(slot)];
}

void GUI_FMAlgorithm::paint(juce::Graphics& g) {
    g.fillAll(findColour(Kivo::Colour::secondary, true));
    const auto& record = fm();
    const auto diagram = getFmAlgorithmDiagram(record.algorithm);
    if (diagram.empty())
        return;

    const auto bounds = getLocalBounds().toFloat();
    // Rows grow downwards, so the largest y is the bottom row, whose operators are joined to the
    // output line.
    float lowestRow = 0.0f;
    for (const auto& entry : diagram)
        lowestRow = std::max(lowestRow, entry.y);
    // The horizontal reach of the output line, unset until an operator of the bottom row has been
    // met.
    std::optional<float> busFrom, busTo;
    float busY = 0.0f;
    const auto font = Kivo::getFontFor(*this, Kivo::FontWeight::medium, 12.0f);
    const auto text = findColour(Kivo::Colour::text, true);

    for (int op = 0; op < Kivo::FMPreset::numOperators; ++op) {
        const auto& entry = entryOf(diagram, op);
        const bool on = record.operators[size_t(op)].enabled != 0;
        const auto colour = getFmOperatorColour(*this, op);
        const auto box = fmOperatorBox(bounds, entry.x, entry.y);
        // Operators that are off stay visible at half strength, since their boxes must remain
        // clickable.
        g.setColour(colour.withMultipliedAlpha(on ? 0.3f : 0.15f));
        g.fillRoundedRectangle(box, 4.0f);
        g.setColour(colour.withMultipliedAlpha(on ? 1.0f : 0.5f));
        g.setFont(font);
        g.drawFittedText(fmOperatorLetter(op), box.toNearestInt(), juce::Justification::centred, 1);

        g.setColour(text.withMultipliedAlpha(on ? 0.5f : 0.25f));
        // Each letter names an operator that this one modulates, and the line runs from the bottom
        // of this box to the top of that one.
        for (const char letter : entry.modulates()) {
            const int target = operatorOfLetter(letter);
            if (target < 0 || target >= Kivo::FMPreset::numOperators)
                continue;
            const auto& to = entryOf(diagram, target);
            const auto targetBox = fmOperatorBox(bounds, to.x, to.y);
            g.drawLine(box.getCentreX(), box.getBottom(), targetBox.getCentreX(), targetBox.getY(),
                       connectionThickness);
        }
        // An operator of the bottom row gets a short stub, and its centre widens the output line.
        // Boxes centred at 20 and 60 make the line run from 20 to 60.
        if (std::abs(entry.y - lowestRow) < 0.0001f) {
            g.drawLine(box.getCentreX(), box.getBottom(), box.getCentreX(),
                       box.getBottom() + stubLength, connectionThickness);
            busY = box.getBottom() + stubLength;
            busFrom = std::min(busFrom.value_or(box.getCentreX()), box.getCentreX());
            busTo = std::max(busTo.value_or(box.getCentreX()), box.getCentreX());
        }
    }
    // With a single operator in the bottom row both ends are equal, and its stub is enough.
    if (busFrom && *busTo > *busFrom) {
        g.setColour(text.withMultipliedAlpha(0.5f));
        g.drawLine(*busFrom, busY, *busTo, busY, connectionThickness);
    }
}

void GUI_FMAlgorithm::mouseDown(const juce::MouseEvent& event) {
    auto& record = fm();
    // The hit test gets the same bounds and algorithm as the painting, so the boxes found are
    // those on screen. A click elsewhere changes nothing.
    const auto op = fmOperatorAt(record.algorithm, getLocalBounds().toFloat(), event.position);
    if (!op)
        return;
    auto& enabled = record.operators[size_t(*op)].enabled;
    // Any nonzero byte counts as on, and what is written back is exactly 0 or 1.
    enabled = enabled ? 0 : 1;
    // The generator plays its own copy of the record.
    commitSlot(context, slot);
    // There is no repaint call here: this refresh reaches the watch set up in the constructor, as
    // well as the row's controls bound to the same byte.
    context.getDirectMemory().refresh(&enabled);
    context.requestUndoSnapshot(false);
}

// The harmonics -----------------------------------------------------------------------------------

GUI_FMHarmonics::GUI_FMHarmonics(EditorContext& context, int slot, int op)
    : context(context), slot(slot), opIndex(op), watches(context) {
    // The constructor's parameter hides the method of the same name, hence `this->`. The whole
    // block is watched because both the waveform choice and the user's levels decide the bars.
    watches.watchRange(&this->op(), sizeof(Kivo::FMOperatorPreset), [this] { reload(); }, true);
    reload();
}

GUI_FMHarmonics::~GUI_FMHarmonics() = default;

Kivo::FMOperatorPreset& GUI_FMHarmonics::op() const {
    return context.image().fm[size_t(slot)].operators[size_t(opIndex)];
}

// Repaints in any case, but keeps the levels while a mouse button is held, so that a refresh set
// off by the drag cannot replace the bars being drawn.
void GUI_FMHarmonics::reload() {
    repaint();
    if (isMouseButtonDown(true))
        return;
    const auto& record = op();
    // A stored level may be out of range: 1.5 becomes 1, and a NaN or infinity becomes 0. The
    // finite test has to come first, because clamping does not remove a NaN.
    if (record.waveform == Kivo::FMWaveform::user) {
        for (size_t i = 0; i < levels.size(); ++i)
            levels[i] = std::isfinite(record.userLevels[i])
                            ? std::clamp(record.userLevels[i], -1.0f, 1.0f)
                            : 0.0f;
    } else {
        // The built-in waveforms have fixed harmonics, so the stored user levels are not
        // consulted.
        levels = Kivo::getWaveHarmonics(record.waveform);
    }
}

void GUI_FMHarmonics::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(findColour(Kivo::Colour::display, true));
    g.fillRoundedRectangle(bounds, 3.0f);
    g.setColour(findColour(Kivo::Colour::textMuted, true));
    const float middle = harmonicsArea(bounds).getCentreY();
    const auto columns = harmonicsColumns(bounds);
    for (size_t i = 0; i < columns.size(); ++i) {
        const float bar = harmonicsBarHeight(bounds, levels[i]);
        const auto& column = columns[i];
        // Bars shorter than 2 become a line of that height across the middle, so that a zero level
        // still shows its column. Otherwise a bar of 10 with the middle at 50 fills 40 to 50, and
        // one of -10 fills 50 to 60.
        if (std::abs(bar) < 2.0f)
            g.fillRect(column.getX(), middle - 1.0f, column.getWidth(), 2.0f);
        else if (bar > 0.0f)
            g.fillRect(column.getX(), middle - bar, column.getWidth(), bar);
        else
            g.fillRect(column.getX(), middle, column.getWidth(), -bar);
    }
}

void GUI_FMHarmonics::mouseDrag(const juce::MouseEvent& event) {
    const auto bounds = getLocalBounds().toFloat();
    const auto column = harmonicsColumnAt(bounds, event.position.x);
    if (!column)
        return;
    // Shift clears the column exactly to 0, which is hard to hit by hand.
    levels[size_t(*column)] =
        event.mods.isShiftDown() ? 0.0f : harmonicsLevelAt(bounds, event.position.y);
    repaint();

    // Stored before anyone hears of it, so that the refreshes reload what was drawn.
    auto& record = op();
    // Has to be read before the next line overwrites the waveform.
    const bool becomesUser = record.waveform != Kivo::FMWaveform::user;
    record.waveform = Kivo::FMWaveform::user;
    // Stores the full set of levels and not just the changed one. Drawing on a saw therefore keeps
    // the saw's other harmonics as the start of the user's waveform.
    storeHarmonics(record, levels);
    commitSlot(context, slot);
    auto& binder = context.getDirectMemory();
    if (becomesUser)
        binder.refresh(&record.waveform);
    binder.refresh(record.userAmp.data());
    context.requestUndoSnapshot(true);
}

// The sound ---------------------------------------------------------------------------------------

GUI_FMWaveform::GUI_FMWaveform(EditorContext& context, int slot)
    : GUI_OscViewerBase(context, slot, Kivo::Colour::display, Kivo::CornerMask::all),
      watches(context) {
    watchSlot();
}

GUI_FMWaveform::~GUI_FMWaveform() = default;

// The shaper fields live in the oscillator record and the operators in the FM record, so both are
// watched.
void GUI_FMWaveform::watchSlot() {
    auto& osc = record();
    watches.watch({osc.drive, osc.fold, osc.asymmetry}, [this] { invalidate(); }, true);
    watches.watchRange(
        &context.image().fm[size_t(slot)], sizeof(Kivo::FMPreset), [this] { invalidate(); }, true);
}

void GUI_FMWaveform::setOscIndex(int newSlot) {
    if (newSlot == slot)
        return;
    // The old slot's watches must go before the new ones are added, or edits to the old slot would
    // still redraw this picture.
    watches.clear();
    slot = newSlot;
    watchSlot();
    invalidate();
}

// While no operator has been set, the picture shows the slot's whole sound.
void GUI_FMWaveform::setOperator(int op) {
    soloOperator = op;
    invalidate();
}

void GUI_FMWaveform::setText(const juce::String& text) {
    if (text == shownName)
        return;
    shownName = text;
    invalidate();
}

void GUI_FMWaveform::updateFromVoice() {
    if (!isShowing())
        return;
    const auto readout = readSlot();
    if (!readout)
        return;
    const auto* generator = readout->generators.get<Kivo::FMGenerator>();
    if (!generator)
        return;
    // Stays empty when no voice plays or animations are limited, which takes the picture back to
    // the stored settings.
    std::optional<Kivo::FMGenerator::Controls> now;
    if (readout->voice && !limitsAnimations()) {
        // The generator's own controls are the audio thread's; the engine keeps a copy.
        const auto fed =
            readout->live.fedControls<Kivo::FMGenerator::Controls>(slot, *readout->voice);
        if (!fed)
            return;
        now = fed->controls;
        // A negative pitch is not drawn; the last picture stays.
        if (now->pitch < 0.0f)
            return;
    }
    const auto near = [](float a, float b) { return std::abs(a - b) < liveTolerance; };
    // The first test makes sure that `live` holds a value whenever `now` does, so the comparisons
    // below may read it.
    const bool same =
        now.has_value() == live.has_value() &&
        (!now || (near(now->pitch, live->pitch) && near(now->drive, live->drive) &&
                  near(now->asymmetry, live->asymmetry) && near(now->fold, live->fold)));
    if (same)
        return;
    // Updated only together with the picture. A slow drift in steps of 0.00005 therefore adds up
    // against the last drawn value until it passes the tolerance, instead of being missed step by
    // step.
    live = now;
    invalidate();
}

void GUI_FMWaveform::paint(juce::Graphics& g) {
    paintBackground(g);
    if (record().type != Kivo::OscillatorType::fm)
        return;
    const auto bounds = getLocalBounds().toFloat();
    // Rendering runs only when no trace is kept, so plain repaints reuse the path. An empty result
    // is not kept, and the next paint tries again.
    if (traces.empty()) {
        const auto samples =
            renderFmPreview(context.image().fm[size_t(slot)], record(), live, soloOperator);
        if (!samples.empty())
            traces.push_back(waveformToPath(samples, bounds));
    }
    if (traces.empty())
        return;
    // The fill is half opaque at both ends and clear halfway. At a height of 100 it runs from 10
    // to 90 and is clear at 50; below 20 the length is held at 0 instead of turning negative.
    juce::ColourGradient fill(
        lineColour.withAlpha(0.5f), 0.0f, bounds.getY() + 10.0f, lineColour.withAlpha(0.5f), 0.0f,
        bounds.getY() + 10.0f + std::max(0.0f, bounds.getHeight() - 20.0f), false);
    fill.addColour(0.5, lineColour.withAlpha(0.0f));
    // A copy on purpose: closing the path for the fill would otherwise alter the kept trace, and
    // the next paint would stroke the closing line too.
    for (auto trace : traces) {
        g.setColour(lineColour);
        g.strokePath(trace, juce::PathStrokeType(1.0f));
        trace.closeSubPath();
        g.setGradientFill(fill);
        g.fillPath(trace);
    }
}
