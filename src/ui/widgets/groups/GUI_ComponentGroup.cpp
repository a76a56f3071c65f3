/*
 * Holds a section's pages, captions and lines and ties its controls to fields through one
 * BindingSet. addControls passes each row to createControl, which calls back here for the
 * container, the pages that the row's field greys, the caption, the modulation destination and the
 * learn slot. The last two come from the field descriptor, so rows that rely on it need
 * describeLayerFields or describeOscillatorFields to run before addControls. Pages come into being
 * as rows name them, and setPage then shows one and hides the rest.
 */
#include "ui/widgets/groups/GUI_ComponentGroup.h"

#include "modulation/ShortLabels.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/widgets/WidgetContext.h"
#include "ui/widgets/groups/VisibilityTrackingLabel.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"
#include "ui/widgets/labels/GUI_DecorativeLine.h"

namespace Kivo {
namespace {

constexpr int firstBackgroundlessStyle = 2;
constexpr float lineAlpha = 0.3f;

} // namespace

GUI_ComponentGroup::GUI_ComponentGroup(WidgetContext& widgetContext, int style,
                                       const juce::String& name, bool headerHasPowerButton,
                                       int layer)
    : SkinnedComponent(name), context(widgetContext), layerIndex(layer), backgroundStyle(style),
      header(std::make_unique<GUI_SectionHeader>(name, headerHasPowerButton)),
      bindings(widgetContext, ModulationPage::layers) {
    setTitle(name);
    setDescription(name);
    setFocusContainerType(FocusContainerType::focusContainer);
    header->setComponentID("header");
    // Keeps the header above the pages and controls that are added after it.
    header->setAlwaysOnTop(true);
    // Added without being made visible, so the header stays hidden until something shows it.
    addChildComponent(*header);
}

GUI_ComponentGroup::~GUI_ComponentGroup() {
    unbindControls();
}

void GUI_ComponentGroup::addControls(const std::vector<Control>& added) {
    for (const auto& control : added)
        createControl(control);
}

// Creates every page up to the index, since pages are found by position: asking an empty group for
// index 2 makes page1, page2 and page3.
GUI_Disabler& GUI_ComponentGroup::ensurePage(int index) {
    while (getNumPages() <= index) {
        auto& page = *pages.emplace_back(
            std::make_unique<GUI_Disabler>("page" + juce::String(getNumPages() + 1)));
        // A new page is visible whatever the current page is, so setPage or updatePageVisibility
        // has to run after the controls are added.
        addAndMakeVisible(page);
    }
    return *pages[static_cast<size_t>(index)];
}

GUI_Disabler* GUI_ComponentGroup::getPage(int index) const {
    return index >= 0 && index < getNumPages() ? pages[static_cast<size_t>(index)].get() : nullptr;
}

juce::Component& GUI_ComponentGroup::containerFor(const Control& control) {
    // A negative page places the control on the group itself, where it shows on every page.
    juce::Component& container =
        control.page < 0 ? static_cast<juce::Component&>(*this) : ensurePage(control.page);
    if (control.parent == nullptr)
        return container;
    // The first row that names a parent decides where it goes. Later rows find it placed and leave
    // it there, even if they give another page.
    if (control.parent->getParentComponent() == nullptr)
        container.addAndMakeVisible(*control.parent);
    return *control.parent;
}

void GUI_ComponentGroup::watchNextPages(const Control& control) {
    if (!control.field.isSet())
        return;
    // The counter runs on across all rows, so their order decides which pages they grey: a row
    // that enables 1 page followed by one that enables 2 takes page 0, then pages 1 and 2. Missing
    // pages are created.
    for (int i = 0; i < control.enablesPages; ++i)
        ensurePage(pageWatchCounter++).watch(bindings, control.field);
}

void GUI_ComponentGroup::addCaption(juce::Component* widget, const Control& control,
                                    juce::Component& container) {
    if (control.name.isEmpty() || !control.captioned)
        return;
    auto label = std::make_unique<VisibilityTrackingLabel>(widget);
    label->setAccessible(false);
    label->setName(control.name + "L");
    const auto text = getShortParameterLabel(control.name);
    label->setTitle(text);
    label->setText(text);
    container.addAndMakeVisible(*label);
    // Captioning a widget again drops its earlier label. Captions alone are left out of this, as
    // they all hold a null widget and each would remove the others.
    if (widget != nullptr)
        std::erase_if(captions, [widget](const Caption& caption) {
            return caption.widget.getComponent() == widget;
        });
    captions.push_back({widget, std::move(label)});
}

VisibilityTrackingLabel* GUI_ComponentGroup::getCaption(const juce::Component* widget) const {
    for (const auto& caption : captions)
        if (caption.widget.getComponent() == widget)
            return caption.label.get();
    return nullptr;
}

void GUI_ComponentGroup::describeLayerFields(OS_PRESET& image, MIDILEARN_PRESET& learnMap,
                                             int layer) {
    // Replaces the earlier descriptor. Dials that are already set up keep their destination and
    // learn slot, because createControl reads these only once.
    fields = FieldDescriptor::ofLayer(image, learnMap, layer);
}

void GUI_ComponentGroup::describeOscillatorFields(OS_PRESET& image, MIDILEARN_PRESET& learnMap,
                                                  int slot) {
    fields = FieldDescriptor::ofOscillator(image, learnMap, slot);
}

int GUI_ComponentGroup::destinationOf(const Control& control) const {
    return fields.destinationOf(control);
}

uint8_t* GUI_ComponentGroup::learnSlotOf(const Control& control) const {
    return fields.learnSlotOf(control);
}

void GUI_ComponentGroup::addLines(int count, int page) {
    for (int i = 1; i <= count; ++i) {
        // The group owns the line through a unique_ptr, so the address given to createControl
        // stays valid while the vector grows. Lines from several calls for one page add up.
        auto& line = *lines[page].emplace_back(
            std::make_unique<GUI_DecorativeLine>("", Colour::textSecondary, lineAlpha));
        createControl({.control = &line, .name = "line" + juce::String(i), .page = page});
    }
}

void GUI_ComponentGroup::setPage(int index) {
    // Stored first, as updatePageVisibility reads it. An index without a page, such as -1, hides
    // them all.
    currentPage = index;
    updatePageVisibility();
}

void GUI_ComponentGroup::updatePageVisibility() {
    for (int i = 0; i < getNumPages(); ++i)
        pages[static_cast<size_t>(i)]->setVisible(i == currentPage);
}

void GUI_ComponentGroup::refreshControls() {
    bindings.refreshControls();
    // The fields that grey a page may have changed with the others.
    for (auto& page : pages)
        page->refresh();
}

void GUI_ComponentGroup::watch(BoundField field, std::function<void()> callback,
                               bool alsoOnRefreshAll) {
    bindings.watch(field, std::move(callback), alsoOnRefreshAll);
}

void GUI_ComponentGroup::watchPages(uint8_t& enabled) {
    for (auto& page : pages)
        page->watch(bindings, BoundField::onOff(enabled));
}

void GUI_ComponentGroup::unbindControls() {
    bindings.clear();
}

void GUI_ComponentGroup::paint(juce::Graphics& g) {
    if (backgroundStyle >= firstBackgroundlessStyle)
        return;
    drawRoundedRectangle(g, juce::Component::findColour(Colour::containerBG, true), cornerMask,
                         juce::Colours::transparentBlack, getLocalBounds().toFloat(), cornerRadius,
                         1.0f);
}

void GUI_ComponentGroup::skinChanged() {
    // The lookup climbs to the parents only for a colour that the group has not set itself.
    const auto inherited = [this](int id) { return juce::Component::findColour(id, true); };
    const auto background = inherited(Colour::groupBackground);
    const auto title = inherited(Colour::groupTitleBackground);
    const auto label = inherited(Colour::groupTitleLabel);
    // The share is how far the mix moves towards the second colour: 0.8 from title to background
    // is four fifths background.
    const auto mix = [](juce::Colour from, juce::Colour to, float share) {
        return from.interpolatedWith(to, share);
    };
    // None of the ids set here is among the three read above, so the mixes start from the skin's
    // colours at each change and do not build on earlier results.
    const std::pair<int, juce::Colour> buttonColours[] = {
        {Colour::pathButtonIcon, background},
        {Colour::pathButtonIconHover, mix(label, background, 0.6f)},
        {Colour::pathButtonBackground, mix(title, background, 0.8f)},
        {Colour::pathButtonBackgroundHover, mix(title, background, 0.5f)},
        {Colour::pathButtonIconOn, label},
        {Colour::pathButtonIconOnHover, label},
        {Colour::pathButtonBackgroundOn, title},
        {Colour::pathButtonBackgroundOnHover, mix(title, label, 0.25f)},
    };
    for (const auto& [id, colour] : buttonColours)
        setColour(id, colour);

    // Pinned at what the skin now gives above, so the previous skin's value must go first.
    for (const int id : {Colour::groupLabelBackground, Colour::groupText}) {
        removeColour(id);
        setColour(id, inherited(id));
    }
}

} // namespace Kivo
