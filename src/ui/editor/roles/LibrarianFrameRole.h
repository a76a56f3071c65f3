/// The calls of the front panel into the librarian page: the main librarian inside it and the
/// refresh of its overview and inspector. For the message thread.
#pragma once

namespace Kivo {
class GUI_LibrarianBase;
}
namespace juce {
class ActionBroadcaster;
}

class LibrarianFrameRole {
public:
    virtual ~LibrarianFrameRole() = default;

    /// Null until the librarian page has one.
    virtual Kivo::GUI_LibrarianBase* getLibrarian() { return nullptr; }
    /// Refreshes the librarian (rebuilding it when asked), the inspector frame and the overview.
    virtual void update(bool /*rebuild*/) {}
    /// After a unit came into or left a group.
    virtual void refreshOverview() {}
    /// Where the page tells the front panel of its own news, such as "likeChanged"; null for none.
    virtual juce::ActionBroadcaster* getActionBroadcaster() { return nullptr; }
    /// Brings the slot of the inspector's chain into view.
    virtual void highlightChainSlot(int /*position*/) {}
};
