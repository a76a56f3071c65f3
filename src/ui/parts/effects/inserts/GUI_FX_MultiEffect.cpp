/*
 * Shows one insert slot of an effect chain as a page of controls and displays that matches the
 * type in the slot's record. A change of type leads through `followType` to `refreshFromRecord`,
 * which builds the page on first use, shows it alone, resizes the slot and has the engine update
 * the group. Built pages stay in `pages`, indexed by type, so going back to one only shows it
 * again. `shares` asks the engine for display data just for the type on screen, and
 * `updateDisplay` runs that page's `tick`. An invalid type shows no page and gives the slot no
 * height.
 */
#include "ui/parts/effects/inserts/GUI_FX_MultiEffect.h"
#include "engine/OS.h"

#include "dsp/core/taps/SpectrumFifo.h"
#include "engine/effects/FXGroupEffects.h"
#include "services/DisplayTexts.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/effects/GUI_Bandsplitter.h"
#include "ui/parts/effects/ValueTexts.h"
#include "ui/parts/effects/inserts/InsertControls.h"
#include "ui/parts/effects/visualizers/InsertPictures.h"
#include "ui/widgets/buttons/GUI_EffectButtons.h"
#include "ui/widgets/buttons/GUI_PowerButton.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/labels/GUI_Filler.h"
#include "ui/widgets/labels/GUI_Label.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/scopes/GUI_Spectrogram.h"
#include "ui/widgets/scopes/GUI_Spectrum.h"
#include "ui/widgets/scopes/GUI_TriggeredScope.h"
#include "ui/widgets/scopes/GUI_VectorScope.h"
#include "ui/widgets/selectors/GUI_FXSlider.h"
#include "ui/widgets/selectors/GUI_RadioSelector.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"
#include "ui/widgets/visuals/GUI_Histogram.h"

#include <vector>

using Kivo::InsertType;

namespace {

using Kivo::inserts::ControlKind;
using Kivo::inserts::InsertControl;

// How wide the catch around a slider's detent value is, as handed to `setDefaultValue`.
constexpr double detentWidth = 0.15;
constexpr float histogramFillAlpha = 0.3f, histogramLineAlpha = 1.0f;
/// The analyzer reads a frame of its spectrum this often, in samples, whatever the rate.
constexpr int spectrumHop = 735;
constexpr juce::uint32 analyzerBackground = 0xFF1C1045;
constexpr float toolCardCorner = 3.0f;
constexpr int leftCorners = 9, rightCorners = 6;

// Types not listed get a picture, so a new type needs an entry here only if it should have none.
// The listed ones must include those that set their own `tick` in `buildExtras`, because a page
// holds just one.
bool hasPicture(InsertType type) {
    using enum InsertType;
    switch (type) {
    case analogChorus:
    case analogEnsemble1:
    case analogEnsemble2:
    case analogFlanger:
    case analogPhaser2:
    case tool:
    case puncher:
    case analyzer:
    case gate:
    case compressor:
    case limiter:
    case analogCompressor:
        return false;
    default:
        return true;
    }
}

// These four types must also be refused by `hasPicture`; otherwise the histograms' tick would
// replace the picture's.
bool hasHistograms(InsertType type) {
    using enum InsertType;
    return type == gate || type == compressor || type == limiter || type == analogCompressor;
}

// Splits at the bars and trims each entry, so "Low | High" gives "Low" and "High".
juce::StringArray itemsOf(const char* items) {
    juce::StringArray list;
    list.addTokens(items, "|", "");
    list.trim();
    return list;
}

} // namespace

/// One type's page: its controls, the decorations that its document places, and its displays.
struct InsertPage : juce::Component {
    explicit InsertPage(const juce::String& name) : Component(name) {
        // Clicks between the controls fall through the page, while its children still receive
        // theirs.
        setInterceptsMouseClicks(false, true);
    }

    template <class Part, class... Args>
    Part& make(Args&&... args) {
        // The page owns the part through a pointer, so the returned reference stays valid while
        // the vector grows. Callbacks may hold it as long as the page lives.
        parts.push_back(std::make_unique<Part>(std::forward<Args>(args)...));
        return static_cast<Part&>(*parts.back());
    }

