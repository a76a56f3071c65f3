#include "shots/StandaloneChord.h"

#include "bench/SoundServer.h"
#include "engine/LumarAudioProcessor.h"
#include "engine/OS.h"
#include "hosting/ChildProgram.h"
#include "hosting/StandaloneProgram.h"
#include "shots/ProgramEar.h"
#include "shots/ScreenGrab.h"
#include "support/ServerPointer.h"
#include "ui/editor/LumarEditor.h"
#include "ui/editor/StandaloneWindow.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace shots {

namespace {

using Clock = std::chrono::steady_clock;

/// The sound server's pace, as a sound card's.
constexpr int serverRate = 44100, serverBlockSize = 512;
/// The name by which the program joins a sound server.
constexpr char clientName[] = "Lumar";
/// Times the program is started on one state before it is taken for not playing: a server that
/// is still letting the last one go, or that finds it too slow for a block under the machine's
/// load, plays nothing of it.
constexpr int starts = 3;
/// The chord counts as heard once the program's output reaches this amplitude (-80 dB) and stands
/// this many times (12 dB) above what it played at rest, such as a vinyl unit's surface.
constexpr float heardAmplitude = 1.0e-4f, heardOverRest = 4.0f;
/// The program's start counts as over once it takes less than this share of a core for a second,
/// or after so many seconds.
constexpr double quietShare = 0.1, longestStartSeconds = 30.0;
/// Where the program's window stands, as its settings place it.
constexpr int windowX = 0, windowY = 0;
/// A white key is pressed this far down its length, below the black keys beside it.
constexpr float whiteKeyDepth = 0.85f;

/// Where the program's window lies on the screen and where on it the pointer clicks the chord's
/// keys, as a copy of its window in this process lays them out on the same state and display.
struct Placing {
    juce::Rectangle<int> window;
    std::vector<juce::Point<int>> keys;
};

Placing placingOf(LumarAudioProcessor& shown) {
    StandaloneWindow window(clientName, {});
    window.showEditorOf(shown);
    window.setTopLeftPosition(windowX, windowY);
    window.keepOnScreen();
    auto* editor = dynamic_cast<LumarEditor*>(window.getEditor());
    auto* keys = editor != nullptr
                     ? Kivo::hosting::findKeys(editor->getFront().getKeyboard().getComponent())
                     : nullptr;
    if (keys == nullptr || !keys->isVisible() || keys->getBounds().isEmpty())
        throw std::runtime_error("the view shows no keyboard strip to hold a key on");
    Placing placing{window.getBounds(), {}};
    for (const int note : chord) {
        const auto key = keys->getRectangleForKey(note);
        if (!keys->getLocalBounds().toFloat().contains(key.getCentre()))
            throw std::runtime_error("the keyboard strip does not show the chord's keys");
        placing.keys.push_back(
            keys->localPointToGlobal(key.getRelativePoint(0.5f, whiteKeyDepth).toInt()));
    }
    return placing;
}

/// Waits, as the user does, while the program runs by itself.
void waitUntil(Clock::time_point moment) {
    std::this_thread::sleep_until(moment);
}

class StandaloneStage {
public:
    explicit StandaloneStage(const juce::File& started)
        : program(started), server(serverRate, serverBlockSize) {
        if (!program.existsAsFile())
            throw std::runtime_error("no standalone program at " +
                                     program.getFullPathName().toStdString());
        if (!pointer.ready())
            throw std::runtime_error("the display's pointer can't be driven (no test extension)");
        if (!server.running())
            throw std::runtime_error("no sound server to play through: " + server.describe());
    }

    std::vector<ChordFrame> show(LumarAudioProcessor& shown) {
        // The Hold switch keeps the keys sounding that the pointer clicks one after the other.
        auto& hold = shown.getEngine().instanceRecords().sound.hold;
        const auto unheld = hold;
        hold = 1;
        juce::MemoryBlock state;
        shown.getStateInformation(state);
        hold = unheld;
        const auto placing = placingOf(shown);
        const auto window = placing.window;
        const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds(true);
        const auto outside = screen.getBottomRight() - juce::Point<int>(1, 1);
        if (!screen.contains(window) || window.contains(outside))
            throw std::runtime_error("the display has no room for the window and the pointer");
        pointer.moveTo(outside);
        for (int start = 1; start <= starts; ++start) {
            if (!Kivo::hosting::keepStandaloneState(state, {windowX, windowY}))
                throw std::runtime_error("can't write the standalone program's settings");
            Kivo::hosting::ChildProgram standalone(program, {},
                                                   Kivo::hosting::ChildProgram::Output::dropped);
            if (!standalone.started())
                throw std::runtime_error("can't start " + program.getFullPathName().toStdString());
            standalone.waitUntilQuiet(quietShare, longestStartSeconds);
            ProgramEar ear(clientName);
            if (!ear.listening())
                continue;
            float atRest = 0.0f;
            auto taken = frames(window, placing.keys, outside, ear, atRest);
            if (ear.loudest() >= std::max(heardAmplitude, atRest * heardOverRest))
                return taken;
            std::fputs("lumar-shots: the chord was not heard; the program starts again\n", stderr);
        }
        throw std::runtime_error("the standalone program does not play the chord through the "
                                 "sound server");
    }

private:
    /// The window at rest, and as the chord sounds with the pointer beside the window.
    /// `ear` hears the chord alone, from just before it is played; `atRest` is what it heard
    /// before.
    std::vector<ChordFrame> frames(juce::Rectangle<int> window,
                                   const std::vector<juce::Point<int>>& keys,
                                   juce::Point<int> outside, ProgramEar& ear, float& atRest) {
        const auto shown = Clock::now();
        std::vector<ChordFrame> taken;
        for (int frame = 0; frame < restFrames; ++frame) {
            waitUntil(shown + restFrameTime(frame));
            taken.push_back({grabScreen(window)});
        }
        atRest = ear.loudest();
        ear.listenAfresh();
        const auto struck = Clock::now();
        for (const auto key : keys)
            pointer.click(key);
        pointer.moveTo(outside);
        for (const int due : frameMilliseconds) {
            waitUntil(struck + std::chrono::milliseconds(due));
            const auto at = Clock::now();
            taken.push_back({grabScreen(window),
                             std::chrono::duration_cast<std::chrono::milliseconds>(at - struck)});
        }
        return taken;
    }

    juce::File program;
    Kivo::bench::SoundServer server;
    Kivo::test::ServerPointer pointer;
};

} // namespace

ChordStage standaloneStage(const juce::File& program) {
    auto stage = std::make_shared<StandaloneStage>(program);
    return [stage](LumarAudioProcessor& shown) { return stage->show(shown); };
}

} // namespace shots
