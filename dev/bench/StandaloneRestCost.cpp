// The rows of the standalone program at rest and with a note held: the real program, started in
// the benchmark's empty home with its page and scale in the state that it keeps between runs,
// playing through the sound server that it finds, measured from outside its process.

#include "EditorRestCost.h"
#include "Measure.h"
#include "SoundServer.h"
#include "engine/LumarAudioProcessor.h"
#include "hosting/ChildProgram.h"
#include "hosting/StandaloneProgram.h"
#include "support/ServerPointer.h"
#include "ui/editor/LumarEditor.h"
#include "ui/editor/StandaloneWindow.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

namespace Kivo::bench {
namespace {

/// The program's start counts as over once it takes less than this share of a core for a second,
/// or after so many seconds.
constexpr double quietShare = 0.1, longestStartSeconds = 30.0;
/// Where the program's window stands: where the benchmark's copy of it finds the keys.
constexpr int windowX = 0, windowY = 0;
/// The name by which the program joins a sound server.
constexpr char clientName[] = "Lumar";
/// A white key is pressed this far down its length, below the black keys beside it.
constexpr float whiteKeyDepth = 0.85f;

/// Whether the component shows within `top`, which itself need not show.
bool showsWithin(const juce::Component& component, const juce::Component& top) {
    for (const auto* step = &component; step != &top; step = step->getParentComponent())
        if (step == nullptr || !step->isVisible() || step->getBounds().isEmpty())
            return false;
    return true;
}

/// Where a user's pointer holds the key on the editor's keyboard strip, on the screen: middle C,
/// or the key in the middle of the strip when it does not show that one. Nothing when the page
/// shows no keyboard.
std::optional<juce::Point<int>> heldKeyOnScreen(LumarEditor& editor) {
    auto* keys = hosting::findKeys(editor.getFront().getKeyboard().getComponent());
    if (keys == nullptr || !showsWithin(*keys, editor))
        return std::nullopt;
    const auto bounds = keys->getLocalBounds().toFloat();
    auto key = keys->getRectangleForKey(restHeldKey);
    if (!bounds.contains(key.getCentre()))
        key = bounds;
    return keys->localPointToGlobal(key.getRelativePoint(0.5f, whiteKeyDepth).toInt());
}

/// The program's share of one core over `seconds` at a time, each reading after the one before,
/// from `settle` after the pointer began to hold the key at `held`, if there is one.
ProgramReadings shareHeld(const ChildProgram& standalone, test::ServerPointer& pointer,
                          std::optional<juce::Point<int>> held, double settle, double seconds) {
    if (held) {
        pointer.moveTo(*held);
        pointer.press();
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    const auto share = readProgram(standalone, seconds);
    if (held) {
        pointer.release();
        restPointerOutside();
    }
    return share;
}

/// Starts the program, waits until its start is over, holds the key at `held` if there is one,
/// and gives the program's readings over `seconds` each, `settle` after. A program that does not
/// play through the benchmark's sound server is started again.
std::optional<ProgramReadings> standaloneShare(const juce::File& program, const SoundServer& server,
                                               test::ServerPointer& pointer,
                                               std::optional<juce::Point<int>> held, double settle,
                                               double seconds) {
    constexpr int starts = 3;
    for (int start = 1; start <= starts; ++start) {
        ChildProgram standalone(program, {}, ChildProgram::Output::dropped);
        if (!standalone.started())
            return std::nullopt;
        standalone.waitUntilQuiet(quietShare, longestStartSeconds);
        if (server.running() && !server.plays(clientName) && start < starts)
            continue;
        return shareHeld(standalone, pointer, held, settle, seconds);
    }
    return std::nullopt;
}

} // namespace

EditorRestCost measureStandaloneEditorRest(double seconds) {
    EditorRestCost cost;
    const auto program =
        juce::File::getSpecialLocation(juce::File::currentExecutableFile).getSiblingFile("Lumar");
    test::ServerPointer pointer;
    if (juce::Desktop::getInstance().isHeadless() || !program.existsAsFile() || !pointer.ready())
        return cost;
    const SoundServer server(int(benchRate), benchBlockSize);
    cost.playsThrough = server.describe();
    const double settle = restSettleSeconds(seconds);
    restPointerOutside();

    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    // The state as the program keeps it: a block of its own for each, which the processor fills.
    const auto keepState = [&processor] {
        juce::MemoryBlock state;
        processor.getStateInformation(state);
        return hosting::keepStandaloneState(state, {windowX, windowY});
    };
    // The first start in a new home builds what the program keeps there: untimed.
    if (!keepState() || !standaloneShare(program, server, pointer, {}, settle, 0.0))
        return cost;

    for (size_t scale = 0; scale < restScales.size(); ++scale)
        for (const bool held : {false, true}) {
            // A note is held as a user without a keyboard of their own holds it: on the keyboard
            // strip, shown for it.
            auto& records = processor.getEngine().instanceRecords().ui;
            records.scale = restScales[scale];
            records.keyboardShown = held ? 1 : 0;
            StandaloneWindow window("Lumar", {});
            window.showEditorOf(processor);
            window.setTopLeftPosition(windowX, windowY);
            window.keepOnScreen();
            auto* editor = dynamic_cast<LumarEditor*>(window.getEditor());
            if (editor == nullptr)
                return cost;
            if (!displayHolds(window.getBounds())) {
                cost.displayTooSmall[scale] = true;
                continue;
            }
            for (int page = 0; page < editorPages; ++page) {
                editor->getFront().showPage(PageId(page));
                const auto key = held ? heldKeyOnScreen(*editor) : std::nullopt;
                auto& share = (held ? cost.noteHeld : cost.atRest)[scale][size_t(page)];
                if (held && !key) {
                    share.fill(std::numeric_limits<double>::quiet_NaN());
                    continue;
                }
                if (!keepState())
                    return cost;
                const auto measured =
                    standaloneShare(program, server, pointer, key, settle, seconds);
                if (!measured)
                    return cost;
                share = measured->shares;
                if (!held)
                    cost.atRestThreads[scale][size_t(page)] = measured->threads;
            }
        }
    cost.shown = true;
    return cost;
}

} // namespace Kivo::bench
