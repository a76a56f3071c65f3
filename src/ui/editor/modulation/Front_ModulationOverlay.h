/// The cable that hangs from a dragged modulation source's handle to the pointer, drawn over the
/// whole front panel, in the accepting colour while the pointer is over a control that would take
/// the source. One overlay per drag; the front panel owns them all and lets each go shortly after
/// its drag has ended. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class EditorContext;
class Front_ModulationManager;

class Front_ModulationOverlay final : public juce::Component, private juce::Timer {
public:
    /// `panel` is the front panel, which is also the drag container and holds the overlay.
    Front_ModulationOverlay(juce::Component& panel, Front_ModulationManager& manager,
                            EditorContext& editor);
    ~Front_ModulationOverlay() override;

    /// Follows the pointer: the box from the handle to the pointer and down to the bottom of the
    /// editor's area, and the cable in it.
    void updateBounds(juce::Point<int> mouseInPanel);

    bool isHovering() const { return hover; }
    const juce::Path& getCable() const { return cable; }

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    /// Once the drag has ended; the owner deletes the overlay.
    std::function<void(Front_ModulationOverlay&)> onFinished;

    static constexpr int timerHz = 20;
    static constexpr int margin = 7;
    static constexpr float cableWidth = 2.5f, shadowWidth = 4.0f;

private:
    void timerCallback() override;
    void buildCable(juce::Point<int> mouseInPanel);

    juce::Component& panel;
    Front_ModulationManager& manager;
    EditorContext& editor;
    bool hover = false;
    juce::Path cable, shadow;
};

/// The overlays of the front panel: made when a drag starts, deleted once it has ended or when the
/// panel goes.
class Front_ModulationOverlays {
public:
    Front_ModulationOverlays(juce::Component& panel, Front_ModulationManager& manager,
                             EditorContext& editor);
    ~Front_ModulationOverlays();

    void startDrag(juce::Component& sourceHandle);

private:
    juce::Component& panel;
    Front_ModulationManager& manager;
    EditorContext& editor;
    std::vector<std::unique_ptr<Front_ModulationOverlay>> overlays;
    /// Lets the deletions that are still queued know that the owner has gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
