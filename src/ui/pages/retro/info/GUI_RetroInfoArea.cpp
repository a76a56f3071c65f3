/*
 * Runs a display panel in two halves: the left switches between the preset, data and loading
 * panels, the right turns through three pages when a header is clicked. A mouse listener on the
 * parent, moved along by parentHierarchyChanged, delivers events from the parent's whole subtree,
 * and those that come from dials drive the left half. The loading panel outranks dial display:
 * while it shows, the hovered dial is just remembered, and hideLoading brings it up. Engine
 * figures are pulled when the owner calls updateMeters, updateLoadingBar or refreshPresetInfo; no
 * timer runs here.
 */
#include "ui/pages/retro/info/GUI_RetroInfoArea.h"

#include "engine/OS.h"
#include "engine/Readouts.h"
#include "engine/tasks/EventFIFO.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/dials/GUI_Dial.h"

#include <map>

namespace {

using Kivo::FontStyle;

constexpr int lcdColour = Kivo::Colour::groupText;
constexpr int nameLength = 64; ///< characters
constexpr float loadingCorner = 4.0f, meterCorner = 2.0f;
constexpr float unfilledAlpha = 0.33f;
constexpr int numRightPages = 3;

// Built once, on the first call. The keys must equal what displayNameOf puts together, blank and
// case included; " output" starts with a blank because that dial's section has an empty name or is
// absent.
const std::map<juce::String, juce::String>& displayNames() {
    static const std::map<juce::String, juce::String> names{
        {"filtermod env", "fltmod envmod"},    {"filtermod cutoff", "fltmod cutoff"},
        {"filtermod res", "fltmod resonance"}, {"filtermod atk", "fltmod attack"},
        {"filtermod dec", "fltmod decay"},     {"filtermod sus", "fltmod sustain"},
        {"filtermod rel", "fltmod release"},   {"ampmod atk", "ampmod attack"},
        {"ampmod dec", "ampmod decay"},        {"ampmod sus", "ampmod sustain"},
        {"ampmod rel", "ampmod release"},      {"filter res", "filter resonance"},
        {"delay mod", "delay modulation"},     {"delay f-back", "delay feedback"},
        {"delay lo-cut", "delay low-cut"},     {"delay hi-cut", "delay high-cut"},
        {"reverb dec", "reverb decay"},        {"reverb mod", "reverb modulation"},
        {"reverb pre-dly", "reverb predelay"}, {"reverb lo-cut", "reverb low-cut"},
        {"reverb hi-cut", "reverb high-cut"},  {" output", "output"},
    };
    return names;
}

// JUCE stores plain pointers and takes no ownership. The children passed here are members that
// stand beside their panel, so they must stay at the address they were built at.
void addChildren(juce::Component& panel, std::initializer_list<juce::Component*> children) {
    for (auto* child : children)
        panel.addAndMakeVisible(child);
}

} // namespace

GUI_RetroInfoArea::Meter::Meter(const juce::String& name, const char* iconText,
                                const juce::String& unitText)
    : row(name), icon(iconText, 0.0f),
      display("display", "display", lcdColour, FontStyle::retroInfoSmall,
              juce::Justification::centredRight),
      unit("unit", unitText, lcdColour, FontStyle::retroInfoFat, juce::Justification::centredLeft) {
    bar.cornerSize = meterCorner;
    bar.holdTime = 0.0f;
    bar.setName("bar");
    addChildren(row, {&icon, &display, &unit, &bar});
}

GUI_RetroInfoArea::Line::Line(const juce::String& name, const char* iconText)
    : panel(name), header(name), icon(iconText, 0.0f),
      display("display", "display", lcdColour, FontStyle::retroInfoLarge,
              juce::Justification::centredLeft) {
    addChildren(panel, {&header, &icon, &display});
}

