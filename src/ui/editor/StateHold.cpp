#include "ui/editor/StateHold.h"

#include "engine/OS.h"

EditorStateHold::EditorStateHold(OS& owner) : engine(owner) {
    setInterceptsMouseClicks(false, false);
    setAccessible(false);
    take();
}

void EditorStateHold::addTo(juce::Component& editor) {
    editor.addChildComponent(*this);
    toBack();
}

void EditorStateHold::take() {
    // A content tool holds the state for its whole run and ends only when the editor goes, before
    // the editor reads anything.
    if (!held.owns_lock() && !engine.getToolJobs().isRunning())
        held = engine.holdState();
}

void EditorStateHold::release() {
    childrenFollowing = false;
    if (held.owns_lock())
        held.unlock();
}

void EditorStateHold::holdWhileChildrenFollow() {
    take();
    childrenFollowing = true;
}

void EditorStateHold::holdToTheEnd() {
    childrenFollowing = false;
    take();
}

void EditorStateHold::parentHierarchyChanged() {
    if (childrenFollowing)
        release();
}
