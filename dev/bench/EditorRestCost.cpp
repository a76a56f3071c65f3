#include "EditorRestCost.h"

#include "ChordPlayer.h"
#include "Measure.h"
#include "engine/LumarAudioProcessor.h"
#include "hosting/BlockClock.h"
#include "hosting/ChildProgram.h"
#include "ui/editor/EditorSizes.h"
#include "ui/editor/LumarEditor.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

namespace Kivo::bench {
namespace {

using hosting::ChildProgram;

/// Each further empty window lies this far below and right of the one before.
constexpr int windowStagger = 40;

} // namespace
} // namespace Kivo::bench

// The framework's own wait for the next event or message, in which the loop of an application or
// a host sleeps. Its public loop for a while instead looks every millisecond, which would cost the
// measured process a thousand wake-ups a second.
namespace juce::detail {
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace Kivo::bench {
namespace {

/// Runs the message loop for a while as an application's or a host's loop runs.
void runMessageLoop(double seconds) {
    auto over = std::make_shared<bool>(false);
    juce::Timer::callAfterDelay(int(seconds * 1e3), [over] { *over = true; });
    while (!*over)
        juce::detail::dispatchNextMessageOnSystemQueue(false);
}

/// Runs the message loop and returns the process's share of one core.
double processShareOver(double seconds) {
    const double start = processSeconds(), wallStart = wallSeconds();
    runMessageLoop(seconds);
    return (processSeconds() - start) / (wallSeconds() - wallStart);
}

/// How often the threads of this process have given up their core to wait, summed: each such wait
/// ends in a wake-up.
int64_t processWakes() {
    constexpr std::string_view counter = "voluntary_ctxt_switches:";
    int64_t wakes = 0;
    for (const auto& task :
         juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false)) {
        juce::StringArray lines;
        task.getChildFile("status").readLines(lines);
        for (const auto& line : lines)
            if (line.startsWith(counter.data()))
                wakes += line.substring(int(counter.size())).trim().getLargeIntValue();
    }
    return wakes;
}

/// Runs `lumar-host show` with these words until it has shown the editor for `settle`, and then
/// reads its share of one core over `seconds` at a time, each reading after the one before.
std::optional<ProgramReadings> hostShare(const juce::File& host,
                                         const std::vector<std::string>& words, double settle,
                                         double seconds) {
    ChildProgram shown(host, words);
    // "shown" once the window is up; nothing if it failed.
    if (!shown.started() || !shown.waitToSay("shown"))
        return std::nullopt;
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    return readProgram(shown, seconds);
}

/// What each thread that lived through both took between the two counts, over `seconds`.
ThreadShares sharesBetween(const std::vector<ChildProgram::Thread>& before,
                           const std::vector<ChildProgram::Thread>& after, pid_t messageThread,
                           double seconds) {
    struct Taken {
        pid_t id;
        double share, wakes;
    };
    std::vector<Taken> taken;
    for (const auto& thread : after)
        if (const auto earlier = std::ranges::find(before, thread.id, &ChildProgram::Thread::id);
            earlier != before.end())
            taken.push_back({thread.id, (thread.seconds - earlier->seconds) / seconds,
                             double(thread.wakes - earlier->wakes) / seconds});
    ThreadShares shares;
    const auto busiest = std::ranges::max_element(taken, {}, &Taken::wakes);
    for (auto it = taken.begin(); it != taken.end(); ++it) {
        auto [share, wakes] = it == busiest ? std::tie(shares.busiest, shares.busiestWakes)
                              : it->id == messageThread
                                  ? std::tie(shares.message, shares.messageWakes)
                                  : std::tie(shares.others, shares.othersWakes);
        share += it->share;
        wakes += it->wakes;
    }
    return shares;
}

} // namespace

namespace {

juce::Point<int> restingPointer() {
    const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds(true);
    return screen.getBottomRight() - juce::Point<int>(1, 1);
}

} // namespace

void restPointerOutside() {
    juce::Desktop::setMousePosition(restingPointer());
}

bool displayHolds(juce::Rectangle<int> window) {
    const auto placed = window.withPosition(0, 0);
    return juce::Desktop::getInstance().getDisplays().getTotalBounds(true).contains(placed) &&
           !placed.contains(restingPointer());
}

std::optional<double> measureBareWindow(double seconds, int windows) {
    if (juce::Desktop::getInstance().isHeadless())
        return std::nullopt;
    std::vector<std::unique_ptr<juce::Component>> shown;
    for (int i = 0; i < windows; ++i) {
        auto& window = *shown.emplace_back(std::make_unique<juce::Component>());
        window.setBounds(i * windowStagger, i * windowStagger, EditorSizes::designWidth,
                         EditorSizes::designHeight);
        window.addToDesktop(0);
        window.setVisible(true);
    }
    runMessageLoop(seconds < 1.0 ? 0.1 : 2.0);
    return processShareOver(seconds);
}

std::optional<double> countWindowWakes(double seconds) {
    if (juce::Desktop::getInstance().isHeadless())
        return std::nullopt;
    juce::Component window;
    window.setSize(EditorSizes::designWidth, EditorSizes::designHeight);
    window.addToDesktop(0);
    window.setVisible(true);
    runMessageLoop(seconds < 1.0 ? 0.1 : 2.0);
    const auto before = processWakes();
    const double start = wallSeconds();
    runMessageLoop(seconds);
    return double(processWakes() - before) / (wallSeconds() - start);
}

std::optional<double> measureBareWindowBesideSilence(double seconds) {
    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    processor.prepareToPlay(benchRate, benchBlockSize);
    const ChordPlayer host(processor, {});
    return measureBareWindow(seconds, 1);
}

ProgramReadings readProgram(const ChildProgram& program, double seconds) {
    ProgramReadings readings;
    for (auto& reading : readings.shares) {
        const bool first = &reading == &readings.shares.front();
        const auto before = first ? program.threads() : std::vector<ChildProgram::Thread>{};
        const double start = wallSeconds();
        reading = program.shareOver(seconds);
        if (first && seconds > 0.0)
            readings.threads = sharesBetween(before, program.threads(), program.processId(),
                                             wallSeconds() - start);
    }
    return readings;
}

EditorRestCost measureHostedEditorRest(const juce::File& bundle, double seconds) {
    EditorRestCost cost;
    const auto host = juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                          .getSiblingFile("lumar-host");
    if (juce::Desktop::getInstance().isHeadless() || !host.existsAsFile())
        return cost;
    const double settle = restSettleSeconds(seconds);
    const juce::TemporaryFile stateFile(".state");
    restPointerOutside();

    // The state that opens the editor on each page at each scale, as a song stores it.
    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    for (size_t scale = 0; scale < restScales.size(); ++scale) {
        processor.getEngine().instanceRecords().ui.scale = restScales[scale];
        std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor.createEditor()));
        if (!displayHolds(editor->getBounds())) {
            cost.displayTooSmall[scale] = true;
            continue;
        }
        const std::vector<std::string> shown{
            "show",
            "--plugin",
            bundle.getFullPathName().toStdString(),
            "--state",
            stateFile.getFile().getFullPathName().toStdString(),
            "--seconds",
            std::to_string(int(settle + restReadings * seconds) + 5)};
        for (int page = 0; page < editorPages; ++page) {
            editor->getFront().showPage(PageId(page));
            juce::MemoryBlock state;
            processor.getStateInformation(state);
            if (!stateFile.getFile().replaceWithData(state.getData(), state.getSize()))
                return cost;
            // The host's floor beside each page, so that the load of a busy machine, which
            // drifts over the minutes of the run, falls alike on both.
            auto emptyWords = shown;
            emptyWords.insert(emptyWords.end(), {"--window", "empty"});
            const auto floor = hostShare(host, emptyWords, settle, seconds);
            if (!floor)
                return cost;
            cost.emptyWindow[scale][size_t(page)] = floor->shares;
            cost.emptyWindowThreads[scale][size_t(page)] = floor->threads;
            for (const bool held : {false, true}) {
                auto words = shown;
                if (held)
                    words.insert(words.end(), {"--note", std::to_string(restHeldKey)});
                const auto share = hostShare(host, words, settle, seconds);
                if (!share)
                    return cost;
                (held ? cost.noteHeld : cost.atRest)[scale][size_t(page)] = share->shares;
                if (!held)
                    cost.atRestThreads[scale][size_t(page)] = share->threads;
            }
        }
    }
    cost.shown = true;
    return cost;
}

