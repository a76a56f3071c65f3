// The viewers over a playing engine: which view shows, what a click or a drag stores and how it
// sounds, and that damaged records draw without reading outside them.

#include "ui/parts/oscillators/viewers/GUI_OSCViewer.h"

#include "support/Audio.h"
#include "support/MessageLoop.h"
#include "support/SampleLibrary.h"
#include "ui/parts/oscillators/viewers/FMViews.h"
#include "ui/parts/oscillators/viewers/GUI_SampleViewer.h"
#include "ui/parts/oscillators/viewers/GUI_VirtualAnalogViewer.h"
#include "ui/parts/oscillators/viewers/GUI_WavetableViewer.h"
#include "ui/parts/oscillators/viewers/OscillatorFixture.h"
#include "ui/parts/oscillators/viewers/ViewerGeometry.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Kivo::test {
namespace {

struct Viewers : OscillatorTest {
    double loudness() { return rms(hold(60, 0.3)); }

    /// Paints the component as the window would.
    static void paintOnce(juce::Component& component) {
        // At least one pixel each way, so a component without a size still has an image to paint
        // into.
        juce::Image image(juce::Image::ARGB, std::max(component.getWidth(), 1),
                          std::max(component.getHeight(), 1), true);
        juce::Graphics g(image);
        component.paintEntireComponent(g, false);
    }

