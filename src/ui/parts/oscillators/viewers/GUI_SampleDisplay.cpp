/*
 * Builds the sample section of one slot around a GUI_OSCViewer, with a sample selector, a waveform
 * menu, direction and variation menus, and import and edit buttons. The constructor hands the
 * controls to the base section with the fields they edit, then watches the slot's name and type.
 * Either change runs refreshControls, which updates the viewer, lays out again if the form has
 * changed, and only then decides what shows and how much room the info strip has. Importing takes
 * one of two paths by type: a file chooser for wavetables, the sample editor for the rest.
 */
#include "ui/parts/oscillators/viewers/GUI_SampleDisplay.h"

#include "engine/OS.h"
#include "samples/import/WavetableImport.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/DialogService.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/menus/OscillatorLooks.h"
#include "ui/editor/roles/LayersPageRole.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/parts/oscillators/browser/GUI_SampleInfoPanel.h"
#include "ui/parts/oscillators/viewers/GUI_SampleViewer.h"
#include "ui/parts/sampleimport/SampleImport.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

constexpr int displayPage = -1;
constexpr const char* variationItems = " random | round-robin | always first | arp-index | vel ";
constexpr const char* directionItems = " fwd | rsv | revs1 | alt ";
// The icon spans 10.625 to 19.375, which leaves 6.625 before the text at 26.
constexpr float iconSize = 8.75f, iconLeft = 10.625f, textLeft = 26.0f;

} // namespace

GUI_SampleDisplay::GUI_SampleEditButton::GUI_SampleEditButton() : Button("edit") {
    setClickingTogglesState(true);
    setTitle("Sample Editor");
}

void GUI_SampleDisplay::GUI_SampleEditButton::paintButton(juce::Graphics& g, bool, bool) {
    g.setColour(findColour(Kivo::Colour::containerBG, true));
    g.fillRect(0, 0, 1, getHeight());
    g.setColour(findColour(Kivo::Colour::text, true));
    // Centres the icon vertically: at a height of 20 the middle is 10 and the icon's top is 5.625.
    const float middle = float(getHeight()) / 2;
    g.fillPath(Kivo::getIconImage(Kivo::Icons::pencil, 0,
                                  {iconLeft, middle - iconSize / 2, iconSize, iconSize}));
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::medium, 8.0f));
    g.drawText(
        "Sample Editor",
        juce::Rectangle<float>(textLeft, 0.0f, float(getWidth()) - textLeft, float(getHeight())),
        juce::Justification::centredLeft, true);
}

GUI_SampleDisplay::GUI_SampleDisplay(EditorContext& context, int slot, int layerIndex)
    : GUI_OscSampleSection(context, 1, "Sample", false, layerIndex), context(context), slot(slot),
      selector(context, slot), importButton(Kivo::Icons::importFile, true, 0.2f),
      viewer(context, slot) {
    cornerMask = 0;
    auto& engine = context.getOS();
    auto& osc = engine.image().oscillators[size_t(slot)];
    auto& name = engine.image().oscillatorNames[size_t(slot)].path;

    importButton.setTitle("import audio files");
    importButton.setTooltip("Create new sample");
    OSHelpers::OSC::buildWaveformMenu(waveformMenu);
    // Inside the lambdas context and slot are reached through this, because the bare names would
    // mean the constructor's parameters, which aren't captured.
    waveformMenu.onChange = [this] {
        const auto value = waveformMenu.getMappedValue();
        // The binder has stored the name by now; the slot needs the waveform's generator too.
        if (value.isNotEmpty())
            this->context.getOS().loadOscillatorSample(this->slot, value);
    };
    variationMenu.addItems(variationItems);
    directionMenu.addItems(directionItems);
    editButton.onClick = [this] { openSampleEditor(selector.getText()); };
    // The type is read at the click, so the button follows a slot whose type has changed since
    // construction.
    importButton.onClick = [this] {
        if (this->context.image().oscillators[size_t(this->slot)].type ==
            Kivo::OscillatorType::wavetable)
            importWavetable();
        else
            openSampleEditor({});
    };

    // The selector and the waveform menu share the name field, so a choice in either one writes
    // the same value. The viewer and the two buttons have no field here.
    addControls({
        {.control = &importButton,
         .name = "import",
         .maximum = 0,
         .page = displayPage,
         .captioned = false},
        {.control = &selector,
         .name = "sample",
         .field = name,
         .maximum = 0,
         .page = displayPage,
         .captioned = false},
        {.control = &waveformMenu,
         .name = "wave",
         .field = name,
         .maximum = 0,
         .page = displayPage,
         .captioned = false},
        {.control = &viewer, .name = "osc", .maximum = 0, .page = displayPage, .captioned = false},
        {.control = &directionMenu,
         .name = "Mode",
         .field = osc.direction,
         .maximum = 2,
         .page = displayPage},
        {.control = &variationMenu,
         .name = "Var",
         .field = osc.variationMode,
         .maximum = 0,
         .page = displayPage},
        {.control = &editButton, .name = "Edit", .maximum = 0, .page = displayPage},
    });
    watch(Kivo::BoundField(name), [this] { refreshControls(); });
    watch(Kivo::BoundField(osc.type), [this] { refreshControls(); });
    // Brings visibility, layout and insets in line with the slot's present state without waiting
    // for a change; it needs the controls added above.
    refreshControls();
}

