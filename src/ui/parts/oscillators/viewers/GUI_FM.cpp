/*
 * Builds the FM section: algorithm picker, oversampling switch and diagram, plus a row and a
 * detail panel for each operator. The constructor binds the controls to the slot's FM record
 * through two tables of dials, then shows the first operator's panel. Clicking a row selects its
 * operator, which highlights that row and swaps the visible panel. Watches on the record keep the
 * rows' colours and the feedback dials in step with edits made elsewhere, such as in the diagram.
 */
#include "ui/parts/oscillators/viewers/GUI_FM.h"

#include "model/preset/Instance.h"
#include "model/preset/Preset.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/menus/OscillatorLooks.h"
#include "ui/graphics/Drawing.h"
#include "ui/parts/oscillators/viewers/ViewerGeometry.h"

#include <vector>

namespace {

using namespace OSHelpers::OSC;
using Kivo::BoundField;

constexpr int sectionCornerMask = Kivo::CornerMask::topRight | Kivo::CornerMask::bottomRight;
constexpr int operatorPage = 0;
constexpr float rowCorner = 3.0f, stripWidth = 4.0f, bandWidth = 50.0f;
// Eight names for a field bound with a maximum of 7; a name added here needs that maximum raised
// as well.
constexpr const char* waveformItems = " sine | saw | square | triangle | aah | ooh | noise | user ";

// The two functions must undo each other, because the slider shows its value through the first and
// reads typed text through the second.
void setTexts(juce::Slider& dial, std::function<juce::String(double)> toText,
              std::function<double(const juce::String&)> fromText) {
    dial.textFromValueFunction = std::move(toText);
    dial.valueFromTextFunction = std::move(fromText);
}

/// A dial of an operator's row or panel, and the field of the operator's block that it moves.
template <class Owner>
struct OperatorDial {
    // A pointer to a member instead of a dial, so that one table serves the rows or panels of all
    // operators.
    Kivo::GUI_Dial Owner::* dial;
    const char* name;
    // Picks the field out of whichever operator block it is given, for the same reason.
    BoundField (*field)(Kivo::FMOperatorPreset&);
    double maximum = 127;
    int defaultValue = 0;
};

using Op = Kivo::FMOperatorPreset;

// The ratio and offset reach far beyond 127, and the constructor gives these two their own texts.
// A ratio dial's default is 100, while the others go back to 0.
const OperatorDial<GUI_FM::OPOverview> rowDials[] = {
    {&GUI_FM::OPOverview::level, "Level", [](Op& op) { return BoundField(op.level); }, 127, 0},
    {&GUI_FM::OPOverview::ratio, "Freqratio", [](Op& op) { return BoundField(op.freqRatio); }, 3200,
     100},
    {&GUI_FM::OPOverview::offset, "Freqoffset", [](Op& op) { return BoundField(op.freqOffset); },
     10000, 0},
    {&GUI_FM::OPOverview::feedback, "Feedback", [](Op& op) { return BoundField(op.feedback); }, 127,
     0},
    {&GUI_FM::OPOverview::phase, "Phase", [](Op& op) { return BoundField(op.phase); }, 127, 0},
};

// Initial and End leave out the last two values and so take the struct's own: a maximum of 127 and
// a default of 0.
const OperatorDial<GUI_FM::OP> panelDials[] = {
    {&GUI_FM::OP::attack, "Attack", [](Op& op) { return BoundField(op.attack); }, 127, 1},
    {&GUI_FM::OP::decay, "Decay", [](Op& op) { return BoundField(op.decay); }, 127, 16},
    {&GUI_FM::OP::sustain, "Sustain", [](Op& op) { return BoundField(op.sustainLevel); }, 127, 127},
    {&GUI_FM::OP::release, "Release", [](Op& op) { return BoundField(op.release); }, 127, 32},
    {&GUI_FM::OP::initial, "Initial", [](Op& op) { return BoundField(op.initialLevel); }},
    {&GUI_FM::OP::peak, "Peak", [](Op& op) { return BoundField(op.peakLevel); }, 127, 127},
    {&GUI_FM::OP::end, "End", [](Op& op) { return BoundField(op.endLevel); }},
};

/// Appends the dials of the operator, inside `owner`.
template <class Owner, size_t N>
void addDials(std::vector<Kivo::GUI_ComponentGroup::Control>& controls,
              const OperatorDial<Owner> (&dials)[N], Owner& owner, Op& op) {
    // The array's size is deduced, so a new dial needs just a member and a table entry. The field
    // is resolved here, once, against the given operator's block in the image.
    for (const auto& dial : dials)
        controls.push_back({.control = &(owner.*dial.dial),
                            .name = dial.name,
                            .field = dial.field(op),
                            .maximum = dial.maximum,
                            .defaultValue = dial.defaultValue,
                            .page = operatorPage,
                            .parent = &owner});
}

} // namespace

