/*
 * Builds the header's controls and keeps them in step with the engine and the editor, leaving
 * bindings and preset actions to the derived class. State arrives in three ways: `timerStep` polls
 * output peaks and load progress, a watch on the current page's record marks the page buttons, and
 * the remaining updates run when another part calls them. Clicks go out to the editor as page
 * changes, undo, redo or the back side. The constructor also switches on the engine's metering and
 * registers the avatar with the folder watcher, and the destructor undoes both.
 */
#include "ui/pages/header/GUI_HeaderBase.h"
#include "engine/OS.h"

#include "base/files/Paths.h"
#include "base/product/Product.h"
#include "engine/AsyncPresetIO.h"
#include "model/tables/PresetCategories.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/FocusOrder.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

using Kivo::Corner;
namespace Colour = Kivo::Colour;

constexpr int groupCornerMask = 15;
constexpr float groupAlpha = 1.0f;
constexpr float unavailableAlpha = 0.5f;
constexpr float highlightBrightness = 0.4f;
constexpr float randomIconInset = 0.066f, menuIconInset = 0.2f;
constexpr double outputDefault = 64.0, outputDetentWidth = 0.15;
constexpr int progressFadeMs = 100;

juce::StringArray categoryItems() {
    juce::StringArray items;
    // The length is passed along because a category's characters need not end in a null.
    for (const auto category : Kivo::presetCategories)
        items.add(juce::String(category.data(), category.size()));
    return items;
}

} // namespace

