/// The section panel from which the editor's sections are built: it places, configures, captions
/// and binds the controls that a section lists, commits their edits to the engine a moment
/// later, and shows one of its pages at a time. For the message thread.
///
///     describeLayerFields(image, layer);
///     addControls({
///         {.control = &attack, .name = "Attack", .field = amp.attack},
///         {.control = &mode, .name = "Mode", .field = amp.mode, .maximum = 2, .page = 1},
///         {.control = &card, .name = "card", .page = 0, .captioned = false},
///     });
#pragma once

#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BoundRow.h"
#include "ui/widgets/binding/MoraNumericComponent.h"
#include "ui/widgets/groups/GUI_Disabler.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

struct OS_PRESET;

namespace Kivo {

class GUI_DecorativeLine;
class GUI_Dial;
class GUI_SectionHeader;
class MoraRadioButton;
class VisibilityTrackingLabel;
class WidgetContext;

class GUI_ComponentGroup : public SkinnedComponent,
                           private juce::Timer,
                           private juce::Slider::Listener,
                           private juce::Button::Listener,
                           private juce::ComboBox::Listener,
                           private MoraNumericComponent::Listener,
                           private juce::ComponentListener {
public:
    /// One control of the section, as the section lists it. Its range is of whole steps unless
    /// the field holds a float; the section gives its dials no MIDI learn of their own.
    using Control = BoundRow;

    /// A background style of 2 or more draws no background.
    GUI_ComponentGroup(WidgetContext& context, int backgroundStyle, const juce::String& name,
                       bool headerHasPowerButton, int layerIndex);
    ~GUI_ComponentGroup() override;

    void addControls(const std::vector<Control>& controls);
    void addLines(int count, int page);

    void setPage(int index);
    virtual void updatePageVisibility();
    /// Shows the fields again in every control.
    virtual void refreshControls();

    /// Runs the callback whenever the field is refreshed.
    void watch(BoundField field, std::function<void()> callback);
    /// Every page that exists now greys out while the byte is 0.
    void watchPages(uint8_t& enabled);
    /// Lets go of every control, watch and modulation target. The destructor does it first.
    void unbindControls();
    /// The rows that leave their modulation to the descriptor of their field's record find it
    /// among the records of this layer, or of this oscillator slot, of `image`; until one of these
    /// is called, such rows are not modulated.
    void describeLayerFields(const OS_PRESET& image, int layer);
    void describeOscillatorFields(const OS_PRESET& image, int slot);

    GUI_SectionHeader& getHeader() { return *header; }
    int getNumPages() const { return static_cast<int>(pages.size()); }
    GUI_Disabler* getPage(int index) const;
    int getCurrentPage() const { return currentPage; }
    int getLayerIndex() const { return layerIndex; }
    /// The caption that the group made for a control, or null.
    VisibilityTrackingLabel* getCaption(const juce::Component* control) const;

    void paint(juce::Graphics& g) override;
    void skinChanged() override;

    int cornerMask = 15;
    float cornerRadius = 5.0f;
    /// Of a dial's cell; a dial is 2 pixels smaller.
    int dialCellSize = 40;

    /// Edits within this time of each other make one commit.
    static constexpr int commitDelayMs = 5;

protected:
    WidgetContext& context;

private:
    struct Entry {
        Control control;
        juce::Component::SafePointer<juce::Component> widget;
    };
    struct Caption {
        juce::Component::SafePointer<juce::Component> widget; ///< null for a caption alone
        std::unique_ptr<VisibilityTrackingLabel> label;
    };
    struct RegisteredTarget {
        juce::Component* component;
        const class GUI_ModulationValue* target;
    };

    friend struct ControlSetups;

    void createControl(const Control& control);
    juce::Component& containerFor(const Control& control);
    GUI_Disabler& ensurePage(int index);
    void watchNextPages(const Control& control);
    void addCaption(juce::Component* widget, const Control& control, juce::Component& container);
    void registerDial(GUI_Dial& dial, int modulation);
    int destinationOf(const Control& control) const;

    void edited() { startTimer(commitDelayMs); }
    void timerCallback() override;
    void sliderValueChanged(juce::Slider*) override { edited(); }
    void buttonClicked(juce::Button*) override { edited(); }
    void comboBoxChanged(juce::ComboBox*) override { edited(); }
    void numericComponentChanged(MoraNumericComponent&) override { edited(); }
    void componentBeingDeleted(juce::Component& component) override;

    const int layerIndex;
    /// The destination that moves a field, by its address; 0 for none.
    std::function<int(const void*)> fieldDestinations;
    const int backgroundStyle;
    int currentPage = 0;
    int pageWatchCounter = 0;
    std::unique_ptr<GUI_SectionHeader> header;
    std::vector<std::unique_ptr<GUI_Disabler>> pages;
    std::map<int, std::vector<std::unique_ptr<GUI_DecorativeLine>>> lines;
    std::vector<Entry> controls;
    std::vector<std::pair<const void*, const void*>> refreshRegistrations; ///< owner, address
    std::vector<Caption> captions;
    std::vector<RegisteredTarget> registeredTargets;
};

} // namespace Kivo