GUI_RetroInfoArea::GUI_RetroInfoArea(EditorContext& context)
    : dataDisplay("display", "display", lcdColour, FontStyle::retroPresetName,
                  juce::Justification::centredLeft),
      cpu("cpu", Kivo::Icons::retroGear, "%"), voices("voices", Kivo::Icons::retroPiano, "vc"),
      memory("memory", Kivo::Icons::boreal_solidMicrochip),
      author("author", Kivo::Icons::boreal_solidUserAstronaut), editor(context), bindings(context) {
    setName("infoArea");

    addChildren(preset, {&presetHeader, &previous, &next, &name});
    addAndMakeVisible(preset);

    name.setFontFollowsHeight(false);
    name.setPassClicks();
    name.setInputRestrictions(nameLength);
    name.setSelectAllWhenFocused(true);
    auto& os = editor.getOS();
    bindings.bind(name, Kivo::BoundField(os.image().properties.name));
    // Shared by return and loss of focus, so pressing return and then leaving the field commits
    // twice.
    const auto commitName = [this] {
        editor.commit();
        // The header shows the same field in two parts, the code and the name after it; they
        // follow once the binder has stored the last keystroke.
        juce::Component::SafePointer<GUI_RetroInfoArea> area(this);
        // Runs on a later turn of the message loop, when the area may already be deleted. The
        // lambda therefore captures the SafePointer, which turns null with the component, and
        // reaches the editor through it instead of through this.
        juce::MessageManager::callAsync([area] {
            if (area == nullptr)
                return;
            const auto& field = area->editor.image().properties.name.chars;
            area->editor.getDirectMemory().refreshRange(field.data(), field.size());
        });
    };
    name.onReturnKey = commitName;
    name.onFocusLost = commitName;

    previous.onClick = [this] {
        editor.getOS().postEditorEvent(Kivo::EngineEvent::previousPreset);
    };
    next.onClick = [this] { editor.getOS().postEditorEvent(Kivo::EngineEvent::nextPreset); };

    addChildren(data, {&dataHeader, &dataDisplay});
    // addChildComponent adds without showing. The left half therefore starts on the preset panel,
    // and the right half on info, which matches rightPage being 0.
    addChildComponent(data);
    loadingBar.setName("bar");
    loadingBar.cornerSize = loadingCorner;
    loadingBar.holdTime = 0.0f;
    addChildren(loading, {&loadingHeader, &loadingBar});
    addChildComponent(loading);

    addChildren(info, {&infoHeader, &cpu.row, &voices.row});
    addAndMakeVisible(info);
    addChildComponent(memory.panel);
    addChildComponent(author.panel);
    for (auto* header : {&infoHeader, &memory.header, &author.header})
        header->onClick = [this] { nextRightPage(); };
}

GUI_RetroInfoArea::~GUI_RetroInfoArea() {
    // The parent holds a plain pointer to its listener, so the area must sign off before it goes.
    listenTo(nullptr);
}

// The left half -------------------------------------------------------------------------------

void GUI_RetroInfoArea::showLeft(juce::Component& shown) {
    // Exactly one of the three ends up visible. Whether the loading panel is visible also serves
    // as the flag for a running load, which followDial, mouseExit, hideLoading and
    // updateLoadingBar test.
    for (auto* panel : {&preset, &data, &loading})
        panel->setVisible(panel == &shown);
}

// Takes the section from the grandparent, since a component lies between dial and section. A dial
// "res" in section "filter" gives "filter res", which the table turns into "filter resonance"; a
// key the table lacks is shown as it stands.
juce::String GUI_RetroInfoArea::displayNameOf(const juce::Component& dial) {
    const auto* parent = dial.getParentComponent();
    const auto* section = parent != nullptr ? parent->getParentComponent() : nullptr;
    const auto key =
        (section != nullptr ? section->getName() : juce::String()) + " " + dial.getName();
    const auto& names = displayNames();
    const auto found = names.find(key);
    return found != names.end() ? found->second : key;
}

void GUI_RetroInfoArea::showDialInfo(Kivo::GUI_Dial& dial) {
    dataDisplay.setText(displayNameOf(dial) + " " + dial.getTextFromValue(dial.getValue()));
}

void GUI_RetroInfoArea::followDial(const juce::MouseEvent& event) {
    // The listener hears every nested component of the parent, so events from anything but a dial
    // are dropped here.
    auto* dial = dynamic_cast<Kivo::GUI_Dial*>(event.eventComponent);
    if (dial == nullptr)
        return;
    // Remembered before the loading test, so that hideLoading can show the dial that the mouse
    // reached during the load.
    hovered = dial;
    if (loading.isVisible())
        return;
    showLeft(data);
    showDialInfo(*dial);
}

void GUI_RetroInfoArea::mouseEnter(const juce::MouseEvent& event) {
    followDial(event);
}

// JUCE calls a component's own handler before its listeners, so a value the dial sets while
// handling the drag is already the one shown.
void GUI_RetroInfoArea::mouseDrag(const juce::MouseEvent& event) {
    followDial(event);
}

void GUI_RetroInfoArea::mouseWheelMove(const juce::MouseEvent& event,
                                       const juce::MouseWheelDetails&) {
    followDial(event);
}

