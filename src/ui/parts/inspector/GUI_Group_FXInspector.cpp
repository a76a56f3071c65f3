/*
 * Builds the card for one effect unit of a group's chain: a title strip with a switch and buttons,
 * and the unit's own panel. The constructor creates the panel before it binds the switch and lays
 * out, because both steps depend on whether there is one. Later the panel leads: its changes of
 * kind and size come back through followKind and componentMovedOrResized, and layingOut keeps them
 * from starting work inside a running layout. Presets go through a browser that calls savePreset
 * and loadPreset. Without a unit there is only the stored text as a title.
 */
#include "ui/parts/inspector/GUI_Group_FXInspector.h"

#include "base/text/Text.h"
#include "engine/OS.h"
#include "engine/edits/ChainEdits.h"
#include "engine/edits/PartPresets.h"
#include "framework/caches/FilenameCacheFilter.h"
#include "model/effects/ChainEditing.h"
#include "model/effects/EffectPresetNames.h"
#include "services/Preferences.h"
#include "ui/dialogs/DialogService.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/actions/SaveFlow.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/parts/effects/EffectPanels.h"
#include "ui/parts/effects/GUI_FX_Base.h"
#include "ui/parts/inspector/UnitColours.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/presets/GUI_PresetListboxFrame.h"

namespace {

using OSHelpers::FX::FXId;

constexpr char titleOnlyDocument[] = "routing_fx_title.json";
constexpr int browserHeight = 400;
constexpr char browserHeading[] = "FX Presets";
constexpr char trancegateExtension[] = ".ltp";

// An insert is titled by the type its slot holds at the moment, so the title has to be set again
// when the type changes. Other units have a name fixed by their slot id, and without a unit the
// entry is shown as stored.
juce::String titleFor(const FX_CHAIN_PRESET& chain, std::optional<FXId> unit,
                      const juce::String& entry) {
    if (!unit)
        return entry;
    if (const int slot = OSHelpers::FX::getInsertIndex(*unit); slot >= 0)
        return juce::String(Kivo::toTitleCase(
            OSHelpers::FX::getFXName(chain.inserts[size_t(slot)].properties.type)));
    return OSHelpers::FX::getDisplayName(OSHelpers::FX::getSlotId(*unit));
}

} // namespace

GUI_Group_FXInspector::GUI_Group_FXInspector(EditorContext& context, PageId pageId,
                                             std::optional<FXId> shownUnit,
                                             const juce::String& chainEntry, int groupIndex,
                                             int chainPosition, bool withClose)
    : GUI_InspectorBase(context, {}), page(pageId), unit(shownUnit), entry(chainEntry),
      group(Kivo::fxGroupIndex(groupIndex)), position(chainPosition),
      title("fxLabel", {}, Kivo::Colour::text, Kivo::FontStyle::normal,
            juce::Justification::centredLeft),
      presets("presets", Kivo::Icons::boreal_solid_dice_d6, true, 0.0f),
      close("close", "fx/light_times.svg", true, 0.0f), switchBindings(context) {
    setTitle("effect");
    setDescription("effect");
    setFocusContainerType(FocusContainerType::focusContainer);
    auto& chain = engine().image().fxGroups[size_t(group)].chain;
    const auto slotId = unit ? juce::String(OSHelpers::FX::getSlotId(*unit)) : entry;
    getProperties().set("fxName", slotId);

    close.setTitle("remove effect");
    close.setViewportIgnoreDragFlag(true);
    // onRemove is looked up at the click, so the owner can set it after construction or leave it
    // empty.
    close.onClick = [this] {
        if (onRemove)
            onRemove();
    };
    // setLayout passes this button's visibility to the layout as showClose, so it has to be
    // settled before the first layout.
    if (withClose)
        addAndMakeVisible(close);
    title.setInterceptsMouseClicks(false, false);
    title.getProperties().set("fxName", slotId);
    title.setText(titleFor(chain, unit, entry));
    addAndMakeVisible(title);
    presets.setTitle("fx presets");
    presets.setViewportIgnoreDragFlag(true);
    presets.onClick = [this] { showFXPresetsMenu(presets); };
    // Starts hidden; followPresetButton shows it once there is a panel that wants it.
    disabler.addChildComponent(presets);
    enable.setViewportIgnoreDragFlag(true);
    enable.setTitle("effect on");

    if (!unit) {
        // Nothing to switch or edit: the stored text alone.
        enable.setVisible(false);
        setLayout();
        return;
    }
    // The byte at the start of the unit's record serves as its on/off value, which the disabler
    // watches.
    enabledByte = OSHelpers::FX::getPresetData(chain, *unit);
    if (enabledByte != nullptr)
        disabler.watch(switchBindings, Kivo::BoundField::onOff(*enabledByte));
    panel = createEffectPanel(editor, page, *unit, group, position);
    if (panel != nullptr) {
        panel->setMouseClickGrabsKeyboardFocus(false);
        // Set before the first refresh, so that a change of kind which the panel reports during it
        // already reaches followKind.
        panel->onKindChanged = [this] { followKind(); };
        panel->refreshFromRecord();
        // Paired with the removal in the destructor.
        panel->addComponentListener(this);
        disabler.addAndMakeVisible(*panel);
        // The panel spans the title strip, where the preset button sits over it.
        presets.toFront(false);
    }
    bindSwitch();
    setLayout();
    followPresetButton();
}