BlockThreadCost measureBlockThread(double seconds) {
    /// Long enough for the init sound's release and its effects' tails.
    constexpr double chordSeconds = 1.0, ringOutSeconds = 5.0;
    /// Played untimed first, as the other rows do.
    constexpr double untimedSeconds = 0.5;
    constexpr int chordKeys = 4;
    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    processor.prepareToPlay(benchRate, benchBlockSize);
    enum class Play { nothing, silence, chordThenSilence };
    const auto shareOfThread = [&](Play play) {
        double share = 0.0;
        std::thread([&] {
            juce::AudioBuffer<float> block(2, benchBlockSize);
            juce::MidiBuffer midi;
            hosting::BlockClock clock(benchRate, benchBlockSize);
            const auto playFor = [&](double length) {
                const auto blocks =
                    clock.blocksPassed() + int64_t(length * benchRate / benchBlockSize);
                while (clock.blocksPassed() < blocks) {
                    if (play != Play::nothing)
                        processor.processBlock(block, midi);
                    midi.clear();
                    clock.waitForNextBlock();
                }
            };
            const bool quick = seconds < 1.0;
            if (play == Play::chordThenSilence) {
                for (const int key : chordOf(chordKeys))
                    midi.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{100}), 0);
                playFor(quick ? 0.0 : chordSeconds);
                midi.addEvent(juce::MidiMessage::allNotesOff(1), 0);
                playFor(quick ? 0.0 : ringOutSeconds);
            }
            playFor(quick ? 0.0 : untimedSeconds);
            const double start = threadSeconds(), wallStart = wallSeconds();
            playFor(seconds);
            share = (threadSeconds() - start) / (wallSeconds() - wallStart);
        }).join();
        return share;
    };
    return {.sleepingOnly = shareOfThread(Play::nothing),
            .playingSilence = shareOfThread(Play::silence),
            .silenceAfterNotes = shareOfThread(Play::chordThenSilence)};
}

} // namespace Kivo::bench
