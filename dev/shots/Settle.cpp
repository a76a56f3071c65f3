#include "shots/Settle.h"

#include "engine/OS.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/LumarEditor.h"
#include "ui/graphics/DisplayClock.h"
#include "ui/widgets/ComponentSearch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace shots {

namespace {

/// Where the held clock starts, in seconds: any fixed moment.
constexpr double clockStart = 1000.0;
constexpr double millisecondsPerSecond = 1000.0;
/// How long a turn of the loop runs while `waitFor` looks again.
constexpr int waitTurnMilliseconds = 10;
/// The longest wait for something that must come: two minutes, which only a fault reaches.
constexpr auto longestWait = std::chrono::minutes(2);

/// The shares done that held progress bars show, in the order of the bars in their window.
constexpr double heldShares[] = {0.6, 0.3};
/// A bar drops to a lower share at its next step, and climbs by at most this share per
/// millisecond of the wall clock since its last step.
constexpr double climbPerMillisecond = 0.0008;
constexpr int climbMargin = 50;

/// A bar's step, which its own timer otherwise takes: it catches up with the bar's share.
void stepBar(juce::ProgressBar& bar) {
    // The timer is a private base of the bar; only an explicit cast of the old form may name it.
    auto* timer = (juce::Timer*)&bar;
    timer->timerCallback();
}

/// The front panels of the editors on the screen.
template <typename Visit>
void forEachShownFront(Visit&& visit) {
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* editor = dynamic_cast<LumarEditor*>(desktop.getComponent(i));
            editor != nullptr && editor->isShowing())
            visit(editor->getFront());
}

} // namespace

void holdClock() {
    Kivo::DisplayClock::hold(clockStart);
}

void settle(int milliseconds) {
    // A page that rests steps only what moves by itself, by an alarm of the wall clock; whether
    // it has begun to rest depends on how many frames have passed since the last stir.
    forEachShownFront([](PluginEditor_Front& front) { front.stirRest(); });
    Kivo::DisplayClock::advance(milliseconds / millisecondsPerSecond);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
    forEachShownFront([](PluginEditor_Front& front) {
        front.stirRest();
        front.tick();
    });
}

void waitFor(const std::function<bool()>& done, const char* what) {
    const auto deadline = std::chrono::steady_clock::now() + longestWait;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(fmt::format("waited in vain for {}", what));
        juce::MessageManager::getInstance()->runDispatchLoopUntil(waitTurnMilliseconds);
    }
}

void parkPointer() {
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display == nullptr)
        return;
    // The screen's last pixel, which a window that fits lies beside.
    const auto parked = display->totalArea.getBottomRight() - juce::Point<int>(1, 1);
    juce::Desktop::setMousePosition(parked);
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i) {
        auto* peer = juce::ComponentPeer::getPeer(i);
        peer->handleMouseEvent(
            juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal(parked.toFloat()),
            {}, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
            juce::Time::currentTimeMillis());
    }
    settle();
}

void showEdits(LumarEditor& editor) {
    editor.getOS().update();
    editor.refreshAll();
}

void dismissMenus() {
    juce::PopupMenu::dismissAllActiveMenus();
    parkPointer();
}

void holdProgress(juce::Component& shown) {
    std::vector<Kivo::ProgressBarEx*> bars;
    for (auto* bar : Kivo::findAllIn<Kivo::ProgressBarEx>(shown))
        if (bar->isShowing())
            bars.push_back(bar);
    if (bars.empty())
        return;
    for (auto* bar : bars) {
        bar->progress = 0.0;
        stepBar(*bar);
    }
    juce::Thread::sleep(int(heldShares[0] / climbPerMillisecond) + climbMargin);
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i]->progress = heldShares[std::min(i, std::size(heldShares) - 1)];
        stepBar(*bars[i]);
    }
}

} // namespace shots
