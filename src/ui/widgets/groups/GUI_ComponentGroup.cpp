#include "ui/widgets/groups/GUI_ComponentGroup.h"

#include "modulation/FieldDests.h"
#include "modulation/ShortLabels.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/widgets/WidgetContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/dials/GUI_Dial.h"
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
      header(std::make_unique<GUI_SectionHeader>(name, headerHasPowerButton)) {
    setTitle(name);
    setDescription(name);
    setFocusContainerType(FocusContainerType::focusContainer);
    header->setComponentID("header");
    header->setAlwaysOnTop(true);
    addChildComponent(*header);
}

GUI_ComponentGroup::~GUI_ComponentGroup() {
    unbindControls();
}

void GUI_ComponentGroup::addControls(const std::vector<Control>& added) {
    for (const auto& control : added) {
        controls.push_back({control, control.control});
        createControl(control);
    }
}

GUI_Disabler& GUI_ComponentGroup::ensurePage(int index) {
    while (getNumPages() <= index) {
        auto& page = *pages.emplace_back(
            std::make_unique<GUI_Disabler>("page" + juce::String(getNumPages() + 1)));
        addAndMakeVisible(page);
    }
    return *pages[static_cast<size_t>(index)];
}

GUI_Disabler* GUI_ComponentGroup::getPage(int index) const {
    return index >= 0 && index < getNumPages() ? pages[static_cast<size_t>(index)].get() : nullptr;
}

juce::Component& GUI_ComponentGroup::containerFor(const Control& control) {
    juce::Component& container =
        control.page < 0 ? static_cast<juce::Component&>(*this) : ensurePage(control.page);
    if (control.parent == nullptr)
        return container;
    if (control.parent->getParentComponent() == nullptr)
        container.addAndMakeVisible(*control.parent);
    return *control.parent;
}

void GUI_ComponentGroup::watchNextPages(const Control& control) {
    if (!control.field.isSet())
        return;
    for (int i = 0; i < control.enablesPages; ++i)
        ensurePage(pageWatchCounter++).watch(context.getDirectMemory(), control.field);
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

void GUI_ComponentGroup::describeLayerFields(const OS_PRESET& image, int layer) {
    fieldDestinations = [&image, layer](const void* field) {
        return layerDestinationOf(image, layer, field);
    };
}

void GUI_ComponentGroup::describeOscillatorFields(const OS_PRESET& image, int slot) {
    fieldDestinations = [&image, slot](const void* field) {
        return oscillatorDestinationOf(image, slot, field);
    };
}

int GUI_ComponentGroup::destinationOf(const Control& control) const {
    return control.modulation.resolve([&] {
        return fieldDestinations && control.field.isSet() ? fieldDestinations(control.field.address)
                                                          : 0;
    });
}

void GUI_ComponentGroup::registerDial(GUI_Dial& dial, int modulation) {
    context.registerModulationTarget(dial, modulation, ModulationPage::layers);
    registeredTargets.push_back({&dial, &dial});
    dial.addComponentListener(this);
}

void GUI_ComponentGroup::componentBeingDeleted(juce::Component& component) {
    std::erase_if(registeredTargets, [&](const RegisteredTarget& registered) {
        if (registered.component != &component)
            return false;
        context.unregisterModulationTarget(registered.target, ModulationPage::layers);
        return true;
    });
}

void GUI_ComponentGroup::addLines(int count, int page) {
    for (int i = 1; i <= count; ++i) {
        auto& line = *lines[page].emplace_back(
            std::make_unique<GUI_DecorativeLine>("", Colour::textSecondary, lineAlpha));
        const Control control{.control = &line, .name = "line" + juce::String(i), .page = page};
        controls.push_back({control, &line});
        createControl(control);
    }
}

void GUI_ComponentGroup::setPage(int index) {
    currentPage = index;
    updatePageVisibility();
}

void GUI_ComponentGroup::updatePageVisibility() {
    for (int i = 0; i < getNumPages(); ++i)
        pages[static_cast<size_t>(i)]->setVisible(i == currentPage);
}

void GUI_ComponentGroup::refreshControls() {
    auto& binder = context.getDirectMemory();
    for (const auto& entry : controls)
        if (auto* widget = entry.widget.getComponent())
            binder.mapToDisplay(*widget);
    // The fields that grey a page may have changed with the others.
    for (auto& page : pages)
        page->refresh();
}

void GUI_ComponentGroup::watch(BoundField field, std::function<void()> callback) {
    context.getDirectMemory().addRefreshCallback(std::move(callback), this, field, false);
    refreshRegistrations.emplace_back(this, field.address);
}

void GUI_ComponentGroup::watchPages(uint8_t& enabled) {
    for (auto& page : pages)
        page->watch(context.getDirectMemory(), BoundField::onOff(enabled));
}

void GUI_ComponentGroup::unbindControls() {
    stopTimer();
    auto& binder = context.getDirectMemory();
    for (const auto& entry : controls) {
        auto* widget = entry.widget.getComponent();
        if (widget == nullptr)
            continue;
        binder.remove(*widget);
        if (auto* slider = dynamic_cast<juce::Slider*>(widget))
            slider->removeListener(this);
        if (auto* button = dynamic_cast<juce::Button*>(widget))
            button->removeListener(this);
        if (auto* box = dynamic_cast<juce::ComboBox*>(widget))
            box->removeListener(this);
        if (auto* numeric = dynamic_cast<MoraNumericComponent*>(widget))
            numeric->removeListener(this);
    }
    for (const auto& [owner, address] : refreshRegistrations)
        binder.removeRefreshCallback(owner, address);
    for (const auto& registered : registeredTargets) {
        context.unregisterModulationTarget(registered.target, ModulationPage::layers);
        registered.component->removeComponentListener(this);
    }
    controls.clear();
    refreshRegistrations.clear();
    registeredTargets.clear();
}

void GUI_ComponentGroup::timerCallback() {
    stopTimer();
    context.commit();
}

void GUI_ComponentGroup::paint(juce::Graphics& g) {
    if (backgroundStyle >= firstBackgroundlessStyle)
        return;
    drawRoundedRectangle(g, juce::Component::findColour(Colour::containerBG, true), cornerMask,
                         juce::Colours::transparentBlack, getLocalBounds().toFloat(), cornerRadius,
                         1.0f);
}

void GUI_ComponentGroup::skinChanged() {
    const auto inherited = [this](int id) { return juce::Component::findColour(id, true); };
    const auto background = inherited(Colour::groupBackground);
    const auto title = inherited(Colour::groupTitleBackground);
    const auto label = inherited(Colour::groupTitleLabel);
    const auto mix = [](juce::Colour from, juce::Colour to, float share) {
        return from.interpolatedWith(to, share);
    };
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