// `preset` is taken from `engine`, and members are initialised in the order of their declaration,
// so `engine` has to be declared before `preset` in the class.
GUI_HeaderBase::GUI_HeaderBase(EditorContext& context)
    : SkinnedComponent("hdr"), presetGroup("presetGrp", Colour::groupBackground,
                                           Corner::headerGroups, groupCornerMask, groupAlpha),
      category(categoryItems()), name("name"),
      previous("prev", Kivo::Icons::boreal_solid_caret_left, true, 0.0f),
      next("next", Kivo::Icons::boreal_solid_caret_right, true, 0.0f),
      random("random", Kivo::Icons::random, true, randomIconInset),
      menu("menu", Kivo::Icons::boreal_light_ellipsis_v, true, menuIconInset),
      undoGroup("undoGrp", Colour::groupBackground, Corner::headerGroups, groupCornerMask,
                groupAlpha),
      undoButton("undo", "undo", ""), redoButton("redo", "redo", ""),
      retroGroup("retGrp", Colour::groupBackground, Corner::headerGroups, groupCornerMask,
                 groupAlpha),
      mainPagesGroup("modGrp", Colour::groupBackground, Corner::headerGroups, groupCornerMask,
                     groupAlpha),
      pageButtons{{
          {{"retro", "main-menu/retro", "RETRO"}, PageId::retro},
          {{"librarian", "main-menu/librarian", "LIB"}, PageId::librarian},
          {{"routing", "main-menu/routing", "ROU"}, PageId::routing},
          {{"modulation", "main-menu/modulation", "MOD"}, PageId::modulation},
          {{"layers", "main-menu/layers", "LAY"}, PageId::layers},
          {{"arp", "main-menu/arp", "ARP"}, PageId::arpeggiator},
          {{"settings", "main-menu/settings", "SYS"}, PageId::instance},
      }},
      avatar(context), editor(context), engine(context.getOS()), preset(engine.image()),
      watches(context) {
    setTitle("header");
    setDescription("header");
    setFocusContainerType(FocusContainerType::focusContainer);

    logo.setName("logo");
    logo.setAccessible(false);
    logo.onClick = [this] { editor.showBackSide(); };
    logo.setTooltip(juce::String("Version ") + Kivo::Product::version);
    addAndMakeVisible(logo);

    expansionIcon.setName("expicon");
    expansionIcon.setAccessible(false);
    category.setName("cat");
    category.setTitle("category");
    name.setTitle("preset name");
    name.setFontFollowsHeight(false);
    name.setPassClicks();
    name.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    like.setName("like");
    like.setTitle("like");
    like.setTooltip("Like");
    menu.setTitle("preset menu");
    menu.setInset(1.0f);
    previous.setTitle("previous preset");
    previous.setTooltip("Previous preset");
    next.setTitle("next preset");
    next.setTooltip("Next preset");
    random.setTitle("random preset");
    random.setTooltip("Load random preset");
    for (auto* child : std::initializer_list<juce::Component*>{
             &expansionIcon, &category, &name, &like, &menu, &previous, &next, &random})
        presetGroup.addAndMakeVisible(child);
    for (auto* button : {&previous, &next, &random})
        button->setColour(Colour::pathButtonBackgroundHover, juce::Colours::transparentBlack);
    // Added without being made visible: the bar stays hidden until `setLoadProgress` reports a
    // load under way.
    presetGroup.addChildComponent(progress);
    presetGroup.setTitle("preset");
    presetGroup.setDescription("preset");
    presetGroup.setFocusContainerType(FocusContainerType::focusContainer);
    addAndMakeVisible(presetGroup);

    // The front panel marks the preset and shows the heart again.
    like.onClick = [this] {
        // The callback is optional, and calling an empty `std::function` would throw.
        if (onLikeClicked)
            onLikeClicked();
    };

    struct History {
        Kivo::GUI_NavButton_Main& button;
        const char* title;
        const char* tip;
        void (EditorContext::*run)();
    };
    // Both history buttons share one set-up; `run` is a pointer to the editor's member function,
    // so each click handler carries its own action.
    for (const auto& [button, title, tip, run] :
         {History{undoButton, "undo", "Undo", &EditorContext::undo},
          History{redoButton, "redo", "Redo", &EditorContext::redo}}) {
        button.setTitle(title);
        button.setTooltip(tip);
        // Group 0 means no radio group. Together with the toggling switched off below, it turns a
        // button type that the page row uses as a latch into a plain push button.
        button.setRadioGroupId(0);
        button.setClickingTogglesState(false);
        button.onClick = [this, run] { (editor.*run)(); };
        undoGroup.addAndMakeVisible(button);
    }
    addAndMakeVisible(undoGroup);

    navigationGroup.setName("navGrp");
    // The order of adding sets the depth: each group background goes in before the buttons that
    // lie on it. The retro button is expected at index 0 of `pageButtons`, and the loop below
    // skips it because it is already in place.
    navigationGroup.addAndMakeVisible(retroGroup);
    navigationGroup.addAndMakeVisible(pageButtons[0].button);
    navigationGroup.addAndMakeVisible(mainPagesGroup);
    for (auto& [button, page] : pageButtons) {
        if (&button != &pageButtons[0].button)
            navigationGroup.addAndMakeVisible(button);
        button.setClickingTogglesState(true);
        // `button` refers to the element inside the `pageButtons` member and stays valid as long
        // as the header does. A click that leaves the button off asks for no page.
        button.onClick = [this, &button, page] {
            if (button.getToggleState())
                editor.showPage(page);
        };
    }
    addAndMakeVisible(navigationGroup);

    meter.setName("vis");
    meter.setAccessible(false);
    addAndMakeVisible(meter);

    output.setName("output");
    output.setTitle("output level");
    output.setStyleName("header");
    output.setDefaultValue(outputDefault, outputDetentWidth);
    output.getBackground().setText("Output");
    addAndMakeVisible(output.getBackground());
    addAndMakeVisible(output);

    avatar.setName("avatar");
    addAndMakeVisible(avatar);
    const auto dataFolder = Kivo::Paths::productDataFolder();
    avatar.setAvatarFolder(dataFolder.getFullPathName());
    auto& watcher = editor.getFolderWatcher();
    watcher.addFolder(dataFolder);
    // The watcher gets a raw pointer to a member of this header, which is why the destructor has
    // to take it back.
    watcher.addListener(&avatar);

    assignFocusOrder(*this);
    // The engine follows its output's level only for a meter that shows it.
    engine.setMetering(true);

    auto& currentPage = engine.instanceRecords().ui.currentPage;
    // The marks follow the record and not the click, so a page changed from elsewhere is marked as
    // well.
    watches.watch(Kivo::BoundField::block(currentPage), [this] { updatePageButtons(); });
    updateUndoButtons();
}

// This body runs before the members are destroyed, so the avatar is still whole when the watcher
// lets go of it.
GUI_HeaderBase::~GUI_HeaderBase() {
    engine.setMetering(false);
    editor.getFolderWatcher().removeListener(&avatar);
}