GUI_Group_FXInspector::~GUI_Group_FXInspector() {
    // The panel must not report to this card any more while the card's members are being
    // destroyed.
    if (panel != nullptr)
        panel->removeComponentListener(this);
    // The browser goes before the filter because it was built on a reference to it.
    browser.reset();
    filtered.reset();
}

OS& GUI_Group_FXInspector::engine() {
    return editor.getOS();
}

// Units that are not inserts answer chorus. It is only a filler: the preset functions take a type
// for every unit, and the callers needn't tell the cases apart.
Kivo::InsertType GUI_Group_FXInspector::insertType() const {
    const int slot = unit ? OSHelpers::FX::getInsertIndex(*unit) : -1;
    if (slot < 0)
        return Kivo::InsertType::chorus;
    // engine() isn't const, but the value is only read here.
    auto& self = const_cast<GUI_Group_FXInspector&>(*this);
    return self.engine()
        .image()
        .fxGroups[size_t(group)]
        .chain.inserts[size_t(slot)]
        .properties.type;
}

// A panel binds the switch itself. Without one the card binds the button to the on/off byte and
// passes its changes on to the engine.
void GUI_Group_FXInspector::bindSwitch() {
    if (panel != nullptr) {
        panel->bindUnitSwitch(enable);
    } else {
        enable.setClickingTogglesState(true);
        switchBindings.bind(enable, Kivo::BoundField::onOff(*enabledByte));
        switchBindings.watch(Kivo::BoundField::onOff(*enabledByte),
                             [this] { engine().updateFxUnit(group, *unit); });
    }
    // Assigned after the binding and for both branches, so it replaces an onClick that the panel's
    // binding might have set.
    enable.onClick = [this] {
        // A unit that is not in the chain yet comes in at its end.
        if (!OSHelpers::FX::isInChain(engine().image().fxGroups[size_t(group)].chain, *unit))
            OSHelpers::FX::addToChain(engine(), group, *unit, -1);
    };
}

// The title and the preset button are brought up to date on every call. A call that comes from
// within setLayout leaves the layout alone, as the pass would otherwise start another inside
// itself.
void GUI_Group_FXInspector::followKind() {
    // An insert that shows another type takes that type's title and page.
    title.setText(titleFor(engine().image().fxGroups[size_t(group)].chain, unit, entry));
    // Every refresh of everything asks again; only another document costs a layout pass.
    if (!layingOut && chooseDocument() != document)
        setLayout();
    followPresetButton();
}

void GUI_Group_FXInspector::followPresetButton() {
    // The answer belongs to the panel and can differ from type to type, so followKind asks again
    // each time.
    presets.setVisible(panel != nullptr && panel->showsPresetButton());
}

// Names the layout document that fits the present state without loading it, so followKind can
// compare it with the current one. Reading the unit unchecked is fine after the first test, since
// a panel is created only for a card that has a unit.
juce::String GUI_Group_FXInspector::chooseDocument() const {
    if (panel == nullptr)
        return titleOnlyDocument;
    if (OSHelpers::FX::isInsert(*unit)) {
        // A type that a file has left out of range keeps the page it had.
        const auto type = insertType();
        // Returning the current document makes followKind see no difference and skip the layout.
        // On the first pass there is none yet, and the title alone is laid out.
        if (!Kivo::isValid(type))
            return document.isNotEmpty() ? document : juce::String(titleOnlyDocument);
        return getInsertLayoutDocument(type);
    }
    return getEffectLayoutDocument(*unit);
}

