/*
 * Builds the FM section of one oscillator slot: an algorithm picker with its diagram, and for each
 * operator an overview row and a detail panel. Rows and panels are created in pairs under the same
 * index, and their controls are bound to that operator's record in the preset. Clicking a row
 * selects its operator, which marks the row and reveals the matching panel while the others hide.
 * A change of algorithm decides which feedback dials are enabled. The destructor releases the
 * bindings while the controls they refer to still exist.
 */
#include "ui/pages/oscillators/viewers/GUI_FM.h"

#include "modulation/DestIndex.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/menus/OscillatorLooks.h"
#include "ui/graphics/Drawing.h"
#include "ui/pages/oscillators/viewers/ViewerGeometry.h"

namespace {

using namespace OSHelpers::OSC;
using Kivo::BoundField;

constexpr int sectionCornerMask = Kivo::CornerMask::topRight | Kivo::CornerMask::bottomRight;
constexpr int operatorPage = 0;
constexpr float rowCorner = 3.0f, stripWidth = 4.0f, bandWidth = 50.0f;
// The eight items match the waveform control's range of 0 to 7 below; a new item needs a higher
// maximum there.
constexpr const char* waveformItems = " sine | saw | square | triangle | aah | ooh | noise | user ";

uint16_t destOf(int slot, int op, Kivo::OscDest first) {
    // Callers pass the first operator's entry, such as fm1Level, with a zero-based operator, and
    // forUnit moves on from there. Thus op 0 stays at fm1Level itself.
    return uint16_t(Kivo::destIndex(slot, Kivo::forUnit(first, op)));
}

void setTexts(juce::Slider& dial, std::function<juce::String(double)> toText,
              std::function<double(const juce::String&)> fromText) {
    // The two functions have to be inverses of each other, or text typed into the dial would give
    // a value that reads back differently.
    dial.textFromValueFunction = std::move(toText);
    dial.valueFromTextFunction = std::move(fromText);
}

} // namespace

// The letter ----------------------------------------------------------------------------------

GUI_FM::GUI_FMButton::GUI_FMButton() : GUI_OutlineButton("enable") {
    // Clicks fall through to the row behind, so pressing the letter selects the operator. The
    // button's toggle state mirrors the enabled field it is bound to.
    setInterceptsMouseClicks(false, false);
}

void GUI_FM::GUI_FMButton::paintButton(juce::Graphics& g, bool, bool) {
    // A disabled operator keeps its colour at half strength, so it stays recognisable.
    g.setColour(OSHelpers::OSC::getFmOperatorColour(*this, operatorIndex)
                    .withMultipliedAlpha(getToggleState() ? 1.0f : 0.5f));
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::medium, 12.0f));
    g.drawFittedText(fmOperatorLetter(operatorIndex), getLocalBounds(),
                     juce::Justification::centred, 1);
}

// The row -------------------------------------------------------------------------------------

GUI_FM::OPOverview::OPOverview() {
    addAndMakeVisible(enable);
    // Listening to nested children as well means that a press on one of the row's dials also
    // selects the operator, not only a press on the bare row.
    addMouseListener(this, true);
}

void GUI_FM::OPOverview::mouseDown(const juce::MouseEvent&) {
    if (onSelect)
        onSelect();
}

void GUI_FM::OPOverview::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    Kivo::fillRoundedRectangle(
        g, findColour(selected ? Kivo::Colour::browserSelected : Kivo::Colour::textbox, true),
        bounds, rowCorner);
    const auto colour = OSHelpers::OSC::getFmOperatorColour(*this, operatorIndex);
    // Without a callback the row counts as off. The state is asked for at each paint rather than
    // stored, which is why a change of the enabled field has to trigger a repaint.
    const bool on = isOperatorEnabled && isOperatorEnabled();
    // The widths are capped so that nothing is drawn outside a narrow row: at 200 wide the strip
    // covers 0 to 4 and the band 4 to 54, at 30 wide the band shrinks to 26.
    const float strip = std::min(bounds.getWidth(), stripWidth);
    Kivo::fillRoundedRectangle(g, colour.withMultipliedAlpha(on ? 1.0f : 0.5f),
                               bounds.withWidth(strip), rowCorner, Kivo::CornerMask::left);
    g.setColour(colour.withMultipliedAlpha(on ? 0.3f : 0.15f));
    g.fillRect(
        bounds.withTrimmedLeft(strip).withWidth(std::min(bounds.getWidth() - strip, bandWidth)));
}

// The panel -----------------------------------------------------------------------------------

