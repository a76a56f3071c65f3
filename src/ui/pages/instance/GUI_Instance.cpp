/*
 * Fills the page's cards with controls and keeps them in step with the values behind them. The
 * instance's controls are bound to the editor's records, and a watch on each bound field commits a
 * change. The switches run through a list of `Preference` entries: a click writes, applies and
 * saves the value, while `refresh` reads the values back without setting off a click. The
 * microtuning menu is rebuilt from the resources and the stored tuning, and its ids lead back into
 * the list from `builtInTunings`. A folder watcher reports outside edits from the constructor
 * until the destructor.
 */
#include "ui/pages/instance/GUI_Instance.h"

#include "base/product/Resources.h"
#include "base/text/NaturalOrder.h"
#include "framework/Settings.h"
#include "model/preset/Instance.h"
#include "services/Preferences.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/DialogService.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/FocusOrder.h"
#include "ui/editor/PageFactories.h"

using namespace Kivo;

namespace {

constexpr float cardCorner = 10.0f;
constexpr float switchFontSize = 12.0f;
/// The key that stays at its pitch whatever the microtuning.
constexpr int tuningRootNote = 60;

// Each entry pairs a caption with its own number, so that place and number can differ: in the
// scale types "-" comes second but carries -1, and "Major" comes third but carries 1.
constexpr GUI_DropdownMenu::TokenItem scaleModes[] = {
    {"Off", 0}, {"Ext + Int", 1}, {"Ext", 2}, {"Int", 3}};
constexpr GUI_DropdownMenu::TokenItem scaleRoots[] = {{"C", 0},  {"C#", 1}, {"D", 2},   {"D#", 3},
                                                      {"E", 4},  {"F", 5},  {"F#", 6},  {"G", 7},
                                                      {"G#", 8}, {"A", 9},  {"A#", 10}, {"B", 11}};
constexpr GUI_DropdownMenu::TokenItem scaleTypes[] = {
    {"Custom", 0},   {"-", -1},     {"Major", 1},      {"Minor", 2},  {"Dorian", 3},
    {"Phrygian", 4}, {"Lydian", 5}, {"Mixolydian", 6}, {"Locrian", 7}};

// The slider moves in whole steps. A double-click, or a click with Alt held, brings back
// `fallback`, which therefore has to lie between `low` and `high`.
void setUpNumber(GUI_NumberSlider& slider, double low, double high, double fallback) {
    slider.setRange(low, high, 1.0);
    slider.setDoubleClickReturnValue(true, fallback, juce::ModifierKeys::altModifier);
}

} // namespace

// The order of the result matters: `refreshTuning` numbers the menu items by their position in it,
// and `chooseMicrotuning` looks a choice up by the same position in a list made afresh.
std::vector<GUI_Instance::Tuning> GUI_Instance::builtInTunings() {
    std::vector<Tuning> tunings;
    for (const auto& resource : getResourcesWithExtension(".scl")) {
        const auto fileName = juce::String::fromUTF8(resource.fileName);
        // The ending is cut off in whatever case it is written, so the name is the bare file name.
        // This name is also what the instance's record is compared with.
        tunings.push_back({fileName.upToLastOccurrenceOf(".scl", false, true),
                           juce::StringArray::fromLines(juce::String::fromUTF8(
                               resource.text().data(), int(resource.text().size())))});
    }
    // Both names are lower-cased for the comparison, so that case does not decide the order. The
    // names in the list keep their own spelling.
    std::ranges::sort(tunings, [](const Tuning& a, const Tuning& b) {
        return compareNatural(a.name.toLowerCase().toStdString(),
                              b.name.toLowerCase().toStdString()) < 0;
    });
    return tunings;
}