    // Looks at direct children only, ignores case and returns the first match. Callers must expect
    // null.
    juce::Component* find(const juce::String& name) const {
        for (auto* child : getChildren())
            if (child->getName().equalsIgnoreCase(name))
                return child;
        return nullptr;
    }

    // Declared before `tick`, and so destroyed after it: the callback and the references it
    // captured go first.
    std::vector<std::unique_ptr<juce::Component>> parts;
    /// Runs on every display tick while the slot is on and this page shows.
    std::function<void()> tick;
};

// Binds the slot to its record and engine insert by the index taken from the unit's id. The
// position in the chain is a separate number, clamped here once because it later indexes the
// chain's bands and level meters without another check.
GUI_FX_MultiEffect::GUI_FX_MultiEffect(EditorContext& editorContext, PageId page, FXId unit,
                                       int group, int position)
    : GUI_FX_Base(editorContext, page, unit, group, OSHelpers::FX::getSlotId(unit),
                  Kivo::Colour::fx1),
      record(chain().inserts[size_t(OSHelpers::FX::getInsertIndex(unit))]),
      engine(groupEngine().insert(OSHelpers::FX::getInsertIndex(unit))),
      slot(OSHelpers::FX::getInsertIndex(unit)),
      chainPosition(std::clamp(position, 0, FX_CHAIN_PROP::maxLength - 1)) {
    setInterceptsMouseClicks(false, true);
    // Noted before the first refresh, so that opening the editor on a valid type builds its page
    // without making the engine update the group.
    if (Kivo::isValid(record.properties.type))
        lastApplied = record.properties.type;
    refreshFromRecord();
    // Also after a load, which may bring another type.
    watch(Kivo::BoundField(record.properties.type), [this] { followType(); }, true);
}

GUI_FX_MultiEffect::~GUI_FX_MultiEffect() {
    // Withdraws the slot's requests, so the engine does not go on feeding displays that no longer
    // exist.
    for (auto& share : shares)
        share.want(false);
}

// The record may hold a number that is no type. Code that indexes `pages` by the record's type
// goes through this check first.
std::optional<InsertType> GUI_FX_MultiEffect::getShownType() const {
    const auto type = record.properties.type;
    return Kivo::isValid(type) ? std::optional(type) : std::nullopt;
}

// Null both for an invalid type and for one whose page has not been built yet.
juce::Component* GUI_FX_MultiEffect::getPage(InsertType type) const {
    return Kivo::isValid(type) ? pages[size_t(type)].get() : nullptr;
}

juce::Component* GUI_FX_MultiEffect::findOnPage(const juce::String& name) const {
    const auto type = getShownType();
    return type && pages[size_t(*type)] ? pages[size_t(*type)]->find(name) : nullptr;
}

int GUI_FX_MultiEffect::getNumBuiltPages() const {
    return int(
        std::count_if(pages.begin(), pages.end(), [](const auto& p) { return p != nullptr; }));
}

void GUI_FX_MultiEffect::followType() {
    refreshFromRecord();
    // Called last, so that the listener already finds the new page and the slot's size.
    if (onKindChanged)
        onKindChanged();
}

// Has the engine update all inserts of the group. It runs after a change of type and after a
// change in a menu whose row is marked `reapplies`.
void GUI_FX_MultiEffect::reapply() {
    const int engineGroup = Kivo::fxGroupIndex(getGroup());
    os().updateGroupInserts(engineGroup);
}