void GUI_Group_FXInspector::setLayout() {
    // Resets itself when the function returns. Until then componentMovedOrResized ignores the
    // sizes that the layout gives the panel, and applySize takes over the final one once.
    const juce::ScopedValueSetter<bool> inPass(layingOut, true);
    document = chooseDocument();
    // Has to be set before the documents are loaded, which may depend on it.
    layout.setConstant("showClose", close.isVisible() ? 1 : 0);
    layout.setLayout({"constants.json", "constants_fx.json", document});
    if (panel != nullptr)
        panel->afterLayout();
    applySize();
    // The column comes after applySize, since only then does the card have its new height.
    relayoutColumn();
    repaint();
}

// Takes the card's size from the panel; with no panel, or an empty one, the present size stays.
// The disabler and the close button are placed from the card's own bounds and so must follow
// setSize.
void GUI_Group_FXInspector::applySize() {
    if (panel != nullptr && !panel->getBounds().isEmpty())
        setSize(panel->getWidth(), panel->getHeight());
    disabler.setBounds(getLocalBounds());
    enable.setBounds(GUI_FX_Base::cardInset, GUI_FX_Base::cardInset, switchSide, switchSide);
    close.setBounds(getWidth() - closeFromRight, buttonTop, buttonSide, buttonSide);
}

void GUI_Group_FXInspector::componentMovedOrResized(juce::Component&, bool, bool wasResized) {
    // A mere move of the panel changes nothing here. A resize outside a layout pass, by the panel
    // itself for instance, makes the card follow.
    if (wasResized && !layingOut)
        applySize();
}

void GUI_Group_FXInspector::refreshDisplay() {
    if (panel == nullptr)
        return;
    if (editor.limitsAnimations())
        panel->updateDisplayLimited();
    else
        panel->updateDisplay();
}

void GUI_Group_FXInspector::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(findColour(Kivo::Colour::containerBG, true));
    g.fillRoundedRectangle(bounds, cornerSize);
    const float stripHeight = float(GUI_FX_Base::titleStripHeight);
    // Both sides are held at zero or more, so a card too small for its strip gives an empty inner
    // rectangle and shows only its outer background.
    const float innerHeight =
        bounds.getHeight() > 8.0f ? std::max(0.0f, bounds.getHeight() - stripHeight - 4.0f) : 0.0f;
    const juce::Rectangle<float> inner(
        bounds.getX() + GUI_FX_Base::cardInset, bounds.getY() + stripHeight,
        std::max(0.0f, bounds.getWidth() - 2.0f * GUI_FX_Base::cardInset), innerHeight);
    if (inner.isEmpty())
        return;
    // The clip gives the square fills below the rounded corners, the accent strip included. Saving
    // and restoring the state keeps it from anything painted afterwards.
    g.saveState();
    juce::Path clip;
    clip.addRoundedRectangle(inner, cornerSize);
    g.reduceClipRegion(clip);
    g.setColour(findColour(Kivo::Colour::containerFG, true));
    g.fillRect(inner);
    const int accent = panel != nullptr ? panel->getAccentColourId() : Routing::unitColourId(unit);
    g.setColour(findColour(accent, true));
    g.fillRect(inner.withWidth(float(accentStripWidth)));
    g.restoreState();
}

// The colours are handed to the buttons as values, so a new skin reaches them only when this runs
// again.
void GUI_Group_FXInspector::skinChanged() {
    const auto text = findColour(Kivo::Colour::text, true);
    for (auto* button : {&presets, &close})
        Kivo::setTextEditorColours(*button, text, text, text);
    for (auto* button : {&presets, &close})
        Routing::clearButtonBackgrounds(*button);
    repaint();
}

// Presets --------------------------------------------------------------------------------------