// The letter ----------------------------------------------------------------------------------

GUI_FM::GUI_FMButton::GUI_FMButton() : GUI_OutlineButton("enable") {
    // Clicks pass through the letter to the row beneath, which selects the operator. The letter
    // merely shows the state; with the mouse, the diagram's boxes switch it.
    setInterceptsMouseClicks(false, false);
}

void GUI_FM::GUI_FMButton::paintButton(juce::Graphics& g, bool, bool) {
    g.setColour(OSHelpers::OSC::getFmOperatorColour(*this, operatorIndex)
                    .withMultipliedAlpha(getToggleState() ? 1.0f : 0.5f));
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::medium, 12.0f));
    g.drawFittedText(fmOperatorLetter(operatorIndex), getLocalBounds(),
                     juce::Justification::centred, 1);
}

// The row -------------------------------------------------------------------------------------

GUI_FM::OPOverview::OPOverview() {
    addAndMakeVisible(enable);
    // Listening to the children as well makes a press on one of the row's dials select the
    // operator too. JUCE can then report a press on the row itself twice, which does no harm
    // because selecting the same operator again gives the same state.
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
    // A row whose callback has not been set is painted as off.
    const bool on = isOperatorEnabled && isOperatorEnabled();
    const float strip = std::min(bounds.getWidth(), stripWidth);
    Kivo::fillRoundedRectangle(g, colour.withMultipliedAlpha(on ? 1.0f : 0.5f),
                               bounds.withWidth(strip), rowCorner, Kivo::CornerMask::left);
    // The tinted band starts where the strip ends and is cut to the row. A row 300 wide has the
    // strip from 0 to 4 and the band from 4 to 54, while one 30 wide gets a band of 26.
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
    auto& record = context.image().fm[size_t(slot)].operators[size_t(op)];
    // The visualizer is given raw pointers to the fields that the panel's dials also bind, so the
    // operator's block must stay at its address while the panel is in use.
    envelope->set(&record.attack, nullptr, &record.decay, &record.sustainLevel, &record.release,
                  &record.initialLevel, &record.peakLevel, &record.endLevel);
    // Limits the panel's picture to this operator; without it the whole sound would be drawn.
    waveformView->setOperator(op);
    waveform.addItems(waveformItems);
}

GUI_FM::OP::~OP() = default;

// The section ---------------------------------------------------------------------------------