void GUI_FX_MultiEffect::refreshFromRecord() {
    const auto shown = getShownType();
    // Pages are built only when their type is first shown, which spares the controls of types that
    // are never chosen.
    if (shown && pages[size_t(*shown)] == nullptr)
        buildPage(*shown);
    for (size_t type = 0; type < pages.size(); ++type)
        if (auto& page = pages[type]) {
            const bool current = shown && size_t(*shown) == type;
            page->setVisible(current);
            // A page just built has no bounds until it is laid out. The slot then keeps its former
            // size, and `afterLayout` sets the right one.
            if (current && !page->getBounds().isEmpty())
                setSize(page->getWidth(), page->getHeight());
        }
    if (!shown)
        setSize(getWidth(), 0);

    // This method can run without a change of type, so the engine is bothered only when the type
    // differs from the last one applied. The new type is stored first, so a nested call would find
    // nothing left to do.
    if (shown != lastApplied) {
        lastApplied = shown;
        reapply();
        // The slot's own visibility has not changed here, so this is called by hand to move the
        // request for display data from the old type to the new one.
        componentVisibilityChanged();
        updateDisplay();
    }
}

// Takes over the size that the layout gave to the shown page, which `refreshFromRecord` could not
// know for a new page.
void GUI_FX_MultiEffect::afterLayout() {
    if (const auto shown = getShownType(); shown && pages[size_t(*shown)])
        setSize(pages[size_t(*shown)]->getWidth(), pages[size_t(*shown)]->getHeight());
}

// An empty slot has no preset button either.
bool GUI_FX_MultiEffect::showsPresetButton() const {
    const auto shown = getShownType();
    return shown && *shown != InsertType::tool && *shown != InsertType::puncher;
}

// Goes through all types, so at most one share is wanted and the one of the former type is
// released. While the slot or one of its parents is hidden, none is wanted.
void GUI_FX_MultiEffect::componentVisibilityChanged() {
    const bool showing = isShowing();
    const auto shown = getShownType();
    for (size_t type = 0; type < shares.size(); ++type) {
        const bool wanted = showing && shown && size_t(*shown) == type;
        // Shares are made on first need. One that could not be made stays unset and is tried again
        // at the next call, so `want` also runs on unset shares.
        if (wanted && !shares[type].isSet())
            shares[type] = makeShare(InsertType(type));
        shares[type].want(wanted);
    }
}

// Pairs a switch in the engine's meters with its values for wanted and not wanted. The result is
// empty for types without such a switch and when the meters offer none for this unit.
DisplayShare GUI_FX_MultiEffect::makeShare(InsertType type) {
    using enum InsertType;
    if (type == stereoWidener) {
        if (auto* taps = groupEngine().meters.tapsOf(getUnit()))
            return {taps->mode, FXUnitTaps::Mode::outputOnly, FXUnitTaps::Mode::off};
    } else if (hasHistograms(type)) {
        if (auto* enabled = groupEngine().meters.dynamicsTapsOf(getUnit(), type).enabled)
            return {*enabled, true, false};
    } else if (type == analyzer) {
        if (auto* listening = groupEngine().meters.analyzerTapsOf(getUnit()).listening)
            return {*listening, true, false};
    }
    return {};
}

void GUI_FX_MultiEffect::updateDisplay() {
    // A slot that is switched off keeps its last picture, since no tick runs.
    if (record.properties.enabled == 0)
        return;
    if (const auto shown = getShownType())
        if (auto& page = pages[size_t(*shown)]; page && page->tick)
            page->tick();
}

InsertPage& GUI_FX_MultiEffect::buildPage(InsertType type) {
    // Stored in `pages` before it is filled; it stays hidden until `refreshFromRecord` shows it.
    auto& page = *(pages[size_t(type)] = std::make_unique<InsertPage>(Kivo::infoOf(type).id));
    addChildComponent(page);
    // Controls and decorations added from here on go to the page. The content must be set back to
    // the slot afterwards, or later additions would land on this page.
    setContent(page);
    buildControls(page, type);
    buildExtras(page, type);
    setContent(*this);
    // Comes after `buildExtras`, because the colouring finds the analyzer's views by name.
    if (type == InsertType::analyzer)
        colourAnalyzer(page);
    return page;
}