GUI_FM::OP::OP(EditorContext& context, int slot, int op)
    : envelope(std::make_unique<Kivo::GUI_ADSRVisualizer>(
          context, Kivo::GUI_ADSRVisualizer::operatorEnvelope)),
      waveformView(std::make_unique<GUI_FMWaveform>(context, slot)),
      harmonics(std::make_unique<GUI_FMHarmonics>(context, slot, op)) {
    auto& record = context.getOS().preset.fm[size_t(slot)].operators[size_t(op)];
    // The envelope view receives the addresses of the record's fields, not copies of their values,
    // so the preset's storage has to stay in place for as long as the panel exists.
    envelope->set(&record.attack, nullptr, &record.decay, &record.sustainLevel, &record.release,
                  &record.initialLevel, &record.peakLevel, &record.endLevel);
    waveformView->setOperator(op);
    waveform.addItems(waveformItems);
}

GUI_FM::OP::~OP() = default;

// The section ---------------------------------------------------------------------------------

GUI_FM::GUI_FM(EditorContext& context, int slot, int layerIndex)
    : GUI_ComponentGroup(context, 1, "FM", false, layerIndex), context(context), slot(slot),
      diagram(context, slot) {
    cornerMask = sectionCornerMask;
    auto& fm = context.getOS().preset.fm[size_t(slot)];
    // The diagram has no field: it is listed for its name, page and place in the group, not as a
    // parameter. The same goes for the pictures and backgrounds in the operator panels further
    // down.
    addControls({
        {.control = &picker,
         .name = "Algorithm",
         .maximum = 10,
         .field = fm.algorithm,
         .page = operatorPage},
        {.control = &oversampling,
         .name = "Oversampling",
         .maximum = 1,
         .defaultValue = 1,
         .field = BoundField::onOff(fm.oversampling),
         .page = operatorPage},
        {.control = &diagram, .name = "FMViewer", .maximum = 0, .page = operatorPage},
    });
    // The callback walks through all rows, so it must not run before the loop below has created
    // them.
    watch(BoundField(fm.algorithm), [this] { updateFeedback(); });

    using Kivo::OscDest;
    for (int k = 0; k < Kivo::FMPreset::numOperators; ++k) {
        auto& op = fm.operators[size_t(k)];
        // The row lives on the heap and is owned by the array, so the references to it captured by
        // the callbacks below stay valid after this iteration ends.
        auto& row = *(rows[size_t(k)] = std::make_unique<OPOverview>());
        row.setName("ov" + juce::String(k + 1));
        // The index is captured by value because the loop variable is gone by the time a row is
        // clicked.
        row.onSelect = [this, k] { selectOperator(k); };
        row.isOperatorEnabled = [&op] { return op.enabled != 0; };
        // Row and letter look up their colour separately, so both need the index; setting just one
        // would give them different colours.
        row.operatorIndex = row.enable.operatorIndex = k;
        setTexts(row.ratio, fmRatioText, fmRatioFromText);
        setTexts(row.offset, fmOffsetText, fmOffsetFromText);
        addControls({
            {.control = &row.enable,
             .name = "Enabled",
             .maximum = 1,
             .field = BoundField::onOff(op.enabled),
             .page = operatorPage,
             .parent = &row},
            {.control = &row.level,
             .name = "Level",
             .field = op.level,
             .modulation = destOf(slot, k, OscDest::fm1Level),
             .page = operatorPage,
             .parent = &row},
            {.control = &row.ratio,
             .name = "Freqratio",
             .maximum = 3200,
             .defaultValue = 100,
             .field = op.freqRatio,
             .modulation = destOf(slot, k, OscDest::fm1Ratio),
             .page = operatorPage,
             .parent = &row},
            {.control = &row.offset,
             .name = "Freqoffset",
             .maximum = 10000,
             .field = op.freqOffset,
             .modulation = destOf(slot, k, OscDest::fm1Offset),
             .page = operatorPage,
             .parent = &row},
            {.control = &row.feedback,
             .name = "Feedback",
             .field = op.feedback,
             .modulation = destOf(slot, k, OscDest::fm1Feedback),
             .page = operatorPage,
             .parent = &row},
            {.control = &row.phase,
             .name = "Phase",
             .field = op.phase,
             .modulation = destOf(slot, k, OscDest::fm1Phase),
             .page = operatorPage,
             .parent = &row},
        });
        // The strip and band are painted by the row itself, so a change of the enabled field has
        // to repaint the row and not just its letter.
        watch(BoundField::onOff(op.enabled), [&row] { row.repaint(); });

        auto& panel = *(panels[size_t(k)] = std::make_unique<OP>(context, slot, k));
        panel.setName("op" + juce::String(k + 1));
        // The three stage times share one pair of text functions; the level dials keep their
        // default text.
        for (auto* time : {&panel.attack, &panel.decay, &panel.release})
            setTexts(*time, fmStageTimeText, fmStageTimeFromText);
        addControls({
            {.control = panel.envelope.get(),
             .name = "*env",
             .maximum = 0,
             .page = operatorPage,
             .parent = &panel},
            {.control = &panel.card,
             .name = "*card",
             .maximum = 0,
             .page = operatorPage,
             .parent = &panel},
            {.control = &panel.background,
             .name = "*bk",
             .maximum = 0,
             .page = operatorPage,
             .parent = &panel},
            {.control = &panel.attack,
             .name = "Attack",
             .defaultValue = 1,
             .field = op.attack,
             .modulation = destOf(slot, k, OscDest::fm1Attack),
             .page = operatorPage,
             .parent = &panel},
            {.control = &panel.decay,
             .name = "Decay",
             .defaultValue = 16,
             .field = op.decay,
             .modulation = destOf(slot, k, OscDest::fm1Decay),
             .page = operatorPage,
             .parent = &panel},
            {.control = &panel.sustain,
             .name = "Sustain",
             .defaultValue = 127,
             .field = op.sustainLevel,
             .modulation = destOf(slot, k, OscDest::fm1Sustain),
             .page = operatorPage,
             .parent = &panel},
            {.control = &panel.release,
             .name = "Release",
             .defaultValue = 32,
             .field = op.release,
             .modulation = destOf(slot, k, OscDest::fm1Release),
             .page = operatorPage,
             .parent = &panel},
            {.control = &panel.initial,
             .name = "Initial",
             .field = op.initialLevel,
             .page = operatorPage,
             .parent = &panel},
            {.control = &panel.peak,
             .name = "Peak",
             .defaultValue = 127,
             .field = op.peakLevel,
             .page = operatorPage,
             .parent = &panel},
            {.control = &panel.end,
             .name = "End",
             .field = op.endLevel,
             .page = operatorPage,
             .parent = &panel},
            {.control = &panel.waveform,
             .name = "Waveform",
             .maximum = 7,
             .field = op.waveform,
             .page = operatorPage,
             .parent = &panel},
            {.control = panel.waveformView.get(),
             .name = "*wave",
             .maximum = 0,
             .page = operatorPage,
             .parent = &panel},
            {.control = panel.harmonics.get(),
             .name = "*harmonics",
             .maximum = 0,
             .page = operatorPage,
             .parent = &panel},
        });
    }
    // The controls already have their row or panel as parent; here those parents join the page.
    // Panels are added hidden, leaving it to selectOperator to show exactly one of them.
    for (int k = 0; k < Kivo::FMPreset::numOperators; ++k) {
        getPage(operatorPage)->addAndMakeVisible(*rows[size_t(k)]);
        getPage(operatorPage)->addChildComponent(*panels[size_t(k)]);
    }
    refreshControls();
    // Selecting and updating feedback both dereference every row, and selecting every panel too,
    // so they can only follow the loops above. The section opens on the first operator.
    selectOperator(0);
    updateFeedback();
}

