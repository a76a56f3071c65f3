/// A slider that is a modulation target: it shows the live modulated value, takes modulation
/// sources dropped on it and carries the ring that sets the depth of its modulation. For the
/// message thread. Without a modulation mapping above it, all of that stays inert.
#pragma once

#include "ui/graphics/Dial.h"
#include "ui/widgets/dials/GUI_ModDepth.h"
#include "ui/widgets/modulation/GUI_ModulationValue.h"
#include "ui/widgets/sliders/SliderEx.h"

#include <optional>

namespace Kivo {

class GUI_ModulationMapping;

class GUI_ModSlider : public SliderEx,
                      public juce::DragAndDropTarget,
                      public GUI_ModulationValue,
                      public Dial {
public:
    explicit GUI_ModSlider(const juce::String& name = {});

    bool setModulationValue(float value) override;
    /// The ring binds its depth through the set that registered the slider, until it lets go.
    void registeredBy(BindingSet& set) override { ring.holdBy(&set); }
    void releasedBy(const BindingSet& set) override {
        if (ring.isHeldBy(&set))
            ring.holdBy(nullptr);
    }

    /// After the editor changed which modulations exist.
    void updateModulation();
    /// Up and to the right of the centre, on the diagonal, in the parent's coordinates.
    void positionModDepth();
    /// Whether the ring shows: on every registered target, or else only where a modulation is.
    bool isRingShown();
    bool hasAssignedModulation();

    void setRingAlwaysShown(bool shouldShow) { ringAlways = shouldShow; }

    GUI_ModDepth& getRing() { return ring; }

    /// The mapping above, and the destination that it knows this control by.
    GUI_ModulationMapping* findMapping() const;
    std::optional<int> findTargetIndex() const;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    /// Set while a source that would be taken is over the control.
    static const juce::Identifier modDragOverProperty;

private:
    void setDragOver(bool isOver);

    bool ringAlways = true;
    GUI_ModDepth ring{*this};
};

} // namespace Kivo