void GUI_FX_MultiEffect::buildControls(InsertPage& page, InsertType type) {
    // The band belongs to the place in the chain, not to the insert's record, so the split
    // controls built below edit the chain's properties.
    auto& band = chain().properties.positions[size_t(chainPosition)];
    const auto controls = Kivo::inserts::getInsertControls(type, record, band);

    for (const auto& spec : controls.controls) {
        // A copy of the row, because the specs are constant and the control's pointer still has to
        // be filled in.
        auto control = spec.row;
        const auto& caption = spec.row.name;
        switch (spec.kind) {
        case ControlKind::dial:
        case ControlKind::bipolar:
        case ControlKind::pan: {
            auto& dial = page.make<Kivo::GUI_Dial>();
            if (spec.kind == ControlKind::pan) {
                // Text conversion is replaced in both directions, so a pan text that is typed in
                // is read in the form in which it is shown.
                dial.textFromValueFunction = [](double v) { return Kivo::getPanText(v); };
                dial.valueFromTextFunction = [](const juce::String& t) {
                    return Kivo::getPanValueFromText(t);
                };
            }
            control.control = &dial;
            break;
        }
        case ControlKind::toggle:
            control.control = &page.make<Kivo::GUI_FXHeader_ToggleButton>(caption, juce::String());
            break;
        case ControlKind::power: {
            auto& power = page.make<Kivo::GUI_PowerButton>(juce::String(), false, false);
            power.setClickingTogglesState(true);
            control.control = &power;
            break;
        }
        case ControlKind::radio:
            control.control = &page.make<Kivo::GUI_RadioSelector>(caption, itemsOf(spec.items),
                                                                  true, spec.row.maximum);
            break;
        case ControlKind::menu: {
            auto& menu = page.make<Kivo::GUI_DropdownMenu>(caption);
            addDropdown(menu, caption, spec.items, 1);
            bind(menu, spec.row.field);
            // A menu that changes more than a plain value asks for an update of the whole group.
            if (spec.row.reapplies)
                watch(spec.row.field, [this] { reapply(); });
            // The menu has been added and bound already; going on would pass a row without a
            // control to `addControls`.
            continue;
        }
        case ControlKind::slider:
            control.control = &page.make<Kivo::GUI_FXSlider>(caption);
            break;
        case ControlKind::boost:
            control.control = &page.make<Kivo::GUI_FXTool_BoostButton>(caption, juce::String());
            break;
        }
        addControls({control});
        // Only sliders whose spec names a detent get one. The same value serves as the catch and
        // as the target of a double click.
        if (auto* slider = dynamic_cast<Kivo::SliderEx*>(control.control); slider && spec.detent) {
            slider->setDefaultValue(*spec.detent, detentWidth);
            slider->setDoubleClickReturnValue(true, *spec.detent);
        }
        // A power button never carries text. Other buttons keep the text they have unless the spec
        // gives one.
        if (auto* button = dynamic_cast<juce::Button*>(control.control)) {
            if (spec.kind == ControlKind::power)
                button->setButtonText({});
            else if (spec.text != nullptr)
                button->setButtonText(spec.text);
        }
    }

    // The toggle and the bar work on the same band record, the toggle on its `split` field.
    if (controls.hasBandSplit) {
        auto& split = page.make<Kivo::GUI_FXHeader_ToggleButton>("split", "SPLIT");
        split.setClickingTogglesState(true);
        getContent().addAndMakeVisible(split);
        bind(split, Kivo::BoundField::onOff(band.split));
        auto& bar = page.make<GUI_Bandsplitter>(context, band);
        bar.setName("bandsplitter");
        addDecoration(bar);
    }
}