// The order of the steps counts towards the end: `refresh` walks the switches and
// `assignFocusOrder` takes the page as it stands, so both run after the last control has been
// added.
GUI_Instance::GUI_Instance(EditorContext& owner)
    : GUI_Page("instance"), editor(owner),
      instanceLabel("instanceL", "Instance", Colour::text, FontStyle::instanceHeader1,
                    juce::Justification::centredLeft),
      settingsLabel("settingsL", "Settings", Colour::text, FontStyle::instanceHeader1,
                    juce::Justification::centredLeft),
      instanceCard("instance", Colour::containerFG, cardCorner, 1.0f),
      usabilityCard("usability", Colour::containerFG, cardCorner, 1.0f),
      midiCard("midi", Colour::containerFG, cardCorner, 1.0f),
      systemCard("system", Colour::containerFG, cardCorner, 1.0f),
      bindings(owner, Kivo::BindingSet::Commit::own) {
    auto& records = editor.instanceRecords();
    auto& sound = records.sound;
    auto& prefs = editor.getPreferences();
    auto& settings = editor.getSharedSettings();

    // The instance's own settings, bound to the records that the host stores.
    setUpNumber(tuning, 400, 480, 440);
    setUpNumber(transpose, -3, 3, 0);
    setUpNumber(velocityCurve, -10, 10, 0);
    outputGain.setItems("-6db | 0db | +6db");
    tempoSync.setItems("half | normal | double");
    arpVelocitySource.setItems("first | last");
    arpSync.setItems("hard | soft");
    scale.addTokenItems(scaleModes);
    scaleRoot.addTokenItems(scaleRoots);
    scaleMode.addTokenItems(scaleTypes);

    // Pairs each control with its field in the instance's records. A control added here still has
    // to join the list further down that labels it and puts it on the card.
    const std::pair<juce::Component*, BoundField> bound[] = {
        {&tuning, BoundField(sound.masterTuning)},
        {&transpose, BoundField(sound.transpose)},
        {&velocityCurve, BoundField(sound.velocityCurve)},
        {&outputGain, BoundField(sound.outputGain)},
        {&tempoSync, BoundField(sound.tempoMode)},
        {&arpVelocitySource, BoundField(sound.arpVelocitySource)},
        {&arpSync, BoundField(sound.arpSync)},
        {&scale, BoundField(records.scale.mode)},
        {&scaleRoot, BoundField(records.scale.root)},
        {&scaleMode, BoundField(records.scale.type)},
    };
    for (const auto& [control, field] : bound) {
        bindings.bind(*control, field);
        // The engine takes the new value up at once.
        bindings.watch(field, [this] { editor.commit(); });
    }
    // The arpeggiator's sync lives in two places: the binding keeps it in the instance's record,
    // and this handler copies it to the shared preferences. The remembered mode keeps a repeated
    // report of the same value from saving again: after 0, a first 1 is saved and a second 1
    // returns early.
    lastArpMode = prefs.arpMode;
    arpSync.onValueChange = [this, &prefs] {
        const int mode = int(arpSync.getValue());
        if (mode == lastArpMode)
            return;
        lastArpMode = mode;
        prefs.arpMode = int8_t(mode);
        prefs.save();
    };
    microtuning.onChange = [this] { chooseMicrotuning(microtuning.getSelectedId()); };

    addAndMakeVisible(instanceLabel);
    // The caption is the control's own name, so the names given in the class declaration are also
    // the texts on the card.
    for (auto* control : std::initializer_list<juce::Component*>{
             &tuning, &transpose, &velocityCurve, &outputGain, &tempoSync, &arpVelocitySource,
             &arpSync, &microtuning, &scale, &scaleRoot, &scaleMode}) {
        instanceCard.addLabel(control->getName());
        instanceCard.addAndMakeVisible(*control);
    }
    instanceCard.setFocusContainerType(FocusContainerType::focusContainer);
    addAndMakeVisible(instanceCard);

    // The preferences that every instance shares.
    addAndMakeVisible(settingsLabel);
    for (auto [card, caption] : {std::pair{&usabilityCard, "Usability"},
                                 std::pair{&midiCard, "MIDI"}, std::pair{&systemCard, "System"}}) {
        card->addLabel(caption).fontStyle = FontStyle::instanceHeader2;
        card->setTitle(card->getName());
        card->setDescription(card->getName());
        card->setFocusContainerType(FocusContainerType::focusContainer);
    }
    // Makes the read and write pair for a plain bool. Both functions hold a reference to the
    // field, not a copy, so the field must outlive the switch.
    const auto flag = [](bool& field) {
        return std::pair{std::function<bool()>([&field] { return field; }),
                         std::function<void(bool)>([&field](bool on) { field = on; })};
    };
    // The same for an atomic field, which a `bool&` cannot refer to.
    const auto atomicFlag = [](std::atomic<bool>& field) {
        return std::pair{std::function<bool()>([&field] { return field.load(); }),
                         std::function<void(bool)>([&field](bool on) { field = on; })};
    };
    // Without the last two arguments a switch has nothing to apply and is saved with the
    // preferences; `inSettings` sends the save to the shared settings instead.
    const auto add = [this](GUI_Card& card, const char* name,
                            std::pair<std::function<bool()>, std::function<void(bool)>> access,
                            std::function<void()> apply = {}, bool inSettings = false) {
        Preference preference;
        preference.read = std::move(access.first);
        preference.write = std::move(access.second);
        preference.apply = std::move(apply);
        preference.inSettings = inSettings;
        addPreference(card, name, std::move(preference));
    };

    add(usabilityCard, "Single click preset load", flag(prefs.singleClickPresetLoad), [this] {
        editor.getActionBroadcaster().sendActionMessage("singleClickPresetLoad_changed");
    });
    add(usabilityCard, "Start in retro mode", flag(prefs.startRetro));
    // The field is a number, shown as on for anything above 0. A stored 2 thus reads as on and
    // stays 2 until the switch is used; turning it off writes 0, and on again writes 1.
    add(usabilityCard, "Full Keyboard mode",
        {[&prefs] { return prefs.keyHookMode > 0; },
         [&prefs](bool on) { prefs.keyHookMode = int8_t(on ? 1 : 0); }},
        [this] { editor.setupKeyMappings(); });
    add(usabilityCard, "Unbounded mouse", flag(prefs.unboundedMouse));
    add(usabilityCard, "Accessible keyboard", flag(prefs.accessibleKeyboard),
        [this] { tellEveryComponentItsLookChanged(); });
    add(midiCard, "Midi preset-select", atomicFlag(prefs.midiPresetSelect));
    add(midiCard, "Midi volume/expression", atomicFlag(prefs.midiVolumeExpression));
    // The apply step runs after the write, so `followMidiSwitch` already reads the new value.
    add(midiCard, "Midi cc", atomicFlag(prefs.midiCC), [this] { followMidiSwitch(); });
    add(systemCard, "Confirm file operations", flag(prefs.confirmFileOps));
    add(systemCard, "Split meta-data", flag(prefs.splitMetaData));
    add(systemCard, "Limit animations", flag(settings.limitAnimations), {}, true);
    add(systemCard, "Use hardware acceleration", flag(settings.hardwareAcceleration), {}, true);

    middleC.setRange(2, 4, 1);
    midiCard.addLabel("Middle C Octave");
    midiCard.addAndMakeVisible(middleC);
    // The remembered octave, the preference and the file are all brought up to date before the
    // refresh, so whatever reads the octave during it finds the new one.
    middleC.onValueChange = [this, &prefs] {
        const int octave = int(middleC.getValue());
        if (octave == lastMiddleC)
            return;
        lastMiddleC = prefs.middleCOctave = octave;
        prefs.save();
        // Every page names its notes afresh in the new numbering.
        editor.refreshAll();
    };
    for (auto* card : {&usabilityCard, &midiCard, &systemCard})
        addAndMakeVisible(*card);

    outerFrame.setAccessible(false);
    instanceLabel.setAccessible(false);
    settingsLabel.setAccessible(false);

    chooseTuningFile = [this](std::function<void(const juce::File&)> chosen) {
        // The chooser is kept in a member because the answer comes after this function has
        // returned; a local one would be gone by then. Choosing again replaces the earlier
        // chooser.
        fileChooser = makeFileChooser(*this, "Load Microtuning", "*.scl");
        // The chooser belongs to the page; its answer finds the page only while it lives.
        launchFileChooser(
            *fileChooser,
            juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
            [self = SafePointer<GUI_Instance>(this), chosen](const Kivo::EditorChooser& chooser) {
                // `chosen` may itself hold a bare pointer to the page, as the one from
                // `chooseMicrotuning` does, so it must not run once the page is deleted.
                if (self != nullptr)
                    chosen(chooser.getResult());
            });
    };

    // The preferences lie in the user folder, which need not be the product's data folder.
    if (const auto file = prefs.getFile(); file != juce::File())
        editor.getFolderWatcher().addFolder(file.getParentDirectory());
    editor.getFolderWatcher().addListener(this);
    // The switches get their first state here; until now they show nothing that was read from the
    // preferences.
    refresh();
    assignFocusOrder(*this);
}