GUI_FM::~GUI_FM() {
    // The members are destroyed after this body and before the base class, so waiting for the base
    // destructor would leave bindings to controls that no longer exist.
    unbindControls();
}

void GUI_FM::selectOperator(int op) {
    selectedOperator = op;
    for (int k = 0; k < Kivo::FMPreset::numOperators; ++k) {
        // All operators are visited, so the previous selection is cleared in the same pass and
        // selecting the current operator again changes nothing.
        rows[size_t(k)]->selected = k == op;
        rows[size_t(k)]->repaint();
        panels[size_t(k)]->setVisible(k == op);
    }
}

void GUI_FM::updateFeedback() {
    // The algorithm is read from the preset, not from the picker, so the result matches the stored
    // value however it was changed. Disabling a dial leaves its stored feedback untouched, ready
    // for an algorithm that uses it.
    const int algorithm = context.getOS().preset.fm[size_t(slot)].algorithm;
    for (int k = 0; k < Kivo::FMPreset::numOperators; ++k)
        rows[size_t(k)]->feedback.setEnabled(fmTakesFeedback(algorithm, k));
}

void GUI_FM::skinChanged() {
    GUI_ComponentGroup::skinChanged();
    // The waveform view holds its line colour as a plain value, so it has to be assigned anew for
    // each skin. The base class goes first, so that its own reaction to the skin is complete.
    for (const auto& panel : panels)
        panel->waveformView->lineColour = findColour(Kivo::Colour::text, true);
}

void GUI_FM::resized() {
    layout.setLayout({"constants.json", "osc_fm_panel.json"});
}