    // The skin only gets a reference, and the caller's pointer stays the owner. In the tests that
    // pointer is a local, so the component goes before the fixture and its skin do.
    template <typename T>
    T& place(std::unique_ptr<T>& owner, juce::Rectangle<int> bounds) {
        skin.add(*owner, bounds);
        return *owner;
    }
};

TEST_F(Viewers, TheViewFollowsTheTypeByte) {
    auto viewer = std::make_unique<GUI_OSCViewer>(context, 0);
    place(viewer, {0, 0, 560, 180});
    struct Case {
        OscillatorType type;
        juce::Component* view;
    };
    // Sample and grain share one view. The type bytes 8 and 200 show none, and the viewer must
    // still step and paint then.
    const Case cases[] = {
        {OscillatorType::virtualAnalog, &viewer->getVirtualAnalogView()},
        {OscillatorType::sample, &viewer->getSampleView()},
        {OscillatorType::wavetable, &viewer->getWavetableView()},
        {OscillatorType::fm, &viewer->getFMView()},
        {OscillatorType::grain, &viewer->getSampleView()},
        {OscillatorType(8), nullptr},
        {OscillatorType(200), nullptr},
    };
    for (const auto& c : cases) {
        osc().type = c.type;
        // Storing the byte alone tells nobody. The refresh of that field is what makes the viewer
        // change its view.
        context.binder.refresh(&osc().type);
        EXPECT_EQ(viewer->getVisibleView(), c.view) << int(c.type);
        viewer->updateVisibleView();
        paintOnce(*viewer);
    }
}

// Counts the views as they come into being: one for the first type, a second for FM, a third for
// the sample type, and still three after going back to virtual analog, whose view is used again.
TEST_F(Viewers, AViewIsMadeWhenFirstShownWithWhatWasSetBefore) {
    osc().type = OscillatorType::virtualAnalog;
    auto viewer = std::make_unique<GUI_OSCViewer>(context, 0);
    // These settings arrive before the FM and sample views exist, so the viewer has to remember
    // them and hand them to each view it makes later. The checks below look for them in views made
    // afterwards.
    viewer->setBackgroundColourId(Colour::display);
    viewer->setCornerFlags(0);
    viewer->setShowDetails(false);
    place(viewer, {0, 0, 300, 120});
    EXPECT_EQ(viewer->getNumMadeViews(), 1) << "a layer tab of a virtual-analog slot";

    osc().type = OscillatorType::fm;
    context.binder.refresh(&osc().type);
    EXPECT_EQ(viewer->getNumMadeViews(), 2);
    EXPECT_EQ(viewer->getVisibleView(), &viewer->getFMView());
    EXPECT_TRUE(viewer->getFMView().isOpaque()) << "its background and corners";
    EXPECT_EQ(viewer->getFMView().getBounds(), viewer->getLocalBounds());

    osc().type = OscillatorType::sample;
    context.binder.refresh(&osc().type);
    EXPECT_EQ(viewer->getNumMadeViews(), 3);
    EXPECT_TRUE(viewer->getSampleView().getInfo().getBounds().isEmpty()) << "no details";
    osc().type = OscillatorType::virtualAnalog;
    context.binder.refresh(&osc().type);
    EXPECT_EQ(viewer->getNumMadeViews(), 3);
}

// A view may call itself opaque only with a background colour and square corners, as nothing
// behind an opaque component is painted. Rounded corners leave pixels that it does not cover, and
// so does a missing colour.
TEST_F(Viewers, OpaqueOnlyWhenItFillsEveryPixel) {
    auto viewer = std::make_unique<GUI_OSCViewer>(context, 0);
    place(viewer, {0, 0, 200, 100});
    auto& va = viewer->getVirtualAnalogView();
    viewer->setBackgroundColourId(-1);
    viewer->setCornerFlags(0);
    EXPECT_FALSE(va.isOpaque());
    viewer->setBackgroundColourId(Colour::display);
    EXPECT_TRUE(va.isOpaque());
    viewer->setCornerFlags(2);
    EXPECT_FALSE(va.isOpaque());
}

TEST_F(Viewers, ABackgroundTheSkinDoesNotDefineLeavesTheViewsClear) {
    constexpr int undefinedColour = 0x7ff00001;
    osc().type = OscillatorType::sample;
    auto viewer = std::make_unique<GUI_OSCViewer>(context, 0);
    place(viewer, {0, 0, 200, 100});
    viewer->setCornerFlags(0);
    auto& va = viewer->getVirtualAnalogView();
    const auto& renderer = viewer->getSampleView().getRenderer();
    struct Case {
        int id;
        bool opaque;
    };
    // The defined colour comes first, so the undefined one has to turn an opaque view clear again
    // and can't pass on the initial state. An undefined colour must behave just like -1, which
    // stands for no background.
    for (const auto& c :
         {Case{Colour::display, true}, Case{undefinedColour, false}, Case{-1, false}}) {
        viewer->setBackgroundColourId(c.id);
        EXPECT_EQ(renderer.isOpaque(), c.opaque) << c.id;
        EXPECT_EQ(va.isOpaque(), c.opaque) << c.id;
    }
}

TEST_F(Viewers, ClickingAnOperatorBoxSwitchesItAndItsSound) {
    setType(OscillatorType::fm);
    const double before = loudness();
    // The later checks are fractions of this loudness, so they would mean nothing if the engine
    // were silent.
    ASSERT_GT(before, 0.01);

    auto diagram = std::make_unique<GUI_FMAlgorithm>(context, 0);
    place(diagram, {0, 0, 115, 119});
    // The point to click comes from the layout function, given the same bounds as the diagram, and
    // not from a fixed pixel.
    const auto box = OSHelpers::OSC::fmOperatorBox({0, 0, 115, 119}, 1.5f, 3.0f); // A, the carrier
    const auto click = [&] {
        const auto at = box.getCentre();
        diagram->mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                            {}, 1.0f, 0, 0, 0, 0, diagram.get(), diagram.get(),
                                            juce::Time::getCurrentTime(), at,
                                            juce::Time::getCurrentTime(), 1, false));
    };
    // Switching the carrier off must bring the sound below one hundredth of its loudness, and a
    // second click at the same point must bring it back to within a tenth. So the click both
    // stores the byte and reaches the playing engine.
    click();
    EXPECT_EQ(fm().operators[0].enabled, 0);
    EXPECT_LT(loudness(), before * 0.01);
    click();
    EXPECT_EQ(fm().operators[0].enabled, 1);
    EXPECT_NEAR(loudness(), before, before * 0.1);
}

