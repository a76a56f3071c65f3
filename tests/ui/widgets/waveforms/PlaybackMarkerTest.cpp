/*
 * Checks where a playback marker places itself in its parent and that clicks pass through to the
 * view below.
 */
#include "ui/support/TestWindow.h"
#include "ui/widgets/waveforms/GUI_PlaybackPositionMarker.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(PlaybackMarker, EndsItsLineAtThePositionAndLetsClicksThrough) {
    TestWindow window;
    juce::Component view;
    GUI_PlaybackPositionMarker marker;
    window.add(view, {0, 0, 400, 100});
    view.addAndMakeVisible(marker);
    marker.setBounds(5, 7, 20, 100);
    marker.setPosition(100);
    // 100 - 20 wide - 2 gives 78, and the earlier y of 7 becomes 0.
    EXPECT_EQ(marker.getPosition(), juce::Point(78, 0));
    // x = 80 lies inside the marker, which spans 78 to 98.
    EXPECT_EQ(view.getComponentAt(80, 50), &view) << "the marker takes no clicks";
}

} // namespace
} // namespace Kivo::test