GUI_Instance::~GUI_Instance() {
    // The watcher keeps the page as a listener, so the page has to sign off before it goes, or a
    // later file change would call a deleted object.
    editor.getFolderWatcher().removeListener(this);
}

// Preferences -------------------------------------------------------------------------------------

void GUI_Instance::addPreference(GUI_Card& card, const juce::String& name, Preference preference) {
    // The toggle lives on the heap, so the card's link to it stays good when the entry moves into
    // the list and when the list grows.
    preference.toggle = std::make_unique<GUI_iOSToggle>(name, true, switchFontSize);
    preference.toggle->setName(name);
    card.addAndMakeVisible(*preference.toggle);
    auto& added = preferences.emplace_back(std::move(preference));
    // The handler keeps an index and not a reference, because a later `emplace_back` may move the
    // entries. The index is taken after the entry is in: the first switch gets 0. Entries must
    // therefore not be removed or reordered.
    added.toggle->onClick = [this, index = preferences.size() - 1] {
        preferenceClicked(preferences[index]);
    };
}

// A click that leaves the state as last known does nothing, so neither the apply step nor the save
// runs for it. The value is written before the apply step, which may read it back from the
// preferences.
void GUI_Instance::preferenceClicked(Preference& preference) {
    const bool on = preference.toggle->getToggleState();
    if (on == preference.lastKnown)
        return;
    preference.lastKnown = on;
    preference.write(on);
    if (preference.apply)
        preference.apply();
    if (preference.inSettings)
        editor.getSharedSettings().save();
    else
        editor.getPreferences().save();
}

