/// What the inspector asks of the canvas beside it, when there is one: to mark the effect group
/// that the inspector shows, or to mark none. For the message thread.
#pragma once

class InspectedGroupView {
public:
    virtual void setSelectedGroup(int group) = 0;
    virtual void clearSelectedGroup() = 0;

protected:
    ~InspectedGroupView() = default;
};