void GUI_FX_MultiEffect::buildExtras(InsertPage& page, InsertType type) {
    using enum InsertType;
    // Handed to the pictures as the source of what they draw; the histograms and the analyzer read
    // the group's meters instead.
    auto* effect = engine.member(type);

    if (hasPicture(type)) {
        auto& meters = groupEngine().meters;
        auto made =
            Kivo::makeInsertPicture(type, effect, &meters.chainLevels[size_t(chainPosition)],
                                    meters.tapsOf(getUnit()), meters.motionTapsOf(getUnit(), type));
        // A type without a picture of its own gets the plain visualization. Its tick is empty,
        // which `updateDisplay` checks before calling.
        if (made.picture == nullptr)
            made = {std::make_unique<Kivo::GUI_FX_Visualization>(effect), {}};
        addVisualizer(*made.picture);
        page.tick = std::move(made.tick);
        // Ownership moves last, because `addVisualizer` above still needs the pointer that this
        // line empties.
        page.parts.push_back(std::move(made.picture));
    }
    if (type == stereoWidener || type == rotary) {
        auto& back = page.make<Kivo::GUI_Filler>("visBack", Kivo::Colour::display,
                                                 Kivo::Corner::fxVis, 15, 1.0f);
        addDecoration(back);
        // The backing is added after the picture, so without this it would cover it.
        back.toBack();
    }

    if (hasHistograms(type)) {
        const auto taps = groupEngine().meters.dynamicsTapsOf(getUnit(), type);
        auto& fill = page.make<Kivo::GUI_Histogram>();
        auto& line = page.make<Kivo::GUI_Histogram>();
        fill.setName("vis1");
        line.setName("vis2");
        const float pad = type == gate ? 0.0f : 1.0f;
        // The level fills the history; the gain is the line over it.
        fill.setSource(taps.level, true, getAccentColourId(), histogramFillAlpha, 0.0f);
        line.setSource(taps.gain, false, getAccentColourId(), histogramLineAlpha, pad);
        addDecoration(fill);
        addDecoration(line);
        // The references stay valid because both histograms belong to the page that holds this
        // callback.
        page.tick = [&fill, &line] {
            fill.refresh();
            line.refresh();
        };
    }

    // Greys out the controls that the mode does not use: automatic leaves Tracking, Sensitivity
    // and Depth enabled, lfo leaves Depth and Speed, and pedal leaves none of the four.
    if (type == wahWah) {
        auto& s = record.wahWah;
        watch(
            s.mode,
            [&page, &s] {
                const auto mode = getWahMode(s.mode);
                const auto enable = [&page](const char* name, bool on) {
                    if (auto* control = page.find(name))
                        control->setEnabled(on);
                };
                enable("Tracking", mode == WahMode::automatic);
                enable("Sensitivity", mode == WahMode::automatic);
                enable("Depth", mode != WahMode::pedal);
                enable("Speed", mode == WahMode::lfo);
            },
            true);
    }

    if (type == tool) {
        for (auto [name, mask] : {std::pair{"bk1", leftCorners}, std::pair{"bk2", rightCorners}}) {
            auto& card =
                page.make<Kivo::GUI_Card>(name, Kivo::Colour::containerFG, toolCardCorner, 1.0f);
            card.setRoundedCorners(mask);
            addDecoration(card);
            // The controls were added earlier, so the cards have to be sent behind them.
            card.toBack();
        }
        struct Caption {
            const char* name;
            const char* text;
            juce::Justification placing;
        };
        // The names identify the labels on the page. "dBL" starts empty because the watch below
        // writes the gain into it.
        for (const auto& caption : {Caption{"GainL", "Gain", juce::Justification::centredLeft},
                                    Caption{"dBL", "", juce::Justification::centredRight},
                                    Caption{"PanL", "Pan", juce::Justification::centredLeft},
                                    Caption{"LL", "L", juce::Justification::centredRight},
                                    Caption{"RL", "R", juce::Justification::centredLeft}})
            addDecoration(page.make<Kivo::GUI_Label>(caption.name, caption.text, Kivo::Colour::text,
                                                     Kivo::FontStyle::fxText, caption.placing));
        auto& gain = record.tool.gain;
        watch(
            gain,
            [&page, &gain] {
                // Looked up by name at each change; if the page had no such label, the readout
                // would simply be skipped.
                if (auto* readout = dynamic_cast<Kivo::GUI_Label*>(page.find("dBL")))
                    readout->setText(getToolGainText(gain));
            },
            true);
    }

    // Only a card and a caption are added: this type has neither a picture nor a tick.
    if (type == puncher) {
        auto& card =
            page.make<Kivo::GUI_Card>("bk1", Kivo::Colour::containerFG, toolCardCorner, 1.0f);
        card.setRoundedCorners(leftCorners);
        addDecoration(card);
        card.toBack();
        addDecoration(page.make<Kivo::GUI_Label>("IntensityL", "Intensity", Kivo::Colour::text,
                                                 Kivo::FontStyle::fxText,
                                                 juce::Justification::centredLeft));
    }

    if (type == analyzer) {
        const auto taps = groupEngine().meters.analyzerTapsOf(getUnit());
        auto& scope = page.make<Kivo::GUI_TriggeredScope>();
        auto& spectrum = page.make<Kivo::GUI_Spectrum>();
        auto& spectrogram = page.make<Kivo::GUI_Spectrogram>(Kivo::Colour::display);
        auto& vector = page.make<Kivo::GUI_VectorScope>();
        spectrum.setDisplayMode(1);
        const std::pair<Kivo::GUI_AudioVisualization*, const char*> named[] = {
            {&scope, "scope"},
            {&spectrum, "spectrum"},
            {&spectrogram, "spectrogram"},
            {&vector, "vector"}};
        // All four views get the same background and sample rate here. Their drawing colours
        // depend on the skin and are set by `colourAnalyzer`, which finds the views by these
        // names.
        for (auto [view, name] : named) {
            view->setColour(Kivo::GUI_AudioVisualization::backgroundColourId,
                            juce::Colour(analyzerBackground));
            view->setSampleRate(Kivo::referenceRate);
            view->setName(name);
            addDecoration(*view);
        }
        // The one check of `listening` stands for the whole set of taps: the callback uses the
        // other pointers without testing them. The taps are captured by value, as the local copy
        // ends with this method.
        if (taps.listening != nullptr)
            page.tick = [taps, &scope, &spectrum, &spectrogram, &vector] {
                scope.update(*taps.scope);
                vector.update(*taps.vector);
                std::array<float, Kivo::SpectrumFifo::numBins> frame{};
                // Reads until no frame is left, since several may have gathered since the last
                // tick. The spectrogram gets a column for each, while the spectrum ends up showing
                // the newest.
                while (taps.spectrum->readSpectrum(frame, spectrumHop)) {
                    spectrum.setMagnitudes(frame);
                    spectrogram.addColumn(frame);
                }
            };
    }
}