GUI_FM::GUI_FM(EditorContext& context, int slot, int layerIndex)
    : GUI_ComponentGroup(context, 1, "FM", false, layerIndex), context(context), slot(slot),
      diagram(context, slot) {
    cornerMask = sectionCornerMask;
    auto& fm = context.image().fm[size_t(slot)];
    // This section does not derive from OscSection, whose constructor makes the same call, so it
    // has to do it itself.
    describeOscillatorFields(context.image(), context.instanceRecords().midiLearn, slot);
    // The picker's maximum of 10 matches its eleven buttons, counted from 0. The diagram has no
    // field here because it edits the operators itself.
    addControls({
        {.control = &picker,
         .name = "Algorithm",
         .field = fm.algorithm,
         .maximum = 10,
         .page = operatorPage},
        {.control = &oversampling,
         .name = "Oversampling",
         .field = BoundField::onOff(fm.oversampling),
         .maximum = 1,
         .defaultValue = 1,
         .page = operatorPage},
        {.control = &diagram, .name = "FMViewer", .maximum = 0, .page = operatorPage},
    });

    for (int k = 0; k < Kivo::FMPreset::numOperators; ++k) {
        auto& op = fm.operators[size_t(k)];
        auto& row = *(rows[size_t(k)] = std::make_unique<OPOverview>());
        row.setName("ov" + juce::String(k + 1));
        // The index is captured by value, as the loop variable is gone by the time of a click.
        row.onSelect = [this, k] { selectOperator(k); };
        // Refers to the operator in the image, so the row sees the current state each time it
        // paints.
        row.isOperatorEnabled = [&op] { return op.enabled != 0; };
        // The row and its letter each look up their colour by index, so both need it.
        row.operatorIndex = row.enable.operatorIndex = k;
        // Set before the first refresh, so that the dials' first texts already use these forms.
        setTexts(row.ratio, fmRatioText, fmRatioFromText);
        setTexts(row.offset, fmOffsetText, fmOffsetFromText);
        std::vector<Control> rowControls{{.control = &row.enable,
                                          .name = "Enabled",
                                          .field = BoundField::onOff(op.enabled),
                                          .maximum = 1,
                                          .page = operatorPage,
                                          .parent = &row}};
        addDials(rowControls, rowDials, row, op);
        addControls(rowControls);
        // The letter is bound to this field, but the strip and band are painted by the row, which
        // needs a repaint of its own. The reference stays good because the row is held by pointer
        // and the destructor unbinds first.
        watch(BoundField(op.enabled), [&row] { row.repaint(); }, true);

        auto& panel = *(panels[size_t(k)] = std::make_unique<OP>(context, slot, k));
        panel.setName("op" + juce::String(k + 1));
        for (auto* time : {&panel.attack, &panel.decay, &panel.release})
            setTexts(*time, fmStageTimeText, fmStageTimeFromText);
        // Describes a child that is placed in the panel without a field, a range or a caption.
        const auto view = [&](juce::Component* control, const char* name) {
            return Control{.control = control,
                           .name = name,
                           .maximum = 0,
                           .page = operatorPage,
                           .parent = &panel,
                           .captioned = false};
        };
        std::vector<Control> panelControls{view(panel.envelope.get(), "env"),
                                           view(&panel.card, "card"),
                                           view(&panel.background, "bk")};
        addDials(panelControls, panelDials, panel, op);
        panelControls.push_back({.control = &panel.waveform,
                                 .name = "Waveform",
                                 .field = op.waveform,
                                 .maximum = 7,
                                 .page = operatorPage,
                                 .parent = &panel});
        panelControls.push_back(view(panel.waveformView.get(), "wave"));
        panelControls.push_back(view(panel.harmonics.get(), "harmonics"));
        addControls(panelControls);
    }
    // The rows are visible from the start, while the panels are added hidden because they take
    // turns; selectOperator shows one.
    for (int k = 0; k < Kivo::FMPreset::numOperators; ++k) {
        getPage(operatorPage)->addAndMakeVisible(*rows[size_t(k)]);
        getPage(operatorPage)->addChildComponent(*panels[size_t(k)]);
    }
    // Also when a load or an undo refreshes every field at once.
    watch(BoundField(fm.algorithm), [this] { updateFeedback(); }, true);
    refreshControls();
    // Without this no panel would be visible until the first click on a row.
    selectOperator(0);
}

GUI_FM::~GUI_FM() {
    // Before the rows that the watches repaint.
    unbindControls();
}

// Visits every operator instead of remembering the previous one, so it gives the right state from
// any starting point, including the first call. Exactly one panel shows as long as `op` is a valid
// index.
void GUI_FM::selectOperator(int op) {
    selectedOperator = op;
    for (int k = 0; k < Kivo::FMPreset::numOperators; ++k) {
        rows[size_t(k)]->selected = k == op;
        rows[size_t(k)]->repaint();
        panels[size_t(k)]->setVisible(k == op);
    }
}

// Feedback is possible just for certain operators of an algorithm, so the other rows' dials are
// disabled. Their stored values are left alone and apply again when the algorithm allows it.
void GUI_FM::updateFeedback() {
    const int algorithm = context.image().fm[size_t(slot)].algorithm;
    for (int k = 0; k < Kivo::FMPreset::numOperators; ++k)
        rows[size_t(k)]->feedback.setEnabled(fmTakesFeedback(algorithm, k));
}

void GUI_FM::skinChanged() {
    GUI_ComponentGroup::skinChanged();
    // The line colour is a plain member of each picture and not looked up when painting, so it has
    // to be handed over again after a change of skin.
    for (const auto& panel : panels)
        panel->waveformView->lineColour = findColour(Kivo::Colour::text, true);
}

void GUI_FM::resized() {
    // Positions come from the layout files, so moving a control needs no change here.
    layout.setLayout({"constants.json", "osc_fm_panel.json"});
}
