// A plug-in's window embedded in a host's window, as the framework's hosting shows a plug-in's
// editor (the test host and the developer's host both do): news of the plug-in's window that the
// host heard just before it let go of it is not answered once the host's side is gone. The answer
// comes on a later turn of the message loop, where it found the host's side deleted: a host that
// closed an editor just after it had resized itself crashed at its next turn.

#include "support/MessageLoop.h"

#include <juce_gui_extra/juce_gui_extra.h>

// After the toolkit's headers, which use names that the protocol's make into macros.
#include "support/CoreProtocol.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace Kivo::test {
namespace {

constexpr int width = 200, height = 100;
constexpr int settleMilliseconds = 100;

TEST(EmbeddedWindow, ANewSizeOfThePluginsWindowHeardAsTheHostLetsGoOfItIsNotAnsweredAfterwards) {
    ASSERT_FALSE(juce::Desktop::getInstance().isHeadless());
    juce::Component plugin; // stands for the plug-in's own window
    plugin.setSize(width, height);
    plugin.addToDesktop(0);
    const auto pluginWindow = reinterpret_cast<uintptr_t>(plugin.getWindowHandle());
    ASSERT_NE(pluginWindow, 0u);

    juce::Component host;
    host.setSize(width, height);
    // As the framework's hosting embeds it: the host keeps the plug-in's window at its own size.
    constexpr bool wantsFocus = false, pluginResizesHost = false;
    auto embedded =
        std::make_unique<juce::XEmbedComponent>(pluginWindow, wantsFocus, pluginResizesHost);
    embedded->setSize(width, height);
    host.addAndMakeVisible(*embedded);
    host.addToDesktop(0);
    host.setVisible(true);
    pumpMessages(settleMilliseconds);

    // The server tells the host of the plug-in window's new size, and the host lets go of the
    // window before the loop turns again.
    XEvent resized{};
    resized.xany.type = ConfigureNotify;
    resized.xany.window = pluginWindow;
    EXPECT_TRUE(juce::juce_handleXEmbedEvent(nullptr, &resized)) << "the host heard it";
    embedded.reset();
    // The address sanitizer sees the host's side used after it was deleted, if it is.
    pumpMessages(settleMilliseconds);
}

} // namespace
} // namespace Kivo::test