// Compares the exact name given to `addPreference` and returns the first match, or null for an
// unknown name.
GUI_iOSToggle* GUI_Instance::findSwitch(const juce::String& name) {
    for (auto& preference : preferences)
        if (preference.toggle->getName() == name)
            return preference.toggle.get();
    return nullptr;
}

// The two switches are greyed out while "Midi cc" is off, but their stored values stay untouched
// and count again once it is on. The names must match those in the constructor: a mismatch is
// passed over silently, and that switch would stay enabled.
void GUI_Instance::followMidiSwitch() {
    const bool cc = editor.getPreferences().midiCC;
    for (const auto* name : {"Midi preset-select", "Midi volume/expression"})
        if (auto* toggle = findSwitch(name))
            toggle->setEnabled(cc);
}

// Setting the toggles without notification keeps their click handlers from running, so showing a
// value does not save it. `lastKnown` moves along, so the next click is compared with what is
// shown.
void GUI_Instance::refresh() {
    for (auto& preference : preferences) {
        preference.lastKnown = preference.read();
        preference.toggle->setToggleState(preference.lastKnown, juce::dontSendNotification);
    }
    auto& prefs = editor.getPreferences();
    lastMiddleC = prefs.middleCOctave;
    middleC.setValue(lastMiddleC, juce::dontSendNotification);
    // The sync control itself is not set here, as it shows the instance's record; this is just the
    // value that its handler compares with.
    lastArpMode = prefs.arpMode;
    followMidiSwitch();
    refreshTuning();
}

// Starts at the top-level component, so that parts of the editor outside this page hear of the
// change too.
void GUI_Instance::tellEveryComponentItsLookChanged() {
    auto* top = getTopLevelComponent();
    if (top == nullptr)
        return;
    // A component may delete others as it follows its new look.
    std::vector<SafePointer<juce::Component>> all;
    for (auto* component : collectChildComponents(*top))
        all.emplace_back(component);
    for (auto& component : all)
        if (component != nullptr)
            component->sendLookAndFeelChange();
}

// Microtuning -------------------------------------------------------------------------------------