GUI_SampleDisplay::~GUI_SampleDisplay() {
    // The controls are members of this class and are already destroyed when the base destructor
    // runs, so they are unbound while they still exist.
    unbindControls();
}

void GUI_SampleDisplay::resized() {
    layOut(true);
}

// Form holds all that the choice of layout depends on here. Picking another sample of the same
// kind at the same size gives an equal form and returns early, while a change to the wavetable
// type turns that flag from 0 to 1 and lays out again. A resize passes true and skips the
// comparison.
void GUI_SampleDisplay::layOut(bool always) {
    const auto type = context.image().oscillators[size_t(slot)].type;
    const Form form{.sampleBased = selector.isSampleType(),
                    .wavetable = type == Kivo::OscillatorType::wavetable,
                    .bounds = getLocalBounds()};
    if (!always && laidOut == form)
        return;
    laidOut = form;
    // Both constants are set before the layout is loaded, so that it is worked out with the new
    // values.
    layout.setConstant("sampleBased", form.sampleBased ? 1 : 0);
    layout.setConstant("wavetable", form.wavetable ? 1 : 0);
    layout.setLayout({"constants.json", "osc_sample_display.json"});
}

void GUI_SampleDisplay::refreshControls() {
    GUI_OscSampleSection::refreshControls();
    // The viewer watches the type as well; calling it here means the steps below don't depend on
    // which watch runs first.
    viewer.setOscMode();
    layOut(false);
    directionMenu.setVisible(selector.isSampleType());
    variationMenu.setVisible(selector.hasVariants());
    const bool user = selector.isUserSample();
    editButton.setVisible(user);
    // This makes the sample view if there is none yet, even for a slot of another type; adopt
    // leaves it hidden in that case.
    auto& view = viewer.getSampleView();
    // The tabs name the set's roots in the numbering that the preferences give now.
    view.refreshPickers();
    auto& info = view.getInfo();
    // Reads the visibility set just above, and the variation menu wins when both show. If its
    // right edge is at 60 the strip starts 60 in; with neither menu the inset is 0. The positions
    // are current because layOut has already run.
    const auto* left = variationMenu.isVisible()   ? &variationMenu
                       : directionMenu.isVisible() ? &directionMenu
                                                   : nullptr;
    info.setLeftInset(left != nullptr ? left->getRight() : 0);
    // A hidden button keeps its width, so the test on user is what frees the space.
    info.setRightInset(user ? editButton.getWidth() : 0);
}

void GUI_SampleDisplay::skinChanged() {
    GUI_OscSampleSection::skinChanged();
    viewer.setBackgroundColourId(Kivo::Colour::display);
    importButton.setInset(-3.0f);
    const auto text = findColour(Kivo::Colour::text, true);
    const auto foreground = findColour(Kivo::Colour::containerFG, true).withMultipliedAlpha(0.8f);
    using P = Kivo::PathButton;
    // The four icon states get one colour, and the four background states another, so hovering or
    // toggling doesn't change the button's colours.
    for (const int id :
         {P::iconOffColourId, P::iconOffOverColourId, P::iconOnColourId, P::iconOnOverColourId})
        importButton.setColour(id, text);
    for (const int id : {P::backgroundOffColourId, P::backgroundOffOverColourId,
                         P::backgroundOnColourId, P::backgroundOnOverColourId})
        importButton.setColour(id, foreground);
}

// The page is looked up among the parents at the time of the call; where this display isn't inside
// a layers page, nothing happens.
void GUI_SampleDisplay::openSampleEditor(const juce::String& name) {
    if (auto* page = findParentComponentOfClass<LayersPageRole>())
        page->showSampleEditor(slot, name);
}

void GUI_SampleDisplay::importWavetable() {
    // The chooser is a member because the dialog is still open after this function returns.
    chooser = makeFileChooser(*this, "Import Wavetable", "*.wav");
    // The display may be deleted while the dialog is open; the safe pointer then turns null and
    // the callback does nothing.
    juce::Component::SafePointer<GUI_SampleDisplay> self(this);
    Kivo::launchFileChooser(
        *chooser, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [self](const Kivo::EditorChooser& chosen) {
            // Cancelling yields an empty File, which is filtered out here.
            if (self != nullptr && chosen.getResult() != juce::File())
                self->importChosen(chosen.getResult());
        });
}

void GUI_SampleDisplay::importChosen(const juce::File& file) {
    // Stops a path that names a folder or a file that no longer exists before any import work
    // starts.
    if (!file.existsAsFile())
        return;
    auto& engine = context.getOS();
    SampleEditorEngine set([&engine](int note) { return engine.getNoteName(note); });
    const auto imported = OSHelpers::Samples::importWavetable(set, file);
    // On failure the importer's message is shown and the function returns before playImportedSet,
    // the only call here that is given the slot.
    if (!imported) {
        context.getDialogs().showDialog("Import Wavetable", imported.error(), "OK");
        return;
    }
    // As a dropped file plays: the held keys sound again and the load's notices show.
    OSHelpers::Samples::playImportedSet(context, slot, *imported);
}
