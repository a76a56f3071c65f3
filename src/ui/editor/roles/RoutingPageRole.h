/// The calls of the shell into the routing page and its inspector. For the message thread.
#pragma once

class RoutingPageRole {
public:
    virtual ~RoutingPageRole() = default;

    virtual void closeInspectorFrame() {}
    /// The inspector of the current effect group, else of the main effects.
    virtual void showCurrentFX() {}
    virtual void layoutMatrix() {}
    /// Refreshes the canvas and the inspector, keeping the scroll position.
    virtual void showInspectorFor() {}
    /// Brings the slot of the shown chain into view; a position beyond the chain does nothing.
    virtual void highlightSlot(int /*position*/) {}
};