// Gives the views colours looked up from the current skin, so it must run again after each change
// of skin, not only when the page is built.
void GUI_FX_MultiEffect::colourAnalyzer(InsertPage& page) {
    using Views = Kivo::GUI_AudioVisualization;
    const auto text = findColour(Kivo::Colour::text, true);
    for (const auto* name : {"scope", "spectrum", "spectrogram", "vector"})
        if (auto* view = dynamic_cast<Views*>(page.find(name))) {
            view->setDisplayRange(0, 0.0f);
            view->setColour(Views::drawColour1Id, findColour(Kivo::Colour::scopeFill, true));
            view->setColour(Views::drawColour2Id, findColour(Kivo::Colour::scopeLine, true));
        }
    // Must follow the loop, which has just given the spectrum the common fill colour. Its line
    // takes 0.3 of the text colour's alpha, and 0.3 of that, or 0.09, when disabled.
    if (auto* spectrum = dynamic_cast<Views*>(page.find("spectrum"))) {
        const auto line = text.withMultipliedAlpha(0.3f);
        spectrum->setColour(Views::drawColour1Id, line);
        spectrum->setColour(Views::drawColour1Id + Views::disabledOffset,
                            line.withMultipliedAlpha(0.3f));
    }
}

void GUI_FX_MultiEffect::skinChanged() {
    GUI_FX_Base::skinChanged();
    makeComboBoxTransparent();
    // The analyzer's page may not have been built yet. The histograms need nothing here, as they
    // were given a colour id instead of a colour.
    if (auto& page = pages[size_t(InsertType::analyzer)])
        colourAnalyzer(*page);
}
