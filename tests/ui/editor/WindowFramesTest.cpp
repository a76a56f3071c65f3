// The frames of a window of the framework, on which the editor's window stands: a window in which
// nothing changes lets its process sleep, and what is drawn or listens to the frames still comes
// on the next frame.
#include "support/FrameCounter.h"
#include "support/MessageLoop.h"
#include "support/ServerPointer.h"
#include "support/ThreadWakes.h"
#include "ui/editor/EditorFixture.h"
#include "ui/editor/FrontPanel.h"
#include "ui/pages/librarian/FolderItems.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>
#include <unistd.h>

// After the toolkit's headers, which use names that the protocol's make into macros.
#include "support/CoreProtocol.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>

namespace Kivo::test {
namespace {

using namespace std::chrono_literals;

/// What is left of the process at rest: the framework's timer thread wakes ten times a second to
/// keep its coarse clock current and once to let go of the window's idle buffer, and a thread pool
/// looks for work twice a second. A window that takes every frame wakes its timer thread and the
/// message thread a hundred times a second or more each.
constexpr int mostWakesASecondAtRest = 40;
constexpr auto settled = 500ms;

/// A window of the framework on the display, which counts its paints.
struct PaintedWindow : juce::Component {
    explicit PaintedWindow(juce::Rectangle<int> bounds = {400, 300}) {
        setBounds(bounds);
        addToDesktop(0);
        setVisible(true);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::darkgrey); }
    // Called for every paint of the window, however much of it its children cover.
    void paintOverChildren(juce::Graphics&) override {
        ++paints;
        if (clock != nullptr && !ticksAtFirstPaint)
            ticksAtFirstPaint = clock->ticks;
    }
    void minimisationStateChanged(bool minimised) override { toldMinimised = minimised; }
    int paints = 0;
    std::optional<bool> toldMinimised;
    /// While set, the first paint notes the clock's count as it is drawn: the same turn of the
    /// loop may bring a tick after the paint, which the paint did not wait for.
    const FrameCounter* clock = nullptr;
    std::optional<int> ticksAtFirstPaint;
};

/// Sets a window's state as a window manager does, on a connection of its own to the display:
/// hidden, which is minimised, or nothing.
class WindowManagerState {
public:
    WindowManagerState() {
        x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (x11 == nullptr)
            return;
        openDisplay = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
        internAtom = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
        changeProperty = reinterpret_cast<ChangeProperty>(dlsym(x11, "XChangeProperty"));
        deleteProperty = reinterpret_cast<DeleteProperty>(dlsym(x11, "XDeleteProperty"));
        sync = reinterpret_cast<Sync>(dlsym(x11, "XSync"));
        if (openDisplay && closeDisplay && internAtom && changeProperty && deleteProperty && sync)
            display = openDisplay(nullptr);
    }
    ~WindowManagerState() {
        if (display != nullptr)
            closeDisplay(display);
        if (x11 != nullptr)
            dlclose(x11);
    }
    WindowManagerState(const WindowManagerState&) = delete;
    WindowManagerState& operator=(const WindowManagerState&) = delete;

    [[nodiscard]] bool ready() const { return display != nullptr; }