void GUI_Group_FXInspector::showFXPresetsMenu(juce::Button& anchor) {
    if (!unit)
        return;
    // A second click on the button closes the open browser instead of building another.
    if (browser != nullptr && browser->isVisible()) {
        closeBrowser();
        return;
    }
    auto& caches = editor.getContentCaches();
    auto& dialogs = editor.getDialogs();
    // The callbacks below hold a copy of the unit but ask insertType anew at each call, so the
    // filter and the names follow the type that the slot holds then.
    const auto shown = *unit;
    if (shown == FXId::tranceGate) {
        browser = std::make_unique<Kivo::GUI_PresetListboxFrame>(dialogs, *caches.tranceGates,
                                                                 browserHeading, browserHeight);
    } else {
        filtered = std::make_unique<Kivo::FilenameCacheFilter>(
            editor.getFilenameCachePool(), *caches.effects,
            [this, shown](const juce::String& path) {
                return OSHelpers::FX::isPresetOf(shown, insertType(), juce::File(path));
            });
        browser = std::make_unique<Kivo::GUI_PresetListboxFrame>(dialogs, *filtered, browserHeading,
                                                                 browserHeight);
        auto& list = browser->getList();
        // The two conversions belong together: one turns a preset's name into the shown one, the
        // other turns it back. A change to one needs its counterpart in the other.
        list.toDisplayName = [this, shown](const juce::String& name) {
            return OSHelpers::FX::toPresetDisplayName(shown, insertType(), name);
        };
        list.fromDisplayName = [this, shown](const juce::String& name) {
            return OSHelpers::FX::fromPresetDisplayName(shown, insertType(), name);
        };
    }
    browser->onClose = [this] { closeBrowser(); };
    browser->onSave = [this](const juce::String& name) { savePreset(name); };
    browser->onPresetChosen = [this](const juce::File& file) { loadPreset(file); };

    // Opens the browser above the button if that lies in the lower half of the outermost skinned
    // ancestor. The loop doesn't stop at the first match, so the last one found wins. With a root
    // 800 high, a button at 500 opens upwards and one at 300 downwards. Without such an ancestor
    // it opens downwards.
    bool above = false;
    juce::Component* root = &anchor;
    for (auto* level = anchor.getParentComponent(); level != nullptr;
         level = level->getParentComponent())
        if (dynamic_cast<Kivo::SkinnedComponent*>(level) != nullptr)
            root = level;
    if (root != &anchor)
        above = root->getLocalPoint(&anchor, juce::Point<int>()).y > root->getHeight() / 2;
    browser->showNextTo(anchor, above, false);
}

// Both pointers are null as soon as this returns, so a new browser can be opened before the old
// one is gone. The shared pointers are there because callAsync takes a std::function, which needs
// a copyable callable and couldn't hold a unique_ptr.
void GUI_Group_FXInspector::closeBrowser() {
    // The browser may be the caller: it goes once the call has returned, before its list.
    juce::MessageManager::callAsync(
        [doomed = std::shared_ptr<Kivo::GUI_PresetListboxFrame>(browser.release()),
         list = std::shared_ptr<Kivo::FilenameCacheFilter>(filtered.release())]() mutable {
            // Reset by hand because the browser refers to the list and has to go first; the
            // language doesn't fix the order in which a lambda's captures are destroyed.
            doomed.reset();
            list.reset();
        });
}

void GUI_Group_FXInspector::savePreset(const juce::String& typed) {
    auto& os = engine();
    const bool confirm = editor.getPreferences().confirmFileOps;
    // The write callbacks capture the engine, the group and the unit but not this, so they don't
    // depend on the card should they run after it is gone.
    const int index = group;
    const auto shown = *unit;
    if (shown == FXId::tranceGate) {
        Kivo::savePartPreset(editor.getDialogs(), confirm, typed, trancegateExtension,
                             [&os, index](const juce::File& file) {
                                 return Kivo::parts::writeTranceGatePreset(os, index, file);
                             });
        return;
    }
    // The prefix for the unit and its present type is put before the typed name, which comes
    // without it.
    const auto name = OSHelpers::FX::getPresetPrefix(shown, insertType()) + typed;
    Kivo::savePartPreset(editor.getDialogs(), confirm, name,
                         "." + OSHelpers::FX::getPresetExtension(shown),
                         [&os, &caches = editor.getContentCaches(), index,
                          shown](const juce::File& file) -> Kivo::Result<> {
                             auto written = Kivo::parts::saveFXPreset(os, index, shown, file);
                             // Only a successful write rescans the cache, so that the new file can
                             // turn up in the list.
                             if (written)
                                 caches.effects->scan();
                             return written;
                         });
}

// Runs only from the browser, which is opened only for a card with a unit, so the unit is read
// unchecked. A failed load shows its error and returns before any refresh.
void GUI_Group_FXInspector::loadPreset(const juce::File& file) {
    auto& os = engine();
    const auto loaded = *unit == FXId::tranceGate
                            ? Kivo::parts::loadTranceGatePreset(os, group, file)
                            : Kivo::parts::loadFXPreset(os, group, *unit, file);
    if (!loaded) {
        editor.getDialogs().showLocalisedErrorDialog(loaded.error(), "button_ok");
        return;
    }
    // The load has changed the record beneath the controls. Those bound to its bytes are refreshed
    // first, through the range, and then the panel reads the record again for what it derives from
    // it, such as its kind.
    const auto record =
        OSHelpers::FX::getPresetDataAndSize(os.image().fxGroups[size_t(group)].chain, *unit);
    editor.getDirectMemory().refreshRange(record.data(), record.size());
    if (panel != nullptr)
        panel->refreshFromRecord();
}