void GUI_Instance::refreshTuning() {
    const auto& stored = editor.instanceRecords().tuning;
    const auto storedName = stored.name.toString();
    const auto tunings = builtInTunings();

    microtuning.clear(juce::dontSendNotification);
    microtuning.addItem("---", noTuningId);
    microtuning.addSeparator();
    // Stays 0, which selects nothing, when the record names a built-in tuning that is not in the
    // list.
    int selected = 0;
    for (size_t i = 0; i < tunings.size(); ++i) {
        // Ids start at 1 because 0 means no selection. The third tuning has i = 2 and id 3, and
        // `chooseMicrotuning` turns 3 back into index 2.
        microtuning.addItem(tunings[i].name, int(i) + 1);
        if (stored.fromUserFile == 0 && tunings[i].name == storedName)
            selected = int(i) + 1;
    }
    microtuning.addSeparator();
    microtuning.addItem(stored.fromUserFile != 0 ? "custom: " + storedName : "custom...",
                        customTuningId);
    // An empty name wins over the user-file mark and selects "---". A user's file that shares its
    // name with a built-in tuning still selects the custom entry.
    if (storedName.isEmpty())
        selected = noTuningId;
    else if (stored.fromUserFile != 0)
        selected = customTuningId;
    // A notification here would run `chooseMicrotuning`, which for the custom entry would open the
    // file chooser again.
    microtuning.setSelectedId(selected, juce::dontSendNotification);
}

void GUI_Instance::setTuning(const juce::String& name, bool fromUserFile,
                             const juce::StringArray& lines) {
    if (editor.setTuningFromScale(name, fromUserFile, lines, tuningRootNote))
        editor.refreshAll();
    else
        editor.getDialogs().showErrorDialog(
            "Microtuning",
            name.quoted() + " holds no scale that can be played. The tuning stays as it was.",
            "OK");
    // Needed after a failure as well: the menu already shows the item just picked, and this puts
    // it back to the tuning that is stored.
    refreshTuning();
}

void GUI_Instance::chooseMicrotuning(int id) {
    // The two special ids are tested first, since they would also pass the `id >= 1` test. Ids of
    // 0 and below do nothing.
    if (id == customTuningId) {
        chooseTuningFile([this](const juce::File& file) {
            juce::StringArray lines;
            // `readLines` returns nothing, so the comma supplies the `true`, and whether the file
            // exists decides. Without an existing file the menu goes back to the stored tuning.
            if (file.existsAsFile() && (file.readLines(lines), true))
                setTuning(file.getFileNameWithoutExtension(), true, lines);
            else
                refreshTuning();
        });
    } else if (id == noTuningId) {
        setTuning({}, false, {});
    } else if (id >= 1) {
        const auto tunings = builtInTunings();
        // With 12 tunings, id 12 picks index 11, and 13 is ignored.
        if (size_t(id) <= tunings.size())
            setTuning(tunings[size_t(id) - 1].name, false, tunings[size_t(id) - 1].lines);
    }
}

// Outside edits -----------------------------------------------------------------------------------

void GUI_Instance::fileChanged(const juce::File& file) {
    // A scale file touches just the menu; the preferences are not loaded again.
    if (file.hasFileExtension("scl")) {
        refreshTuning();
        return;
    }
    if (file.getFileName() != "preferences.json" || !file.existsAsFile())
        return;
    auto& prefs = editor.getPreferences();
    // The watched folders may hold another file of the same name, so the full path has to match.
    if (file != prefs.getFile())
        return;
    // Copied before `load` overwrites them, so that the messages below go out just for a value
    // that differs. If single click goes from false to true and the sort order stays, one message
    // is sent.
    const bool sortByName = prefs.sortByName, singleClick = prefs.singleClickPresetLoad;
    prefs.load();
    refresh();
    if (auto* top = getTopLevelComponent())
        top->repaint();
    auto& news = editor.getActionBroadcaster();
    if (prefs.sortByName != sortByName)
        news.sendActionMessage("sortOrder_changed");
    if (prefs.singleClickPresetLoad != singleClick)
        news.sendActionMessage("singleClickPresetLoad_changed");
}

void GUI_Instance::resized() {
    // The page works out no positions in code; they come from these two layout documents.
    layout.setLayout({"constants.json", "page_instance.json"});
}

// Hands the page out as a `FrontPage`, so the caller needs no knowledge of the class.
std::unique_ptr<FrontPage> makeInstancePage(EditorContext& editor) {
    return std::make_unique<GUI_Instance>(editor);
}