    /// The names of the states, which a window manager makes when it starts.
    void makeNames() {
        if (display == nullptr)
            return;
        for (const char* name : {"_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
            internAtom(display, name, 0);
        sync(display, 0);
    }

    /// Waits until the server has it, not until the window has heard of it.
    void setHidden(const juce::Component& window, bool hidden) {
        const auto handle = Window(reinterpret_cast<uintptr_t>(window.getWindowHandle()));
        const Atom state = internAtom(display, "_NET_WM_STATE", 0);
        if (hidden) {
            const Atom hiddenState = internAtom(display, "_NET_WM_STATE_HIDDEN", 0);
            changeProperty(display, handle, state, atomType, 32, PropModeReplace,
                           reinterpret_cast<const unsigned char*>(&hiddenState), 1);
        } else {
            deleteProperty(display, handle, state);
        }
        sync(display, 0);
    }

private:
    static constexpr Atom atomType = 4; ///< the core protocol's ATOM
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using InternAtom = Atom (*)(void*, const char*, int);
    using ChangeProperty = int (*)(void*, Window, Atom, Atom, int, int, const unsigned char*, int);
    using DeleteProperty = int (*)(void*, Window, Atom);
    using Sync = int (*)(void*, int);

    void* x11 = nullptr;
    void* display = nullptr;
    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    InternAtom internAtom = nullptr;
    ChangeProperty changeProperty = nullptr;
    DeleteProperty deleteProperty = nullptr;
    Sync sync = nullptr;
};

/// The tests' server has no window manager, which would have made the names of the window states
/// before any window opened, and the framework looks them up once, as it opens the display: they
/// are made as the tests begin, before any test opens it, on a connection kept open, since a
/// server whose last client leaves starts afresh without them. Not as the program loads: the
/// display that CTest gives a test is taken only in main.
class WindowStateNames final : public testing::Environment {
public:
    void SetUp() override {
        names = std::make_unique<WindowManagerState>();
        names->makeNames();
    }
    void TearDown() override { names.reset(); }

private:
    std::unique_ptr<WindowManagerState> names;
};

[[maybe_unused]] testing::Environment* const windowStateNames =
    testing::AddGlobalTestEnvironment(new WindowStateNames);

int frameRateHz() {
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    const int hz =
        display != nullptr ? juce::roundToInt(display->verticalFrequencyHz.value_or(0.0)) : 0;
    return hz > 0 ? hz : 100;
}

/// Starts a clock at the display's frame rate and lets it tick twice first: the framework's timer
/// thread fires a timer that is started while it sleeps at once, ahead of its interval, and then
/// on the interval from there on.
void startFrameClock(FrameCounter& frames) {
    frames.startTimerHz(frameRateHz());
    ASSERT_TRUE(pumpUntil([&] { return frames.ticks >= 2; }));
}

/// Does `request` on a tick of the clock and counts the clock's ticks from there to the window's
/// first paint, as it is drawn; nothing if it never is. A frame that is due a frame after the
/// request falls due with the clock's next tick.
std::optional<int> ticksUntilDrawn(PaintedWindow& window, FrameCounter& frames,
                                   const std::function<void()>& request) {
    std::optional<int> ticksAtRequest;
    window.ticksAtFirstPaint.reset();
    frames.onNextTick = [&] {
        ticksAtRequest = frames.ticks;
        window.clock = &frames;
        request();
    };
    const bool drawn = pumpUntil([&] { return window.ticksAtFirstPaint.has_value(); });
    window.clock = nullptr;
    frames.onNextTick = {};
    if (!drawn)
        return std::nullopt;
    return *window.ticksAtFirstPaint - *ticksAtRequest;
}

/// How often the process's other threads woke a second while the loop ran for a while.
double wakesASecond(int milliseconds = 1000) {
    const auto before = wakesOfOtherThreads();
    const auto start = std::chrono::steady_clock::now();
    pumpMessages(milliseconds);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return double(wakesOfOtherThreads() - before) / took.count();
}

/// Shows a window and waits until it has been drawn and its frames had time to stop.
void showAndSettle(PaintedWindow& window) {
    ASSERT_TRUE(pumpUntil([&] { return window.paints > 0; })) << "the window is drawn";
    // The display's answers to a new window, its exposure and placement, may bring more paints.
    for (int paints = -1; paints != window.paints;) {
        paints = window.paints;
        pumpMessages(int(settled.count()));
    }
}

TEST(WindowFrames, AWindowAtRestSleepsAndARepaintIsDrawnOnTheNextFrame) {
    ASSERT_FALSE(juce::Desktop::getInstance().isHeadless());
    PaintedWindow window;
    showAndSettle(window);
    // Long enough for the idle back buffer to be let go, so that the first repaint below also
    // makes it anew.
    EXPECT_LE(wakesASecond(4000), mostWakesASecondAtRest)
        << "nothing to draw and nobody listening: no frames";

    // A repaint after that rest, and again each time the frames have stopped once more.
    for (int round = 0; round < 3; ++round) {
        FrameCounter frames;
        startFrameClock(frames);
        const auto ticks = ticksUntilDrawn(window, frames, [&] { window.repaint(); });
        ASSERT_TRUE(ticks) << "round " << round;
        // The clock's next tick may come first on the loop's turn that brings the frame.
        EXPECT_LE(*ticks, 1) << "drawn on the first frame, round " << round;
        frames.stopTimer();
        pumpMessages(int(settled.count()));
    }
    EXPECT_LE(wakesASecond(), mostWakesASecondAtRest) << "asleep again";
}

TEST(WindowFrames, AListenerOnASleepingWindowHearsEveryFrameUntilItGoes) {
    ASSERT_FALSE(juce::Desktop::getInstance().isHeadless());
    PaintedWindow window;
    showAndSettle(window);

    FrameCounter frames;
    int heard = 0;
    std::optional<int> ticksAtAttach, ticksAtFirstFrame;
    startFrameClock(frames);
    std::optional<juce::VBlankAttachment> listener;
    // Attached on a tick, so that the clock's next tick is the first one after it.
    frames.onNextTick = [&] {
        ticksAtAttach = frames.ticks;
        listener.emplace(&window, [&] {
            if (heard++ == 0)
                ticksAtFirstFrame = frames.ticks;
        });
    };
    ASSERT_TRUE(pumpUntil([&] { return heard > 0; })) << "the frames start for a listener";
    EXPECT_LE(*ticksAtFirstFrame - *ticksAtAttach, 1) << "on the first frame";

    // The frames go on with nothing to draw: each tick of a clock at their rate brings one, as
    // far as a busy machine lets both run.
    constexpr int ticksWatched = 30;
    const int heardBefore = heard, ticksBefore = frames.ticks, paints = window.paints;
    ASSERT_TRUE(pumpUntil([&] { return frames.ticks >= ticksBefore + ticksWatched; }));
    EXPECT_GE(heard - heardBefore, ticksWatched / 2);
    EXPECT_EQ(window.paints, paints) << "frames alone draw nothing";

    listener.reset();
    frames.stopTimer();
    pumpMessages(int(settled.count()));
    EXPECT_LE(wakesASecond(), mostWakesASecondAtRest) << "asleep once it went";
}

/// A pipe whose reading end the message loop can watch.
struct Pipe {
    Pipe() { ready = ::pipe(ends) == 0; }
    ~Pipe() {
        for (const int end : ends)
            if (ready)
                ::close(end);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    [[nodiscard]] int reader() const { return ends[0]; }
    void ring() const { [[maybe_unused]] const auto written = ::write(ends[1], "x", 1); }
    void drain() const {
        char got = 0;
        [[maybe_unused]] const auto read = ::read(ends[0], &got, 1);
    }
    int ends[2] = {-1, -1};
    bool ready = false;
};

TEST(WindowFrames, ADescriptorLetGoByAnEarlierCallbackOfTheSameTurnIsNotCalled) {
    // Both descriptors are ready in one turn of the loop, which calls them in the order of their
    // numbers. The first one's callback lets go of the second and gives its number to a newcomer,
    // as closing a window and opening another in one event does with their frame clocks.
    auto first = std::make_unique<Pipe>();
    auto second = std::make_unique<Pipe>();
    ASSERT_TRUE(first->ready && second->ready);
    ASSERT_LT(first->reader(), second->reader());
    const int number = second->reader();
    bool oldCalled = false, newcomerCalled = false, firstCalled = false;
    std::unique_ptr<Pipe> newcomer;
    juce::LinuxEventLoop::registerFdCallback(number, [&](int) { oldCalled = true; });
    juce::LinuxEventLoop::registerFdCallback(first->reader(), [&](int) {
        firstCalled = true;
        first->drain();
        juce::LinuxEventLoop::unregisterFdCallback(number);
        second.reset();
        newcomer = std::make_unique<Pipe>();
        juce::LinuxEventLoop::registerFdCallback(newcomer->reader(),
                                                 [&](int) { newcomerCalled = true; });
    });
    first->ring();
    second->ring();

    ASSERT_TRUE(pumpUntil([&] { return firstCalled; }));
    EXPECT_FALSE(oldCalled) << "the callback that was let go";
    ASSERT_NE(newcomer, nullptr);
    EXPECT_EQ(newcomer->reader(), number) << "the newcomer took the number that was let go";
    EXPECT_FALSE(newcomerCalled) << "nothing was written to the newcomer";
    newcomer->ring();
    EXPECT_TRUE(pumpUntil([&] { return newcomerCalled; })) << "the newcomer is called for itself";
    juce::LinuxEventLoop::unregisterFdCallback(first->reader());
    juce::LinuxEventLoop::unregisterFdCallback(newcomer->reader());
}

TEST(WindowFrames, AWindowClosedByAnEventOfTheTurnThatBringsItsFrameIsGoneCleanly) {
    // A menu dismissed by a click closes its window in the turn of the loop in which the window's
    // frame may also fall due: the frame of the window just closed is not dispatched.
    ASSERT_FALSE(juce::Desktop::getInstance().isHeadless());
    const Pipe closer; // made first, so that its callback comes first in a turn
    ASSERT_TRUE(closer.ready);
    auto window = std::make_unique<PaintedWindow>();
    showAndSettle(*window);
    int frames = 0;
    auto listener = std::make_unique<juce::VBlankAttachment>(window.get(), [&] { ++frames; });
    ASSERT_TRUE(pumpUntil([&] { return frames > 0; })) << "its frames run";
    juce::LinuxEventLoop::registerFdCallback(closer.reader(), [&](int) {
        closer.drain();
        listener.reset();
        window.reset();
    });
    closer.ring();
    // The loop is not turned meanwhile, so that the next frame falls due in the turn that closes.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(pumpUntil([&] { return window == nullptr; }));
    pumpMessages(int(settled.count()));
    juce::LinuxEventLoop::unregisterFdCallback(closer.reader());
}

TEST(WindowFrames, AWindowKnowsWhetherItIsMinimisedFromWhatTheServerReports) {
    // A page that moves at rest asks whether it shows on every move: the window answers from
    // the changes of its state that the server has reported, without asking the server again.
    ASSERT_FALSE(juce::Desktop::getInstance().isHeadless());
    WindowManagerState manager;
    ASSERT_TRUE(manager.ready());
    PaintedWindow window;
    showAndSettle(window);
    ASSERT_TRUE(window.isShowing());

    for (const bool hidden : {true, false, true, false}) {
        SCOPED_TRACE(hidden ? "minimised" : "shown again");
        manager.setHidden(window, hidden);
        EXPECT_EQ(window.isShowing(), hidden)
            << "the server is not asked: its news is not read yet";
        ASSERT_TRUE(pumpUntil([&] { return window.isShowing() != hidden; }));
        EXPECT_EQ(window.getPeer()->isMinimised(), hidden);
        EXPECT_EQ(window.toldMinimised, std::optional<bool>(hidden))
            << "and it tells its component";
    }
}

TEST(WindowFrames, TheModulationPageMovesItsDotsAgainOnceItsWindowShowsAgain) {
    // While the window is minimised nothing on the page shows, and the panel sleeps without an
    // alarm; shown again, the preset's free-running LFOs move on.
    ASSERT_FALSE(juce::Desktop::getInstance().isHeadless());
    WindowManagerState manager;
    ASSERT_TRUE(manager.ready());
    auto processor = EditorTest::makeProcessor();
    processor->prepareToPlay(editorTestRate, editorTestBlock);
    std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor->createEditor()));
    ASSERT_NE(editor, nullptr);
    PaintedWindow window(editor->getLocalBounds());
    window.addAndMakeVisible(*editor);
    showAndSettle(window);
    auto& front = editor->getFront();
    front.showPage(PageId::modulation);
    ASSERT_TRUE(pumpUntil([&] { return front.isAsleep() && front.getRestAlarm(); }))
        << "its dots move at rest";

    for (int round = 0; round < 2; ++round) {
        manager.setHidden(window, true);
        ASSERT_TRUE(pumpUntil([&] { return !front.getRestAlarm(); }))
            << "nothing to move while minimised, round " << round;
        manager.setHidden(window, false);
        ASSERT_TRUE(pumpUntil([&] { return front.getRestAlarm().has_value(); }))
            << "the dots move again, round " << round;
    }
    window.removeChildComponent(editor.get());
    editor.reset();
    juce::LocalisedStrings::setCurrentMappings(nullptr);
}

/// The product's editor in a window of its own on the display, the pointer lying beside it:
/// nobody touches an editor at rest. A page shown under the pointer hears it enter, which wakes the
/// panel as any pointer event does, and a busy machine brought that event after the panel had
/// fallen asleep, into the second that counts the wakes.
struct EditorOnDisplay {
    EditorOnDisplay() {
        processor->prepareToPlay(editorTestRate, editorTestBlock);
        window.setSize(editor->getWidth(), editor->getHeight());
        beside = juce::Desktop::getInstance()
                     .getDisplays()
                     .getPrimaryDisplay()
                     ->userArea.getBottomRight() -
                 juce::Point<int>(1, 1);
        juce::Desktop::setMousePosition(beside);
        window.addAndMakeVisible(*editor);
    }
    ~EditorOnDisplay() {
        window.removeChildComponent(editor.get());
        editor.reset();
        juce::LocalisedStrings::setCurrentMappings(nullptr);
    }
    std::unique_ptr<LumarAudioProcessor> processor = EditorTest::makeProcessor();
    std::unique_ptr<LumarEditor> editor{dynamic_cast<LumarEditor*>(processor->createEditor())};
    PaintedWindow window;
    juce::Point<int> beside;
};

TEST(WindowFrames, AnEditorAtRestLetsItsWindowSleepAndANoteIsDrawnOnTheNextFrame) {
    ASSERT_FALSE(juce::Desktop::getInstance().isHeadless());
    EditorOnDisplay shown;
    auto& [processor, editor, window, beside] = shown;
    ASSERT_FALSE(window.getScreenBounds().contains(beside))
        << "the display leaves room beside the window";
    showAndSettle(window);
    auto& front = editor->getFront();

    for (int page = 0; page < numPages; ++page) {
        const auto id = PageId(page);
        const auto name = std::string(pageNameOf(id));
        front.showPage(id);
        // No block plays, as in a host that stopped: nothing can sound, and the panel sleeps.
        ASSERT_TRUE(pumpUntil([&] { return front.isAsleep(); })) << name;
        pumpMessages(int(settled.count()));
        // The preset's LFOs run without notes; their dots move a column a few times a second at
        // most, and each move is one frame's drawing.
        EXPECT_LE(wakesASecond(), mostWakesASecondAtRest) << name << " at rest";
    }

    // The host plays a note on its own thread after the rest: its keyboard, meters and read-outs
    // are drawn on the next frame.
    front.showPage(PageId::layers);
    ASSERT_TRUE(pumpUntil([&] { return front.isAsleep(); }));
    pumpMessages(1000);
    FrameCounter frames;
    startFrameClock(frames);
    juce::AudioBuffer<float> block(2, editorTestBlock);
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    const auto ticks = ticksUntilDrawn(
        window, frames, [&] { std::thread([&] { processor->processBlock(block, note); }).join(); });
    ASSERT_TRUE(ticks) << "the note is drawn";
    // The loop may bring the clock's next tick before the panel's wake, and the window's frame
    // that draws what the panel changed is due a frame after the wake.
    EXPECT_LE(*ticks, 2) << "drawn on the first frame after the wake";
    frames.stopTimer();
}

TEST(WindowFrames, APointerThatRestsOverAnEditorAtRestWakesNoMoreThanOneBesideIt) {
    ASSERT_FALSE(juce::Desktop::getInstance().isHeadless());
    EditorOnDisplay shown;
    auto& [processor, editor, window, beside] = shown;
    showAndSettle(window);
    auto& front = editor->getFront();
    // As a user's pointer comes, from outside the program.
    constexpr int pointerSettleMs = 50;
    // A look of the pointer's place by the clock, ten times a second, wakes the framework's timer
    // thread and the message thread twice as often or more.
    constexpr double mostWakesAdded = 10.0;
    ServerPointer pointer;
    ASSERT_TRUE(pointer.ready());

    // What draws the pointer over it of its own accord, where nothing else lies over it: the rows
    // of the lists, the librarian's folders and the drop-downs.
    struct Spot {
        juce::Component* component = nullptr;
        juce::Point<int> onScreen;
    };
    const auto firstShowing = [&](juce::Component& within, auto* kind) {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        std::function<std::optional<Spot>(juce::Component&)> find = [&](juce::Component& in) {
            auto centre = in.getScreenBounds().getCentre();
            if (auto* list = dynamic_cast<juce::ListBox*>(&in))
                centre =
                    list->getListBoxModel() != nullptr && list->getListBoxModel()->getNumRows() > 0
                        ? in.localPointToGlobal(list->getRowPosition(0, true).getCentre())
                        : juce::Point<int>();
            auto* atCentre = window.getComponentAt(window.getLocalPoint(nullptr, centre));
            if (dynamic_cast<Kind*>(&in) != nullptr && in.isShowing() && atCentre != nullptr &&
                (atCentre == &in || in.isParentOf(atCentre)))
                return std::optional<Spot>(Spot{&in, centre});
            for (auto* child : in.getChildren())
                if (auto found = find(*child))
                    return found;
            return std::optional<Spot>();
        };
        return find(within);
    };
    // The pointer comes to a place and rests there; the panel steps for a while after it moved,
    // and then sleeps. A page just shown may still lay itself out under the pointer, so it comes
    // again until what lies there has heard it.
    const auto restAt = [&](juce::Point<int> onScreen, juce::Component* over) {
        const bool heard = pumpUntil([&, step = 0]() mutable {
            pointer.moveTo(onScreen.translated(step++ % 2, 0));
            pumpMessages(pointerSettleMs);
            return over == nullptr || over->isMouseOver(true);
        });
        return heard && pumpUntil([&] { return front.isAsleep(); });
    };

    for (int page = 0; page < numPages; ++page) {
        const auto id = PageId(page);
        front.showPage(id);
        ASSERT_TRUE(restAt(beside, nullptr)) << pageNameOf(id);
        pumpMessages(int(settled.count()));
        const double wakesBeside = wakesASecond();

        auto& shownPage = front.getPage(id).getComponent();
        // The page's own, and once the header's.
        auto* header = page == 0 ? &front.getHeader().getComponent() : nullptr;
        for (const auto& spot :
             {firstShowing(shownPage, static_cast<juce::ListBox*>(nullptr)),
              firstShowing(shownPage, static_cast<GUI_LibFolders::GUI_FolderItem*>(nullptr)),
              firstShowing(shownPage, static_cast<Kivo::GUI_DropdownMenu*>(nullptr)),
              header ? firstShowing(*header, static_cast<Kivo::GUI_DropdownMenu*>(nullptr))
                     : std::nullopt}) {
            if (!spot)
                continue;
            const auto where = std::string(pageNameOf(id)) + ", over " +
                               spot->component->getName().toStdString() + " at " +
                               spot->onScreen.toString().toStdString();
            ASSERT_TRUE(restAt(spot->onScreen, spot->component)) << where;
            pumpMessages(int(settled.count()));
            EXPECT_LE(wakesASecond(), wakesBeside + mostWakesAdded) << where;
        }
    }
    pointer.moveTo(beside);
}

} // namespace
} // namespace Kivo::test