void GUI_RetroInfoArea::mouseExit(const juce::MouseEvent& event) {
    if (dynamic_cast<Kivo::GUI_Dial*>(event.eventComponent) == nullptr)
        return;
    hovered = nullptr;
    if (!loading.isVisible())
        showLeft(preset);
}

void GUI_RetroInfoArea::showLoading() {
    showLeft(loading);
    // Starts from empty, or the bar would still show where the previous load ended until the next
    // update.
    loadingBar.setProportion(0.0f);
}

void GUI_RetroInfoArea::hideLoading() {
    // Without this test, a call with no load showing would switch the left half for no reason.
    if (!loading.isVisible())
        return;
    if (hovered != nullptr) {
        showLeft(data);
        showDialInfo(*hovered);
    } else {
        showLeft(preset);
    }
}

// The right half ------------------------------------------------------------------------------

void GUI_RetroInfoArea::nextRightPage() {
    // Goes 0, 1, 2 and back to 0. The count must agree with the RightPage values, which are
    // compared by number below.
    rightPage = (rightPage + 1) % numRightPages;
    info.setVisible(rightPage == int(RightPage::info));
    memory.panel.setVisible(rightPage == int(RightPage::memory));
    author.panel.setVisible(rightPage == int(RightPage::author));
}

void GUI_RetroInfoArea::updateMeters() {
    auto& os = editor.getOS();
    const int sounding = os.getVoiceCount();
    voices.display.setText(juce::String(sounding));
    // A file may state no polyphony at all; the bar then stays empty.
    const int polyphony = os.image().properties.polyphony;
    // With 4 voices sounding and a polyphony of 16 the bar stands at 0.25. The test for less than
    // 1 also keeps the division away from zero.
    voices.bar.setProportion(polyphony < 1 ? 0.0f : float(sounding) / float(polyphony));

    const auto load = float(os.getCpuLoad());
    // The load is a fraction of one and the cast cuts off decimals: 0.379 is shown as 37.
    cpu.display.setText(juce::String(int(100.0f * load)));
    cpu.bar.setProportion(load);
    updateLoadingBar();
}

void GUI_RetroInfoArea::updateLoadingBar() {
    if (loading.isVisible())
        loadingBar.setProportion(editor.getOS().getLoadFraction());
}

void GUI_RetroInfoArea::refreshPresetInfo() {
    auto& os = editor.getOS();
    author.display.setText(os.image().properties.author.toString());
    // While a load reads its samples the engine knows no total; the last one stands.
    if (const auto bytes = os.getSampleMemory())
        memory.display.setText(OSHelpers::formatMemorySize(*bytes, " ").replace("---", "0 MB"));
}

// Fonts, colours and the mouse -----------------------------------------------------------------

void GUI_RetroInfoArea::visibilityChanged() {
    // The look-and-feel and the colours are found through the parents, which a constructor does
    // not have yet, so they are fetched whenever visibility changes. Under a look-and-feel of
    // another type nothing is restyled.
    auto* look = dynamic_cast<Kivo::LookAndFeel*>(&getLookAndFeel());
    if (look == nullptr)
        return;
    const auto font = look->getFont(FontStyle::retroPresetName);
    name.applyFontToAllText(font, true);
    const auto colour = findColour(lcdColour, true);
    setColour(Kivo::Colour::pathIcon, colour);
    setColour(Kivo::GUI_IndicatorBar::filledColourId, colour);
    setColour(Kivo::GUI_IndicatorBar::unfilledColourId, colour.withMultipliedAlpha(unfilledAlpha));
    // The bars ask only themselves.
    for (auto* bar : {&loadingBar, &cpu.bar, &voices.bar}) {
        bar->setColour(Kivo::GUI_IndicatorBar::filledColourId, colour);
        bar->setColour(Kivo::GUI_IndicatorBar::unfilledColourId,
                       colour.withMultipliedAlpha(unfilledAlpha));
    }
}

void GUI_RetroInfoArea::listenTo(juce::Component* newParent) {
    // parentHierarchyChanged also comes when an ancestor further up changes. The parent is then
    // the same, and returning here keeps the registration as it is.
    if (newParent == listenedParent)
        return;
    if (listenedParent != nullptr)
        listenedParent->removeMouseListener(this);
    listenedParent = newParent;
    // The second argument asks for the events of all nested children too; without it the dials
    // deeper down would not be heard.
    if (listenedParent != nullptr)
        listenedParent->addMouseListener(this, true);
}

void GUI_RetroInfoArea::parentHierarchyChanged() {
    listenTo(getParentComponent());
}
