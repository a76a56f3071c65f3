#include "ui/editor/EditorRest.h"
#include "engine/Messages.h"
#include "engine/sound/SoundEngine.h"
#include "framework/parameters/HostParameters.h"
#include "modulation/DestIds.h"
#include "modulation/Sources.h"
#include "support/FrameCounter.h"
#include "ui/editor/EditorRestFixture.h"
#include "ui/pages/footer/GUI_Footer.h"
#include "ui/pages/header/GUI_HeaderBase.h"
#include "ui/pages/modulation/ModulationPage.h"
#include "ui/pages/retro/GUI_RetroPage.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/envelopes/GUI_LFODisplay.h"
#include "ui/widgets/keyboard/Keyzones.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Kivo::test {
namespace {

TEST(EditorRest, RestsOnceTheDisplaysHadTimeToSettleAndWakesAtTheFirstSign) {
    struct Case {
        const char* what;
        std::function<void(RestReport&, bool& busy, EditorRest&)> wake;
        /// After a sound, at this and every later rest, the effect pictures fall for longer than
        /// the meters.
        int ticksToSettle = EditorRest::settleTicks;
    };
    const Case cases[] = {
        {"a block that leaves something moving",
         [](RestReport& r, bool&, EditorRest&) { r.still = false; },
         EditorRest::settleAfterSoundTicks},
        {"a commit or a parameter change", [](RestReport& r, bool&, EditorRest&) { ++r.stirs; }},
        {"a task or a drag under way", [](RestReport&, bool& busy, EditorRest&) { busy = true; }},
        {"a pointer or key event", [](RestReport&, bool&, EditorRest& rest) { rest.stir(); }},
    };
    static_assert(EditorRest::settleAfterSoundTicks >= visuals::drawingsToStand);
    for (const auto& [what, wake, ticksToSettle] : cases) {
        EditorRest rest;
        RestReport report{.still = true};
        const auto tick = [&](bool busy = false) {
            ++report.blocks;
            return rest.tick(report, busy);
        };
        for (int i = 1; i < EditorRest::settleTicks; ++i)
            ASSERT_FALSE(tick()) << "the displays settle first, tick " << i;
        EXPECT_TRUE(tick()) << what;

        bool busy = false;
        wake(report, busy, rest);
        EXPECT_FALSE(tick(busy)) << what << " wakes the displays on the next tick";
        report.still = true;
        for (int i = 1; i < ticksToSettle; ++i)
            ASSERT_FALSE(tick()) << what << ": they settle again, tick " << i;
        EXPECT_TRUE(tick()) << what;
        ++report.stirs;
        EXPECT_FALSE(tick()) << what << ": an edit wakes them";
        // A picture hidden while it sounded falls only once an edit or a page shows it, so after
        // a sound an edit settles as long; without one, as soon as before.
        for (int i = 1; i < ticksToSettle; ++i)
            ASSERT_FALSE(tick()) << what << ": an edit after the rest settles again, tick " << i;
        EXPECT_TRUE(tick()) << what;
    }

    EditorRest rest;
    const RestReport sounding{.still = false, .blocks = 7};
    for (int i = 0; i < EditorRest::stalledTicks + EditorRest::settleTicks; ++i)
        rest.tick(sounding, false);
    EXPECT_TRUE(rest.isResting()) << "with no block played nothing can sound";
    EXPECT_FALSE(rest.tick({.still = false, .blocks = 8}, false)) << "the next block wakes it";
}

/// A sound whose live pictures all move with a note: an arpeggio on the first layer, its
/// envelope modulating the cutoff, whose ring follows it, and the velocity the resonance, whose
/// ring stands at its full depth from the note's first block: a ring a frame late is plain there,
/// where the envelope's, still in its attack, has moved only a few pixels.
void prepareSound(Instance& instance) {
    auto& image = instance.engine().image();
    image.arp.enabled = 1;
    image.layers[0].modSlots[0] = {
        .source = RouteName("env1"), .destination = RouteName("Cut"), .amount = 100};
    image.layers[0].modSlots[1] = {
        .source = RouteName("vel"), .destination = RouteName("Res"), .amount = 100};
    instance.engine().update();
    instance.front().refreshAll();
}

/// Lets each editor take the step to undo that its showing and the test's edits asked for, which it
/// takes on a timer of its own a moment after the last of them, and deliver what the step
/// announces, by which its undo button lights: false if one never took it. Two editors compared
/// after a fixed wait differed in that button whenever a busy machine brought the first one's
/// timer within the wait and not the second one's.
bool takeTheirUndoSteps(std::initializer_list<Instance*> instances) {
    int taken = 0;
    std::vector<std::function<void()>> takes;
    for (auto* instance : instances) {
        auto& editor = *instance->editor;
        takes.push_back(editor.onUndoSnapshot);
        editor.onUndoSnapshot = [&taken, take = takes.back()] {
            take();
            ++taken;
        };
        // The timer starts again: the step taken then holds every edit asked for before.
        editor.requestUndoSnapshot(false);
    }
    const bool tookThem = pumpUntil([&] { return taken >= std::ssize(instances); });
    for (size_t i = 0; auto* instance : instances)
        instance->editor->onUndoSnapshot = takes[i++];
    deliverPosted();
    return tookThem;
}

/// Every page of the editor, and whether a note moves a picture on it; the header and the
/// footer, which show the output's meter, the voices and the MIDI light, are looked at on each.
struct PageCase {
    PageId id;
    bool showsSound;
};
constexpr PageCase everyPage[] = {
    {PageId::layers, true},  {PageId::arpeggiator, true}, {PageId::librarian, true},
    {PageId::routing, true}, {PageId::modulation, true},  {PageId::instance, false},
    {PageId::retro, true},
};
/// The frames over which a resting editor is watched for repaints.
constexpr int watchedFrames = 90;

/// The pictures of what the editor shows around and on one page.
struct AreaPictures {
    juce::Image page, header, footer;
};

/// The picture of a component with a part of it left out.
juce::Image pictureWithout(juce::Component& component, juce::Component& leftOut) {
    auto picture = pictureOf(component);
    picture.clear(component.getLocalArea(&leftOut, leftOut.getLocalBounds()));
    return picture;
}

/// The pictures leave out the processor read-outs of the footer and the retro page: the load of
/// each instance's own blocks, which two instances never share.
juce::Image pagePictureOf(Instance& instance, PageId id) {
    if (id == PageId::retro)
        return pictureWithout(
            instance.page(id),
            dynamic_cast<GUI_RetroPage&>(instance.page(id)).panel.getInfoArea().cpu.row);
    return pictureOf(instance.page(id));
}

AreaPictures picturesOf(Instance& instance, PageId id) {
    auto& footer = dynamic_cast<GUI_Footer&>(instance.front().getFooter());
    return {pagePictureOf(instance, id), pictureOf(instance.front().getHeader().getComponent()),
            pictureWithout(footer, footer.cpu)};
}

/// Names the area of the editor that a repaint of the window falls in.
std::string areaOf(Instance& instance, PageId id, juce::Rectangle<int> repainted) {
    auto& front = instance.front();
    const std::pair<const char*, juce::Component*> areas[] = {
        {"the header", &front.getHeader().getComponent()},
        {"the footer", &front.getFooter().getComponent()},
        {"the keyboard", &front.getKeyboard().getComponent()},
        {"the page", &instance.page(id)},
    };
    auto* under = instance.window.getComponentAt(repainted.getCentre());
    const auto what = under == nullptr ? std::string()
                                       : std::string(" (") + typeid(*under).name() + " \"" +
                                             under->getName().toStdString() + "\")";
    for (const auto& [name, component] : areas)
        if (instance.window.getLocalArea(component, component->getLocalBounds())
                .intersects(repainted))
            return name + what;
    return "elsewhere" + what;
}

/// With "Limit animations" on or off: the pictures that the setting stills stay still after the
/// rest as in an editor that never rested, and the rest moves as there.
struct EditorRestPictures : testing::TestWithParam<bool> {};

TEST_P(EditorRestPictures,
       AtRestNoAreaRepaintsAndTheClocksSleepAndANoteMovesEveryLivePictureOnTheFirstTick) {
    Instance resting, awake;
    const bool limited = GetParam();
    const juce::ScopedValueSetter<bool> limit(resting.engine().getSharedSettings().limitAnimations,
                                              limited);
    const FrameClock clock;
    for (auto* instance : {&resting, &awake})
        prepareSound(*instance);
    ASSERT_TRUE(takeTheirUndoSteps({&resting, &awake}));

    for (const auto& [id, showsSound] : everyPage) {
        const int page = int(id);
        for (auto* instance : {&resting, &awake}) {
            instance->front().showPage(id);
            FrameClock::give(*instance->editor);
        }
        const auto frames = [&](int count, juce::MidiBuffer midi = {}, bool asItsClocks = false) {
            framesSideBySide(resting, awake, count, std::move(midi), asItsClocks);
        };
        frames(ticksPerMinute);
        ASSERT_TRUE(resting.front().isResting()) << page;
        ASSERT_FALSE(awake.front().isResting());
        const auto still = picturesOf(resting, id);
        EXPECT_LE(differingPixels(still.page, pagePictureOf(awake, id)), clockPixels)
            << "at rest, " << page << " at "
            << whereDiffering(still.page, pagePictureOf(awake, id)).toString();

        // At rest nothing repaints but the dots of the preset's LFOs, which run without notes,
        // and the clocks sleep: on the modulation page until the next dot moves.
        std::vector<juce::Rectangle<int>> dots;
        if (id == PageId::modulation)
            for (const auto& lfo : dynamic_cast<GUI_Modulation&>(resting.page(id)).lfos)
                dots.push_back(resting.window.getLocalArea(&lfo->vis, lfo->vis.getLocalBounds()));
        resting.window.repaints.clear();
        frames(watchedFrames, {}, true);
        EXPECT_TRUE(resting.front().isAsleep()) << "page " << page;
        const auto alarm = resting.front().getRestAlarm();
        if (id == PageId::modulation)
            EXPECT_TRUE(alarm && *alarm * PluginEditor_Front::timerHz >= 2000)
                << "the preset's LFOs, at their slowest, move a dot a column in about a fifth "
                   "of a second";
        else
            EXPECT_FALSE(alarm) << "page " << page << " has nothing to move by itself";
        // The processor read-outs show the load of the machine's own work, which a busy machine
        // changes while the sound rests; they repaint when their figure changes, as any read-out.
        auto& footer = dynamic_cast<GUI_Footer&>(resting.front().getFooter());
        dots.push_back(resting.window.getLocalArea(&footer.cpu, footer.cpu.getLocalBounds()));
        if (id == PageId::retro) {
            auto& cpu = dynamic_cast<GUI_RetroPage&>(resting.page(id)).panel.getInfoArea().cpu.row;
            dots.push_back(resting.window.getLocalArea(&cpu, cpu.getLocalBounds()));
        }
        for (const auto& repainted : resting.window.repaints)
            if (std::ranges::none_of(dots, [&](auto dot) { return dot.contains(repainted); }))
                ADD_FAILURE() << "page " << page << ": " << areaOf(resting, id, repainted)
                              << " repainted " << repainted.toString() << " at rest";

        auto& counted = resting.front().wrapPage<CountingPage>(id);
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
        for (int frame = 0; frame < 8; ++frame) {
            frames(1, frame == 0 ? note : juce::MidiBuffer{});
            ASSERT_EQ(counted.timerSteps, frame + 1) << "page " << page << ", frame " << frame;
            const auto shown = picturesOf(resting, id), never = picturesOf(awake, id);
            EXPECT_LE(differingPixels(shown.page, never.page), clockPixels)
                << "page " << page << ", frame " << frame << " at "
                << whereDiffering(shown.page, never.page).toString();
            EXPECT_LE(differingPixels(shown.header, never.header), clockPixels)
                << "header over page " << page << ", frame " << frame;
            EXPECT_LE(differingPixels(shown.footer, never.footer), clockPixels)
                << "footer under page " << page << ", frame " << frame << " at "
                << whereDiffering(shown.footer, never.footer).toString();
        }
        const auto playing = picturesOf(resting, id);
        if (showsSound && !limited)
            EXPECT_GT(differingPixels(still.page, playing.page), clockPixels)
                << "the note moved the pictures of page " << page;
        EXPECT_GT(differingPixels(still.header, playing.header), clockPixels)
            << "the note moved the header's meter over page " << page;
        EXPECT_GT(differingPixels(still.footer, playing.footer), clockPixels)
            << "the note showed in the footer under page " << page;

        juce::MidiBuffer off;
        off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        for (auto* instance : {&resting, &awake})
            instance->frame(off);
    }
}

INSTANTIATE_TEST_SUITE_P(LimitAnimations, EditorRestPictures, testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

/// Plays blocks and steps the panel until its clocks have stopped; false if they never did.
bool playUntilAsleep(Instance& instance) {
    for (int i = 0; i < 3 * EditorRest::settleAfterSoundTicks && !instance.front().isAsleep(); ++i)
        instance.frame();
    return instance.front().isAsleep();
}

TEST(EditorRestWake, AfterAMinuteAsleepANoteFromTheHostWakesThePageWithinAFrame) {
    Instance instance;
    auto& counted = instance.front().wrapPage<CountingPage>(PageId::layers);
    instance.front().showPage(PageId::layers);
    pumpMessages(50); // the commits that the page's first showing queued
    ASSERT_TRUE(playUntilAsleep(instance)) << "nothing sounds, nothing moves by itself";
    for (int i = 0; i < ticksPerMinute; ++i)
        instance.frame();
    const int stepsAsleep = counted.timerSteps;
    pumpMessages(200);
    EXPECT_EQ(counted.timerSteps, stepsAsleep) << "no clock steps the page while it sleeps";
    auto* zones = findIn<Keyzones>(instance.front().getKeyboard().getComponent());
    ASSERT_NE(zones, nullptr);

    // The host plays the note on its own thread; the panel hears it only through its wake. The
    // frames are counted as the panel's own clock would tick them, on the message loop, which a
    // busy machine delays for the clock and the wake alike.
    FrameCounter frames;
    frames.startTimerHz(PluginEditor_Front::timerHz);
    std::optional<int> stepsAtWake;
    int framesAtWake = 0;
    // Heard after the panel's own listener, which came first.
    instance.engine().getRestWake().addListener(&frames, [&] {
        if (stepsAtWake)
            return;
        stepsAtWake = counted.timerSteps;
        framesAtWake = frames.ticks;
    });
    juce::MidiBuffer note;
    note.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    // Played on a tick, so that the clock's next tick is the first one after the note.
    std::optional<int> framesAtNote;
    frames.onNextTick = [&] {
        framesAtNote = frames.ticks;
        std::thread([&] { instance.processor->processBlock(instance.block, note); }).join();
    };
    ASSERT_TRUE(pumpUntil([&] { return stepsAtWake.has_value(); })) << "the note wakes the panel";
    instance.engine().getRestWake().removeListener(&frames);
    // The next frame may have been due in the loop's turn that brought the wake.
    EXPECT_LE(framesAtWake - *framesAtNote, 1) << "the wake comes within a frame";
    EXPECT_GT(*stepsAtWake, stepsAsleep) << "the page steps as the wake comes, not a frame later";
    EXPECT_FALSE(instance.front().isAsleep());
    EXPECT_TRUE(pumpUntil([&] { return zones->isNoteShownHeld(60); }))
        << "the keyboard shows the host's key, its poll running again";

    juce::MidiBuffer off;
    off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
    instance.frame(off);
    ASSERT_TRUE(playUntilAsleep(instance)) << "it falls asleep again once the note is over";
    EXPECT_FALSE(zones->isNoteShownHeld(60));

    // An edit on the message thread wakes it too, as any pointer event does.
    instance.engine().commit(&SoundEngine::updateLayerFilters, 0);
    EXPECT_TRUE(pumpUntil([&] { return !instance.front().isAsleep(); })) << "a commit";
    ASSERT_TRUE(playUntilAsleep(instance));
    instance.window.hover(instance.page(PageId::layers));
    EXPECT_FALSE(instance.front().isAsleep()) << "a pointer event";
}

TEST(EditorRestWake, WhatTheHostSendsToASleepingEditorShowsWithinAFrame) {
    const auto hostThread = [](std::function<void()> work) { std::thread(std::move(work)).join(); };
    const auto controller = [](int number, int value) {
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::controllerEvent(1, number, value), 0);
        return midi;
    };
    const auto footerOf = [](Instance& instance) -> GUI_Footer& {
        return dynamic_cast<GUI_Footer&>(instance.front().getFooter());
    };
    const auto headerOf = [](Instance& instance) -> GUI_HeaderBase& {
        return dynamic_cast<GUI_HeaderBase&>(instance.front().getHeader());
    };
    const auto atItsTop = [](const GUI_Dial& dial) { return dial.getValue() == dial.getMaximum(); };
    // The sound that a host hands over as a saved song is opened: the same, under another name.
    juce::MemoryBlock renamed;
    {
        Instance other;
        // The name field holds the category's code, a blank and the name.
        other.engine().image().properties.name.assign("PD Handed over");
        other.processor->getStateInformation(renamed);
    }

    struct Case {
        const char* what;
        /// On a tick of the frames' clock, as the host would.
        std::function<void(Instance&)> send;
        std::function<bool(Instance&)> shows;
        /// The frames that it may take after the loop's turn that brings it; none where its own
        /// work takes longer, as long awake as asleep.
        std::optional<int> withinFrames = 1;
    };
    const Case cases[] = {
        {"a controller from the host lights the MIDI light",
         [&](Instance& instance) {
             hostThread([&, midi = controller(1, 90)]() mutable {
                 instance.processor->processBlock(instance.block, midi);
             });
         },
         [&](Instance& instance) { return footerOf(instance).ledOn.getFillAlpha() > 0.0f; }},
        // Controller 12 is the first macro's.
        {"a controller from the host moves the macro that it drives",
         [&](Instance& instance) {
             hostThread([&, midi = controller(12, 127)]() mutable {
                 instance.processor->processBlock(instance.block, midi);
             });
         },
         [&](Instance& instance) { return atItsTop(footerOf(instance).macros.getMacro(0).dial); }},
        {"the host's automation moves its dial",
         [&](Instance& instance) {
             hostThread([&] {
                 instance.processor->getParameters()[HostParam::output]->setValue(1.0f);
                 juce::MidiBuffer none;
                 instance.processor->processBlock(instance.block, none);
             });
         },
         [&](Instance& instance) { return atItsTop(headerOf(instance).output); }},
        {"a state from the host shows its name",
         [&](Instance& instance) {
             instance.processor->setStateInformation(renamed.getData(), int(renamed.getSize()));
         },
         [&](Instance& instance) { return headerOf(instance).name.getText() == "Handed over"; },
         // Every page's refresh after a load takes more than a frame.
         std::nullopt},
    };
    for (const auto& [what, send, shows, withinFrames] : cases) {
        Instance instance;
        instance.front().showPage(PageId::layers);
        pumpMessages(50); // the commits that the page's first showing queued
        ASSERT_TRUE(playUntilAsleep(instance)) << what;
        // The relay of the audio thread's news to the editor rests a second after the last block
        // that stirred.
        ASSERT_TRUE(pumpUntil([&] { return instance.processor->isRelayResting(); })) << what;
        ASSERT_FALSE(shows(instance)) << what;

        // Counted as the panel's own clock would tick, on the message loop, which a busy machine
        // delays for the clock and the wake alike.
        FrameCounter frames;
        frames.startTimerHz(PluginEditor_Front::timerHz);
        std::optional<int> framesAtSend;
        frames.onNextTick = [&] {
            framesAtSend = frames.ticks;
            send(instance);
        };
        std::optional<int> framesAtShown;
        EXPECT_TRUE(pumpUntil([&] {
            if (framesAtSend && !framesAtShown && shows(instance))
                framesAtShown = frames.ticks;
            return framesAtShown.has_value();
        })) << what;
        // The next frame may have been due in the loop's turn that brought the wake.
        if (framesAtShown && withinFrames)
            EXPECT_LE(*framesAtShown - *framesAtSend, *withinFrames) << what << " within a frame";
        EXPECT_FALSE(instance.front().isAsleep()) << what << ": the pages follow what comes next";
    }
}

TEST(EditorRestWake, TheRetroDiskLampGoesOutAfterASaveThatOutlastedTheSettling) {
    Instance instance;
    instance.front().showPage(PageId::retro);
    pumpMessages(50);
    auto& retro = dynamic_cast<GUI_RetroPage&>(instance.page(PageId::retro)).panel;
    auto& worker = instance.editor->getPresetIO();
    double seconds = 0.0;
    retro.clock = [&] { return seconds; };
    // A save begins, and goes on for longer than the pages take to settle, as one that renders a
    // long preview of the sound may.
    worker.sendActionMessage(Message::showProgress);
    ASSERT_TRUE(pumpUntil([&] { return retro.getLitHddIcon() != nullptr; })) << "the lamp lights";
    ASSERT_TRUE(playUntilAsleep(instance));
    ASSERT_NE(retro.getLitHddIcon(), nullptr);
    seconds += 3.0;

    // It ends while the pages sleep: the lamp, lit for longer than its light, goes out at once.
    worker.sendActionMessage(Message::hideProgress);
    EXPECT_TRUE(
        pumpUntil([&] { return retro.getLitHddIcon() == nullptr; }, std::chrono::seconds(1)))
        << "the end of the save wakes the page";
    EXPECT_TRUE(playUntilAsleep(instance));
}

TEST(EditorRestWake, TheTooltipWindowLivesWhileThePointerMovesOverTheEditorOrItsTipShows) {
    Instance instance;
    instance.front().showPage(PageId::layers);
    pumpMessages(10);
    auto& tips = instance.editor->getTooltips();
    instance.window.hover({instance.window, {1590, 1190}});
    EXPECT_EQ(tips.getWindow(), nullptr) << "the pointer is beside the editor";

    auto* dial = findShowing<GUI_Dial>(instance.page(PageId::layers));
    ASSERT_NE(dial, nullptr);
    ASSERT_TRUE(dial->getTooltip().isNotEmpty());
    instance.window.hover(*dial);
    pumpMessages(10);
    ASSERT_NE(tips.getWindow(), nullptr) << "the pointer rests on a dial";
    // Only a process in front shows its tips, and the test's window never takes the focus: the
    // window shows the dial's tip as its timer would.
    auto& window = *tips.getWindow();
    window.displayTip(dial->getScreenBounds().getCentre(), dial->getTooltip());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.getParentComponent(), &instance.editor->getSkinHost())
        << "inside the skin host, at the scale of the pages";
    pumpMessages(2 * tips.getRestMilliseconds());
    EXPECT_EQ(tips.getWindow(), &window) << "a tip that shows stays while the pointer rests";
    // The pointer moves on to a place with no tip, which hides the dial's, and rests there.
    auto& page = instance.page(PageId::layers);
    const auto plain = [&]() -> std::optional<juce::Point<int>> {
        constexpr int step = 8;
        for (int y = 0; y < page.getHeight(); y += step)
            for (int x = 0; x < page.getWidth(); x += step) {
                auto* under = page.getComponentAt(x, y);
                auto* client = dynamic_cast<juce::TooltipClient*>(under);
                if (under != nullptr && (client == nullptr || client->getTooltip().isEmpty()))
                    return juce::Point<int>(x, y);
            }
        return std::nullopt;
    }();
    ASSERT_TRUE(plain.has_value());
    instance.window.hover({page, *plain});
    window.hideTip();
    EXPECT_TRUE(pumpUntil([&] { return tips.getWindow() == nullptr; }))
        << "the pointer rests with no tip to show";
    instance.window.hover({page, *plain + juce::Point<int>(1, 1)});
    EXPECT_NE(tips.getWindow(), nullptr) << "back as the pointer moves";

    instance.window.hover({instance.window, {1590, 1190}});
    EXPECT_EQ(tips.getWindow(), nullptr) << "gone with the pointer";
}

} // namespace
} // namespace Kivo::test