TEST_F(Viewers, DrawingHarmonicsMakesTheWaveformTheUsers) {
    setType(OscillatorType::fm);
    // Counts how often the waveform field is announced. It must read exactly 1 after the first
    // drag, so neither the registration nor a later drag may add to it.
    int waveformRefreshes = 0;
    context.binder.addRefreshCallback([&] { ++waveformRefreshes; }, this,
                                      BoundField(fm().operators[0].waveform), false);
    auto bars = std::make_unique<GUI_FMHarmonics>(context, 0, 0);
    place(bars, {0, 0, 201, 100});
    const auto columns = OSHelpers::OSC::harmonicsColumns({0, 0, 201, 100});
    const auto drag = [&](juce::Point<float> at, juce::ModifierKeys mods = {}) {
        bars->mouseDrag(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                         mods, 1.0f, 0, 0, 0, 0, bars.get(), bars.get(),
                                         juce::Time::getCurrentTime(), at,
                                         juce::Time::getCurrentTime(), 1, false));
    };
    // Two pixels from the top of the third column asks for nearly full level on the third
    // harmonic. This first stroke also changes the waveform from sine to user, which is the one
    // refresh expected.
    drag({columns[2].getCentreX(), 2.0f});
    EXPECT_EQ(fm().operators[0].waveform, FMWaveform::user);
    EXPECT_EQ(waveformRefreshes, 1);
    // The sine's own harmonic stays beside the drawn one, and both share full scale.
    EXPECT_FLOAT_EQ(fm().operators[0].userLevels[0], 0.5f);
    EXPECT_FLOAT_EQ(fm().operators[0].userLevels[2], 0.5f);
    EXPECT_EQ(fm().operators[0].userAmp[2], 23170);
    // With shift held the harmonic is cleared, though the pointer is as high as before. The
    // waveform is the user's already, so no further refresh is due.
    drag({columns[2].getCentreX(), 2.0f}, juce::ModifierKeys::shiftModifier);
    EXPECT_FLOAT_EQ(fm().operators[0].userLevels[2], 0.0f);
    EXPECT_EQ(waveformRefreshes, 1);
    // The callback refers to a local counter, and the binder outlives this function, so it has to
    // be removed before the end.
    context.binder.removeRefreshCallback(this, &fm().operators[0].waveform);
}

TEST_F(Viewers, DamagedRecordsDrawWithinBounds) {
    auto viewer = std::make_unique<GUI_OSCViewer>(context, 0);
    place(viewer, {0, 0, 300, 120});
    auto diagram = std::make_unique<GUI_FMAlgorithm>(context, 0);
    place(diagram, {0, 0, 115, 119});
    auto bars = std::make_unique<GUI_FMHarmonics>(context, 0, 3);
    // Shows operator 3, the one damaged below, in a space of 4 by 4 pixels, too small for ordinary
    // columns.
    place(bars, {0, 0, 4, 4});
    // The same damage is written in each round, because each type brings up another view and so
    // other drawing code.
    for (const auto type : {OscillatorType::virtualAnalog, OscillatorType::fm,
                            OscillatorType::wavetable, OscillatorType::sample}) {
        osc().type = type;
        fm().algorithm = 99;
        fm().operators[3].waveform = FMWaveform(42);
        fm().operators[3].userLevels.fill(std::numeric_limits<float>::infinity());
        osc().drive = -128;
        engine().image().oscillatorNames[0].path.assign("OSC/../../nothing");
        context.binder.refreshAll();
        viewer->updateVisibleView();
        paintOnce(*viewer);
        paintOnce(*diagram);
        paintOnce(*bars);
    }
    // The stored levels are infinite, so these values show that the bars limit what they read
    // before drawing with it.
    for (const float level : bars->getLevels())
        EXPECT_TRUE(std::isfinite(level));
}

