/// Tells a list box's owner which row the mouse is over: a mouse listener on the list and all its
/// rows that sends a change message whenever that row changes. For the message thread.
#pragma once

#include "ui/widgets/PointerLeaveCheck.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

class GUI_ListBoxMouseMoveHover final : public juce::MouseListener, public juce::ChangeBroadcaster {
public:
    /// Listens to the list and every component inside it.
    explicit GUI_ListBoxMouseMoveHover(juce::ListBox& listBox);
    ~GUI_ListBoxMouseMoveHover() override;

    void mouseMove(const juce::MouseEvent& event) override { update(event); }
    void mouseEnter(const juce::MouseEvent& event) override { update(event); }
    void mouseExit(const juce::MouseEvent& event) override { update(event); }

    /// -1 when the mouse is over no row.
    int getHoveredRow() const { return row; }

private:
    void update(const juce::MouseEvent& event);
    void setRow(int newRow);

    juce::ListBox& list;
    int row = -1;
    PointerLeaveCheck leaveCheck{list, [this] { setRow(-1); }};
};

} // namespace Kivo
