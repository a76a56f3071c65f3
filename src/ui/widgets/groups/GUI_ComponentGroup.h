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
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/binding/BoundRow.h"
#include "ui/widgets/binding/FieldDescriptor.h"
#include "ui/widgets/groups/GUI_Disabler.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

struct OS_PRESET;
struct MIDILEARN_PRESET;

namespace Kivo {

class GUI_DecorativeLine;
class GUI_Dial;
class GUI_SectionHeader;
class MoraRadioButton;
class VisibilityTrackingLabel;
class WidgetContext;

class GUI_ComponentGroup : public SkinnedComponent {
public:
    /// One control of the section, as the section lists it. Its range is of whole steps unless
    /// the field holds a float.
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

    /// Runs the callback whenever the field is refreshed; with `alsoOnRefreshAll`, also at once
    /// and whenever everything is refreshed.
    void watch(BoundField field, std::function<void()> callback, bool alsoOnRefreshAll = false);
    /// Every page that exists now greys out while the byte is 0.
    void watchPages(uint8_t& enabled);
    /// Lets go of every control, watch and modulation target. The destructor does it first.
    void unbindControls();
    /// The rows that leave their modulation and their MIDI learn to the descriptor of their
    /// field's record find their destination among the records of this layer, or of this
    /// oscillator slot, of `image`, and their learn slot in `learnMap`: that of the host parameter
    /// that holds the field. Until one of these is called, such rows are neither modulated nor
    /// learnt.
    void describeLayerFields(OS_PRESET& image, MIDILEARN_PRESET& learnMap, int layer);
    void describeOscillatorFields(OS_PRESET& image, MIDILEARN_PRESET& learnMap, int slot);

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

protected:
    WidgetContext& context;

private:
    struct Caption {
        juce::Component::SafePointer<juce::Component> widget; ///< null for a caption alone
        std::unique_ptr<VisibilityTrackingLabel> label;
    };
    friend struct ControlSetups;

    void createControl(const Control& control);
    juce::Component& containerFor(const Control& control);
    GUI_Disabler& ensurePage(int index);
    void watchNextPages(const Control& control);
    void addCaption(juce::Component* widget, const Control& control, juce::Component& container);
    int destinationOf(const Control& control) const;
    /// The controller byte that MIDI learn assigns to the control's dial, or null.
    uint8_t* learnSlotOf(const Control& control) const;

    const int layerIndex;
    /// The destinations and learn slots of the rows' fields; none until described.
    FieldDescriptor fields;
    const int backgroundStyle;
    int currentPage = 0;
    int pageWatchCounter = 0;
    std::unique_ptr<GUI_SectionHeader> header;
    std::vector<std::unique_ptr<GUI_Disabler>> pages;
    std::map<int, std::vector<std::unique_ptr<GUI_DecorativeLine>>> lines;
    std::vector<Caption> captions;

protected:
    /// The controls, watches and modulation targets of the section; its edits commit a moment
    /// after the last of a burst. Last, so that it lets go before anything above goes.
    BindingSet bindings;
};

} // namespace Kivo
