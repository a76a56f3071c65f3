/// The switchboard between the editor's knobs and modulation. Every modulatable control of every
/// page registers here with the destination it stands for and the page it lives on; the kit's
/// modulation sliders find the manager up their parent chain and ask it whether they are modulated,
/// where their depth lives and what to do with a source dropped on them. A drop writes a new
/// modulation row into the preset image. Message thread.
#pragma once

#include "ui/widgets/WidgetContext.h"
#include "ui/widgets/modulation/GUI_ModulationMapping.h"

#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

class OS;

namespace Kivo {
class GUI_ModSlider;
class GUI_ModulationValue;
} // namespace Kivo

class Front_ModulationManager : public Kivo::GUI_ModulationMapping {
public:
    using ModulationPage = Kivo::ModulationPage;
    static constexpr int numPages = static_cast<int>(ModulationPage::retro) + 1;

    /// Both outlive the manager.
    Front_ModulationManager(OS& engine, Kivo::MoraDirectMemory& binder);
    ~Front_ModulationManager() override;

    // What the kit's controls ask ----------------------------------------------------------------

    /// The first registration of the control, in page order and then in the order of
    /// registration.
    std::optional<int> getTargetIndex(const juce::Component& control) override;
    bool isDragging() override { return dragSource != nullptr; }
    /// Whether a row of the preset's matrix, or one of the layer or effect group that the
    /// destination belongs to, modulates it.
    bool hasModulation(int index) override;
    /// The amount byte of the first such row: the preset's rows come first.
    int8_t* getModulationDepthAddress(int index) override;
    void showModulationPopup(int index) override;
    /// A global source reaches every destination, a layer's or group's source only its own.
    bool isIndexInScope(int index, const Kivo::GUI_ModulationDragSource& source) override;
    /// Writes the source into the lowest free row of its scope at full depth, and commits. False,
    /// changing nothing, when the drop is out of scope or every row of the scope is taken.
    bool assignModulation(juce::Component& target, int index,
                          const Kivo::GUI_ModulationDragSource* source) override;
    /// "LFO1: +64", "env2: -30".
    juce::String getModulationTooltip(int index, double depth) override;
    void beginDragHighlight(juce::Component& sourceHandle) override;
    void endDragHighlight() override;

    // What the pages and the front panel call ----------------------------------------------------

    /// An index of 0 is ignored; a target may be registered more than once.
    void registerTarget(Kivo::GUI_ModulationValue& target, int index, ModulationPage page);
    /// Every record of the target on that page. The target is only compared, so it may be on its
    /// way out.
    void unregisterTarget(const Kivo::GUI_ModulationValue* target, ModulationPage page);
    /// Disabled records receive no live values.
    void setTargetEnabled(int index, ModulationPage page, bool enabled);

    /// After modulation rows changed: every registered slider shows its rings afresh.
    void updateTargets();
    void repaintTargets();
    /// Hands the engine's current modulation to the enabled targets of the page, once the engine
    /// has finished evaluating its matrix; until then they keep what they show.
    void updateModulationValues(ModulationPage page);

    /// The source of the first row that modulates the destination, as the matrix shows it.
    juce::String getModulationSourceName(int index);

    /// Whether the full id is the local name within that layer: "l3Cut", 2, "Cut".
    static bool compareLayerDest(const juce::String& id, int layer, const juce::String& localName);

    /// After a drop wrote a row: the footer's macros mark which of them are in use.
    std::function<void()> onModulationAssigned;
    /// At the start of a source drag, to draw the cable from the handle.
    std::function<void(juce::Component& sourceHandle)> onDragStarted;
    /// Shows the rows of one destination; nothing shows while this is empty.
    std::function<void(int index)> onShowPopup;

    juce::Component* getDragSource() const { return dragSource.getComponent(); }

private:
    struct Target {
        Kivo::GUI_ModulationValue* value;
        const juce::Component* shownBy;
        Kivo::GUI_ModSlider* slider; ///< null when the target is no slider
        uint16_t index;
        bool enabled;
    };

    /// Where a control is registered, in the order of registration.
    struct Registration {
        const Kivo::GUI_ModulationValue* value;
        int page;
        uint16_t index;
    };

    std::vector<Target>& listOf(ModulationPage page) { return lists[static_cast<size_t>(page)]; }
    void forEachSlider(const std::function<void(Kivo::GUI_ModSlider&)>& function);

    OS& engine;
    Kivo::MoraDirectMemory& binder;
    std::array<std::vector<Target>, numPages> lists;
    std::unordered_map<const juce::Component*, std::vector<Registration>> registrations;
    juce::Component::SafePointer<juce::Component> dragSource;
};