// The dial over the wavetable picture stores the position of the slot it shows, through a viewer
// made anew and after the viewer moved to another slot and back.
TEST_F(Viewers, TheWavetableDialStoresThePositionAfterTheViewerComesBack) {
    osc(0).type = OscillatorType::wavetable;
    osc(1).type = OscillatorType::wavetable;
    auto viewer = std::make_unique<GUI_OSCViewer>(context, 0);
    place(viewer, {0, 0, 300, 120});
    const auto drag = [&](double to) {
        // The notification is synchronous, so the value has passed through the dial's binding when
        // the call returns, as in a real drag.
        viewer->getWavetableView().getPositionDial().setValue(to, juce::sendNotificationSync);
    };
    drag(20.0);
    EXPECT_EQ(osc(0).wavetablePosition, 20);

    // The new viewer is built before the assignment destroys the old one, so for a moment both are
    // tied to slot 0. What the old one releases as it goes must not undo the new one's binding;
    // the drag to 40 checks this.
    viewer = std::make_unique<GUI_OSCViewer>(context, 0);
    place(viewer, {0, 0, 300, 120});
    EXPECT_EQ(viewer->getWavetableView().getPositionDial().getValue(), 20.0) << "shown again";
    drag(40.0);
    EXPECT_EQ(osc(0).wavetablePosition, 40);

    // After the move the same dial must write to slot 1 only. A binding left behind on slot 0
    // would turn its 40 into 60.
    viewer->setOscIndex(1);
    drag(60.0);
    EXPECT_EQ(osc(1).wavetablePosition, 60);
    EXPECT_EQ(osc(0).wavetablePosition, 40) << "the slot it left is let go";
    viewer->setOscIndex(0);
    drag(80.0);
    EXPECT_EQ(osc(0).wavetablePosition, 80);
    EXPECT_EQ(osc(1).wavetablePosition, 60);
}

