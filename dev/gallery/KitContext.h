/// What the kit's widgets ask of an editor, for sheets that have none: a binder of their own, and
/// commits and dialogs that go nowhere. For the message thread.
#pragma once

#include "ui/dialogs/DialogService.h"
#include "ui/widgets/WidgetContext.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"
#include "ui/widgets/modulation/GUI_ModulationMapping.h"
#include "ui/widgets/modulation/GUI_ModulationValue.h"

#include <map>

namespace Kivo::gallery {

class KitContext : public WidgetContext, public DialogService {
public:
    MoraDirectMemory& getDirectMemory() override { return binder; }
    void commit() override {}
    Mora* getEngine() override { return nullptr; }
    void registerModulationTarget(GUI_ModulationValue&, int, ModulationPage) override {}
    void unregisterModulationTarget(const GUI_ModulationValue*, ModulationPage) override {}
    DialogService& getDialogs() override { return *this; }
    std::pair<juce::Colour, juce::Colour> getLayerColour(int, bool, bool, float) override {
        return {juce::Colour(0xff7594ff), juce::Colour(0xff3a4a80)};
    }
    std::pair<juce::Colour, juce::Colour> getOscillatorColour(int, bool, bool, float) override {
        return {juce::Colour(0xff36c9a0), juce::Colour(0xff1b6450)};
    }

    void showDialog(const juce::String&, const juce::String&, const juce::String&, ResultHandler,
                    bool, const Placeholders&) override {}
    void showLocalisedDialog(const juce::String&, const juce::String&, ResultHandler, bool,
                             const Placeholders&) override {}
    void showErrorDialog(const juce::String&, const juce::String&, const juce::String&,
                         ResultHandler, bool, const Placeholders&) override {}
    void showLocalisedErrorDialog(const juce::String&, const juce::String&, ResultHandler, bool,
                                  const Placeholders&) override {}
    void showLastError() override {}
    void clearLastError() override {}

    MoraDirectMemory binder;
};

/// For a sheet whose panels are its children and whose controls are its members: they die first.
inline void unbindSections(juce::Component& sheet) {
    for (auto* child : sheet.getChildren())
        if (auto* section = dynamic_cast<GUI_ComponentGroup*>(child))
            section->unbindControls();
}

/// A modulation manager for a sheet: each registered control is a destination, some of them
/// with a modulation of a given depth. The sheet's set registers them, as a page's does, and
/// holds their rings.
class KitModulation : public GUI_ModulationMapping {
public:
    explicit KitModulation(WidgetContext& context) : page(context, ModulationPage::layers) {}

    /// A depth of 0 leaves the destination without a modulation.
    void addTarget(GUI_ModulationValue& control, int index, int8_t depth) {
        targets[&control.getShownBy()] = index;
        if (depth != 0)
            depths[index] = depth;
        page.registerTarget(control, index);
    }

    std::optional<int> getTargetIndex(const juce::Component& control) override {
        const auto found = targets.find(&control);
        return found != targets.end() ? std::optional(found->second) : std::nullopt;
    }
    bool isDragging() override { return false; }
    bool hasModulation(int index) override { return depths.contains(index); }
    int8_t* getModulationDepthAddress(int index) override {
        const auto found = depths.find(index);
        return found != depths.end() ? &found->second : nullptr;
    }
    void showModulationPopup(int) override {}
    bool isIndexInScope(int, const GUI_ModulationDragSource&) override { return true; }
    bool assignModulation(juce::Component&, int, const GUI_ModulationDragSource*) override {
        return false;
    }
    juce::String getModulationTooltip(int, double depth) override {
        return "LFO1: " + juce::String(juce::roundToInt(depth));
    }
    void beginDragHighlight(juce::Component&) override {}
    void endDragHighlight() override {}

private:
    std::map<const juce::Component*, int> targets;
    std::map<int, int8_t> depths;
    BindingSet page;
};

} // namespace Kivo::gallery
