// The dots of the preset's LFOs at rest in an editor on the display, the host playing its blocks at
// a sound card's pace on a thread of its own and the message loop asleep between its events, as in
// the program: each move of the dots wakes the message thread once.

#include "support/MessageLoop.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/FrontPanel.h"
#include "ui/editor/PageIds.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace juce::detail {
/// One turn of the framework's message loop, as the program's loop runs it: asleep until an event
/// comes when none waits, where a test's pump looks again every millisecond.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce::detail

namespace Kivo::test {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// A sound card's block at the rate of the tests.
constexpr int cardBlock = 512;

/// The times the calling thread gave up its core to wait for something.
int64_t wakesOfThisThread() {
    constexpr std::string_view counter = "voluntary_ctxt_switches:";
    std::ifstream status("/proc/thread-self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(counter))
            return std::stoll(line.substr(counter.size()));
    return 0;
}

/// Runs the message loop as the program does for a while.
void runAsTheProgram(Seconds time) {
    for (const auto end = Clock::now() + time; Clock::now() < end;)
        juce::detail::dispatchNextMessageOnSystemQueue(false);
}

/// Plays blocks of nothing at a sound card's pace, as a host's audio thread does, while it lives.
class SoundCard {
public:
    explicit SoundCard(juce::AudioProcessor& processor)
        : thread([this, &processor] {
              juce::AudioBuffer<float> block(2, cardBlock);
              juce::MidiBuffer none;
              const auto each =
                  std::chrono::duration_cast<Clock::duration>(Seconds(cardBlock / editorTestRate));
              for (auto due = Clock::now(); !stopped; due += each) {
                  block.clear();
                  processor.processBlock(block, none);
                  std::this_thread::sleep_until(due + each);
              }
          }) {}
    ~SoundCard() {
        stopped = true;
        thread.join();
    }

private:
    std::atomic<bool> stopped{false};
    std::thread thread;
};

/// The window that holds the editor on the display, counting its paints.
struct Window : juce::Component {
    void paintOverChildren(juce::Graphics&) override { ++paints; }
    int paints = 0;
};

TEST(LfoDotsOnDisplay, EachMoveOfTheDotsWakesTheMessageThreadOnce) {
    ASSERT_FALSE(juce::Desktop::getInstance().isHeadless());
    auto processor = EditorTest::makeProcessor();
    processor->prepareToPlay(editorTestRate, cardBlock);
    std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor->createEditor()));
    ASSERT_NE(editor, nullptr);
    // Nobody touches an editor at rest: the pointer lies beside it.
    juce::Desktop::setMousePosition(
        juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getBottomRight() -
        juce::Point<int>(1, 1));
    Window window;
    window.setSize(editor->getWidth(), editor->getHeight());
    window.addAndMakeVisible(*editor);
    window.addToDesktop(0);
    window.setVisible(true);
    ASSERT_TRUE(pumpUntil([&] { return window.paints > 0; }));
    auto& front = editor->getFront();

    {
        const SoundCard card(*processor);
        constexpr double counted = 3.0; // seconds
        struct Counts {
            int64_t wakes = 0;
            int paints = 0;
        };
        // The page at rest for a while, once its panel sleeps, as the program's loop runs.
        const auto atRest = [&](PageId id) {
            front.showPage(id);
            const bool moves = id == PageId::modulation;
            EXPECT_TRUE(pumpUntil([&] {
                return front.isAsleep() && (front.getRestAlarm() || !moves);
            })) << pageNameOf(id);
            runAsTheProgram(Seconds(0.5));
            const auto wakes = wakesOfThisThread();
            const int paints = window.paints;
            runAsTheProgram(Seconds(counted));
            return Counts{wakesOfThisThread() - wakes, window.paints - paints};
        };
        // What else wakes the thread at rest, on a page where nothing moves.
        const auto still = atRest(PageId::routing);
        const auto dots = atRest(PageId::modulation);

        testing::Test::RecordProperty("dotWakes", int(dots.wakes));
        testing::Test::RecordProperty("dotPaints", dots.paints);
        testing::Test::RecordProperty("wakesAtRest", int(still.wakes));
        // The init sound's dots move a column about eight times a second, all four at once.
        EXPECT_GE(dots.paints, int(counted * 5.0));
        EXPECT_LE(double(dots.wakes - still.wakes), dots.paints * 1.25)
            << dots.wakes << " wakes of the message thread for " << dots.paints << " paints, "
            << still.wakes << " on a page at rest";
        EXPECT_TRUE(front.isAsleep()) << "the dots move the page alone";
    }

    window.removeChildComponent(editor.get());
    editor.reset();
    juce::LocalisedStrings::setCurrentMappings(nullptr);
}

} // namespace
} // namespace Kivo::test