TEST_F(Viewers, ASecondSlotIsFollowedAfterMoving) {
    auto viewer = std::make_unique<GUI_OSCViewer>(context, 0);
    place(viewer, {0, 0, 300, 120});
    engine().image().oscillators[5].type = OscillatorType::wavetable;
    // The type of slot 5 was stored without a refresh, so the move itself must read it. The
    // refresh further down then shows that the viewer listens to the new slot's type field as
    // well.
    viewer->setOscIndex(5);
    EXPECT_EQ(viewer->getVisibleView(), &viewer->getWavetableView());
    EXPECT_EQ(viewer->getWavetableView().getOscIndex(), 5);
    engine().image().oscillators[5].type = OscillatorType::fm;
    context.binder.refresh(&engine().image().oscillators[5].type);
    EXPECT_EQ(viewer->getVisibleView(), &viewer->getFMView());
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

TEST_F(Viewers, HoveringAudioFilesLightsTheViewAndDropsGoToItsSlot) {
    auto viewer = std::make_unique<GUI_OSCViewer>(context, 0);
    place(viewer, {0, 0, 200, 100});
    // The viewer was made for slot 0, and the slot it reports as a drop target has to follow this
    // move.
    viewer->setOscIndex(7);
    EXPECT_EQ(viewer->getOscillator(), 7);
    const juce::StringArray files{"/tmp/a.wav"};
    viewer->fileDragEnter(files, 10, 10);
    EXPECT_TRUE(viewer->isDragOver());
    viewer->fileDragExit(files);
    EXPECT_FALSE(viewer->isDragOver());
    // Refused by its extension, before any hovering starts.
    EXPECT_FALSE(viewer->isInterestedInFileDrag({"/tmp/notes.txt"}));
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

/// Holds the engine's state on a thread of its own, as a preset load does, and names the slot's
/// set anew while it holds it.
class StateHolder {
public:
    // Returns only once the thread holds the state and has set the new name, so the caller can
    // count on both from the next line on.
    StateHolder(OS& engine, int slot, std::string newName)
        : thread([&engine, slot, newName = std::move(newName), this] {
              const auto held = engine.holdState();
              engine.image().oscillatorNames[size_t(slot)].path.assign(newName);
              holding = true;
              // The hold ends by itself at this limit, so a test that waits for the state by
              // mistake fails and does not hang.
              const auto end = std::chrono::steady_clock::now() + eventLimit;
              while (!released && std::chrono::steady_clock::now() < end)
                  std::this_thread::yield();
          }) {
        while (!holding)
            std::this_thread::yield();
    }
    ~StateHolder() { release(); }
    // May be called more than once, as the destructor calls it again: after the first join the
    // thread is no longer joinable. When it returns the thread has ended, and its hold on the
    // state with it.
    void release() {
        released = true;
        if (thread.joinable())
            thread.join();
    }

private:
    std::atomic<bool> holding{false}, released{false};
    // Declared after the flags, because members are initialised in order and the thread uses both
    // flags as soon as it starts.
    std::thread thread;
};

// The answer has three values: true or false when the name could be compared, and nullopt when
// another thread holds the state. The question must not wait for a load, since it is asked on the
// message thread.
TEST_F(Viewers, TheSetsNameIsReadOnlyWhileNoLoadHoldsIt) {
    auto& name = engine().image().oscillatorNames[0].path;
    name.assign("User Samples/Strings");
    {
        // The holder has already renamed the set to Brass, so the message would match. The answer
        // is still nullopt, as the name may not be read now. The end of this block frees the state
        // and leaves the new name in place.
        StateHolder load(engine(), 0, "User Samples/Brass");
        EXPECT_EQ(tellsOfSlotSet(engine(), 0, "lmrSampleChanged:Brass"), std::nullopt);
    }
    struct Case {
        const char* message;
        bool tells;
    };
    // Only the last part of the path counts, without regard to case, and only behind the right
    // message prefix: the bare "Brass" matches the name but is no sample message.
    for (const auto& c :
         {Case{"lmrSampleChanged:Brass", true}, Case{"lmrSampleChanged:bRASS", true},
          Case{"lmrSampleChanged:Strings", false}, Case{"presetLoaded", false},
          Case{"Brass", false}})
        EXPECT_EQ(tellsOfSlotSet(engine(), 0, c.message), c.tells) << c.message;
    // Slot 64 gets a plain false and not nullopt, so nobody keeps asking about it.
    EXPECT_EQ(tellsOfSlotSet(engine(), 64, "lmrSampleChanged:Brass"), false);

    // A worker renames the set again and again while the message thread asks; the thread
    // sanitizer sees whether the two ever touch the name at once.
    std::atomic<bool> done{false};
    // The worker takes the state for each single rename, so the other thread finds it now free,
    // now held.
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            const auto held = engine().holdState();
            name.assign(i % 2 ? "User Samples/Brass" : "User Samples/Strings");
        }
        done = true;
    });
    // Which answer comes back depends on timing, so none is checked. What matters is that both
    // threads keep at it until the worker is done.
    while (!done)
        (void)tellsOfSlotSet(engine(), 0, "lmrSampleChanged:Brass");
    worker.join();
}