void GUI_HeaderBase::updatePageButtons() {
    const PageId current = editor.getCurrentPageId();
    // Without `dontSendNotification`, marking a button would count as a click and call `showPage`
    // again from within the update.
    for (auto& [button, page] : pageButtons)
        button.setToggleState(page == current, juce::dontSendNotification);
}

void GUI_HeaderBase::refresh() {
    updatePageButtons();
    // Likes are looked up by the preset's name, so a rename can change the answer.
    setLiked(editor.getPresetCatalogue().isLiked(editor.getPresetIO().getPresetName()));
}

void GUI_HeaderBase::setLiked(bool liked) {
    // A preset without a name never shows as liked, whatever the caller passes.
    const bool known = editor.getPresetIO().getPresetName().isNotEmpty();
    like.setToggleState(liked && known, juce::dontSendNotification);
}

// Any value below 1 shows the bar; 1 or more fades it out if it is visible and otherwise does
// nothing more, so repeated reports of completion are harmless.
void GUI_HeaderBase::setLoadProgress(float zeroToOne) {
    progress.setProgress(zeroToOne);
    if (zeroToOne < 1.0f) {
        // An earlier fade runs towards an alpha of 0, so full opacity is restored before the bar
        // appears again.
        progress.setAlpha(1.0f);
        progress.setVisible(true);
    } else if (progress.isVisible()) {
        // The bar hides at once; a picture of it fades out where it was.
        juce::Desktop::getInstance().getAnimator().fadeOut(&progress, progressFadeMs);
    }
}

void GUI_HeaderBase::showPresetProperties(const juce::String& tooltip, const juce::String& packName,
                                          const juce::String& packLogo) {
    name.setTooltip(tooltip);
    expansionIcon.setTooltip(packName);
    // The pack's name decides whether there is a picture at all: without one the icon is cleared
    // even if a logo was given. With a name but no logo, the name itself is handed to the icon.
    if (packName.isEmpty())
        expansionIcon.clearImage();
    else
        expansionIcon.setExpansion(packLogo.isNotEmpty() ? packLogo : packName);
}

void GUI_HeaderBase::timerStep() {
    const auto peak = engine.getOutputPeak();
    // Left and right come from a single call, so both bars show the same reading.
    meter.setLevels(peak.left, peak.right);
    // Whether the bar shows is for the preset worker's messages to say.
    if (progress.isVisible())
        progress.setProgress(engine.getLoadFraction());
}

// Neither `timerStep` nor `refresh` calls this, so the buttons change only when it is called after
// the history has changed.
void GUI_HeaderBase::updateUndoButtons() {
    for (auto [button, available] :
         {std::pair{&undoButton, engine.canUndo()}, std::pair{&redoButton, engine.canRedo()}}) {
        // An unavailable step is disabled as well as drawn at half strength, so the dimmed button
        // takes no clicks.
        button->setEnabled(available);
        button->setAlpha(available ? 1.0f : unavailableAlpha);
    }
}

void GUI_HeaderBase::skinChanged() {
    const auto primary = findColour(Colour::headerTextPrimary, true);
    const auto secondary = findColour(Colour::headerSecondary, true);
    const auto highlight = primary.brighter(highlightBrightness);

    // `setFont` covers text that is entered later, `applyFontToAllText` the name already shown;
    // the two colour calls below split the work in the same way.
    name.setFont(getFont(Kivo::FontStyle::headerPresetName));
    name.applyFontToAllText(getFont(Kivo::FontStyle::headerPresetName));
    name.setColour(juce::TextEditor::textColourId, primary);
    name.applyColourToAllText(primary);

    // Set on the header itself, as defaults for the path buttons inside it that look their colours
    // up through their parents.
    setColour(Colour::pathButtonIcon, primary);
    setColour(Colour::pathButtonIconHover, secondary);
    setColour(Colour::pathButtonBackgroundHover, highlight);
    // These three override the defaults just set: their background stays clear under the mouse and
    // the icon brightens instead.
    for (auto* button : {&previous, &next, &random}) {
        button->setColour(Colour::pathButtonBackgroundHover, juce::Colours::transparentBlack);
        button->setColour(Colour::pathButtonIconHover, highlight);
    }
}