// A message that arrives while the name can't be read must not be lost. The viewer keeps it and
// asks again at its next step, then forgets it, so one message gives one reload.
TEST_F(Viewers, AReloadThatComesDuringALoadIsHeardAtTheNextStep) {
    setType(OscillatorType::sample);
    auto viewer = std::make_unique<GUI_OSCViewer>(context, 0);
    place(viewer, {0, 0, 300, 120});
    ASSERT_TRUE(viewer->getSampleView().isShowing());
    int reloads = 0;
    viewer->onSampleSelected = [&](int, int) { ++reloads; };

    StateHolder load(engine(), 0, "User Samples/Brass");
    // Sent while the load holds the state. Pumping delivers it, but the viewer can't yet tell
    // whether it concerns its slot, so the count stays at 0.
    processor->sendActionMessage("lmrSampleChanged:Brass");
    pumpMessages(20);
    EXPECT_EQ(reloads, 0);
    load.release();
    viewer->updateVisibleView();
    EXPECT_EQ(reloads, 1);
    viewer->updateVisibleView();
    EXPECT_EQ(reloads, 1) << "once";

    // The state is free now, so the message is answered as it is delivered, with no step needed.
    // The lower-case name still matches.
    processor->sendActionMessage("lmrSampleChanged:brass");
    pumpMessages(20);
    EXPECT_EQ(reloads, 2);
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

/// A set of two looped tones, one for the low keys and one for the high ones.
struct FollowedSamples : Viewers {
    // Each file's unity note is the note it sounds, so keys 48 and 72 play their samples at the
    // recorded speed. The loop lets a held key go on sounding past the file's end.
    FollowedSamples() {
        for (const auto& [file, root] :
             {std::pair("Pack/wav/Keys/low.wav", 48), std::pair("Pack/wav/Keys/high.wav", 72)})
            writeAudio(library.samples(file), {.channels = {toFrames(sine(noteHertz(root), 1.0))},
                                               .unityNote = uint32_t(root),
                                               .loop = AudioFile::Loop{0, 44100}});
    }

    // The set is loaded in the background, so this waits until both zones are there before the
    // refresh tells the views. The assertion leaves only this function when it fails, not the test
    // that called it.
    void load(OscillatorType type) {
        setType(type);
        engine().loadOscillatorSample(0, "Pack/Keys");
        ASSERT_TRUE(pumpUntil([&] {
            const auto slot = readOscillatorSlot(engine(), 0, 0);
            return slot && slot->multisample && slot->multisample->getZones(0).size() == 2;
        }));
        context.binder.refreshAll();
    }

    /// The key goes down and sounds for a while, as the viewer steps along.
    void press(int note) {
        juce::MidiBuffer on;
        on.addEvent(juce::MidiMessage::noteOn(1, note, uint8_t{100}), 0);
        playLeft(*processor, 0.05, on);
    }
    void playOn(double seconds = 0.05) {
        juce::MidiBuffer nothing;
        playLeft(*processor, seconds, nothing);
    }
    // The half second lets the tails fade, so that no voice of the released key is left to be
    // followed.
    void releaseAll() {
        juce::MidiBuffer off;
        off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        playLeft(*processor, 0.5, off);
    }
    /// Two steps, as the timer takes them: the engine tells what it played from the second on.
    void step(GUI_OSCViewer& viewer) {
        // Between the two updates the engine plays 0.01 s, which counts towards the distance that
        // a play position moves.
        viewer.updateVisibleView();
        playOn(0.01);
        viewer.updateVisibleView();
    }

    const SampleLibrary library;
};

TEST_F(FollowedSamples, PlayPositionsFollowTheHeldNoteOfTheShownLayer) {
    load(OscillatorType::sample);
    auto viewer = std::make_unique<GUI_OSCViewer>(context, 0);
    place(viewer, {0, 0, 400, 160});
    auto& view = viewer->getSampleView();
    ASSERT_TRUE(view.isShowing());
    // A reference to the renderer's own list, so each later check sees the markers of the latest
    // step.
    const auto& marks = view.getRenderer().getMarkers();

    press(72);
    step(*viewer);
    EXPECT_EQ(view.getSample(), 1) << "the high key's sample is shown";
    // The first step switched the view to the high key's sample. This one gives the markers time
    // to appear on it.
    step(*viewer);
    ASSERT_EQ(marks.size(), 1u);
    const int first = marks[0];
    playOn(0.1);
    step(*viewer);
    ASSERT_EQ(marks.size(), 1u);
    // The 0.1 s played above and the 0.01 s within the step make 0.11 s. Key 72 plays its sample
    // at the recorded speed, so the marker moves by that time in frames: at 44100 Hz about 4851,
    // give or take 882.
    EXPECT_NEAR(marks[0] - first, 0.11 * defaultRate, 0.02 * defaultRate) << "it moves in time";

    // Only the layer that the viewer shows counts.
    viewer->setLayerIndex(1);
    step(*viewer);
    EXPECT_TRUE(marks.empty()) << "layer 1 plays nothing";
    viewer->setLayerIndex(-1);
    step(*viewer);
    EXPECT_EQ(marks.size(), 1u) << "any layer";

    // With still pictures the markers stay where they were, and the view still follows.
    auto& settings = engine().getSharedSettings();
    settings.limitAnimations = true;
    // A copy, as the reference would compare the list with itself.
    const auto still = marks;
    playOn(0.1);
    step(*viewer);
    EXPECT_EQ(marks, still);
    // The high key has to be silent before the low one goes down, so that only one sample is there
    // to follow.
    releaseAll();
    press(48);
    step(*viewer);
    EXPECT_EQ(view.getSample(), 0) << "the low key's sample";
    // Turned off before the last check: with still pictures the markers would stay where they were
    // and never become empty.
    settings.limitAnimations = false;
    releaseAll();
    step(*viewer);
    EXPECT_TRUE(marks.empty()) << "nothing plays";
}

TEST_F(FollowedSamples, GrainsFollowTheHeldNote) {
    load(OscillatorType::grain);
    auto viewer = std::make_unique<GUI_OSCViewer>(context, 0);
    place(viewer, {0, 0, 400, 160});
    auto& view = viewer->getSampleView();
    const auto& dots = view.getRenderer().getDots();
    press(72);
    // Gives the grains some time to start before the viewer looks for them.
    playOn(0.2);
    step(*viewer);
    step(*viewer);
    EXPECT_EQ(view.getSample(), 1);
    EXPECT_FALSE(dots.empty());
    // The limit comes from the zone that is shown, number 1. A dot outside 0 to its length would
    // be drawn beyond the waveform.
    const int frames = readOscillatorSlot(engine(), 0, 0)->multisample->getZones(0)[1].length;
    for (const auto& dot : dots) {
        EXPECT_GE(dot.samplePosition, 0.0f);
        EXPECT_LE(dot.samplePosition, float(frames));
    }
    // The note plays on layer 0, so a viewer set to layer 3 must drop the dots it had.
    viewer->setLayerIndex(3);
    step(*viewer);
    EXPECT_TRUE(dots.empty());
    releaseAll();
}

TEST_F(FollowedSamples, ASetThatShrankWhileShownShowsNothingOfItsLostSample) {
    writeAudio(library.samples("Pack/wav/One/only.wav"),
               {.channels = {toFrames(sine(440, 0.5))}, .unityNote = 69});
    load(OscillatorType::sample);
    auto viewer = std::make_unique<GUI_OSCViewer>(context, 0);
    place(viewer, {0, 0, 400, 160});
    auto& view = viewer->getSampleView();
    press(72);
    step(*viewer);
    ASSERT_EQ(view.getSample(), 1);
    releaseAll();

    // The engine has the smaller set before the binder tells the view of its name.
    context.binder.remove(view);
    engine().loadOscillatorSample(0, "Pack/One");
    ASSERT_TRUE(pumpUntil([&] {
        const auto slot = readOscillatorSlot(engine(), 0, 0);
        return slot && slot->multisample && slot->multisample->getZones(0).size() == 1;
    }));
    // Emptied first, so that whatever the renderer holds at the end was put there after the set
    // shrank.
    view.getRenderer().clear();
    paintOnce(*viewer);
    viewer->updateVisibleView();
    // Index 1 lies past the end of a set with one zone. The view must find that out when it reads
    // the slot and show nothing, while the remembered index stays as it was.
    EXPECT_EQ(view.getRenderer().getNumSamples(), 0) << "sample 1 is gone";
    EXPECT_EQ(view.getSample(), 1);
}

} // namespace
} // namespace Kivo::test
