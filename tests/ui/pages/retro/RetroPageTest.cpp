// The retro page in the product's editor: it is laid out without complaint and fitted into any
// page size, every knob and button is bound to its field and heard, the type buttons and printed
// names choose the types with exactly the matching LEDs, the lock bits grey a section and keep it
// through a load, and the live parts follow the engine.

#include "base/files/Paths.h"
#include "engine/ProcessorFixture.h"
#include "model/effects/ChainEditing.h"
#include "support/Audio.h"
#include "support/LogCapture.h"
#include "support/SampleLibrary.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/header/GUI_Header.h"
#include "ui/pages/retro/GUI_RetroPage.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/MenuClicks.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace Kivo::test {
namespace {

using testing::IsEmpty;

// Drives the retro page inside a real editor window and compares three things: the fields in the
// engine's image, the state of the controls, and rendered sound. The constructor opens the editor
// and shows the page, so a test body starts with live controls. Clicks, drags and setDial() go
// from the control to the field. A test that writes a field or a lock bit directly must call
// updateAll() or refresh the direct memory before it looks at the controls. Sound is measured by
// playing a short note before and after a change, with an engine reset in between.
struct RetroPage : EditorTest {
    RetroPage() {
        openEditor();
        front().showPage(PageId::retro);
    }

    // The cast is to a reference, so a page of another type throws instead of handing on a null
    // pointer. The page is looked up again on each call, which is what lets a test close the
    // editor, open a new one and go on calling page().
    GUI_RetroPage& page() {
        return dynamic_cast<GUI_RetroPage&>(front().getPage(PageId::retro).getComponent());
    }
    GUI_Retro& panel() { return page().panel; }
    // This is the live record, not a copy: a write through it changes the preset at once, but the
    // controls don't hear of it until they are refreshed.
    FX_CHAIN_PRESET& main() { return engine().image().mainGroup().chain; }

    /// The left channel of a held C4 and its release.
    Signal play(double seconds = 1.0, double held = 0.3) {
        juce::MidiBuffer on;
        // The velocity is spelled as a uint8_t because JUCE also has a noteOn() that takes a float
        // from 0 to 1; a plain int would be ambiguous between the two.
        on.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{110}), 0);
        auto sound = playLeft(*processor, held, on);
        juce::MidiBuffer off;
        off.addEvent(juce::MidiMessage::noteOff(1, 60), 0);
        // The release is a second block with the note-off at its first sample. play(1.3) thus
        // renders 0.3 s held and 1.0 s of release, and play(0.4, 0.4) an empty tail. `seconds`
        // must not be less than `held`, or the length of this block turns negative.
        const auto tail = playLeft(*processor, seconds - held, off);
        sound.insert(sound.end(), tail.begin(), tail.end());
        // Without the reset the voice and the effects' tails would run on into the next render,
        // and the tests compare one render with another.
        engine().reset(true);
        return sound;
    }

    void setDial(juce::Slider& dial, double value) {
        // The synchronous notification runs the listeners before setValue() returns, so a caller
        // can check the bound field on its next line without pumping messages. JUCE limits the
        // value to the slider's range and sends nothing if the value is already there.
        dial.setValue(value, juce::sendNotificationSync);
    }

    /// The state as the host would save it, loaded into another instance.
    std::unique_ptr<LumarAudioProcessor> reloaded() {
        juce::MemoryBlock state;
        processor->getStateInformation(state);
        // The caller owns the second instance, and references into its image last only as long as
        // that pointer. A caller that reads several fields must therefore keep the result in a
        // variable.
        auto copy = std::make_unique<LumarAudioProcessor>(false);
        copy->setStateInformation(state.getData(), int(state.getSize()));
        return copy;
    }
};

TEST_F(RetroPage, IsLaidOutWithoutComplaintAndEveryControlFindsItsPlace) {
    // The capture has to exist before the panel is built. The fixture's own panel was laid out in
    // the constructor, before anything listened, so a second one is made here just to hear what
    // its construction logs.
    const LogCapture log;
    GUI_Retro fresh(*editor);
    EXPECT_THAT(log.errors(), IsEmpty());
    EXPECT_THAT(log.warnings(), IsEmpty());

    // The places are in the coordinates of the panel itself, which has no wrapper around it here
    // and so isn't scaled. Positions must match exactly, while a width may be off by one pixel.
    const std::pair<juce::Component*, juce::Rectangle<int>> places[] = {
        {&fresh.midiLed, {1092, 108, 27, 27}},
        {&fresh.filterMod.group, {87, 51, 330, 550}},
        {&fresh.ampMod.group, {1278, 51, 330, 550}},
        {&fresh.mainFilter.group, {87, 600, 350, 330}},
        {&fresh.mainDelay.group, {447, 600, 448, 330}},
        {&fresh.mainReverb.group, {915, 600, 455, 330}},
        {&fresh.output.component, {1390, 600, 210, 330}},
        {&fresh.librarian, {527, 159, 640, 310}},
        {&fresh.getInfoArea(), {527, 491, 640, 70}},
    };
    for (const auto& [component, bounds] : places) {
        EXPECT_EQ(component->getBounds().getPosition(), bounds.getPosition())
            << component->getName();
        EXPECT_NEAR(component->getWidth(), bounds.getWidth(), 1) << component->getName();
    }
    // One or two dials stand for each section, so a section laid out at another scale than the
    // rest would show up as a width other than 61.
    for (auto* dial : std::initializer_list<juce::Component*>{
             &fresh.filterMod.dials[6], &fresh.ampMod.dials[0], &fresh.mainFilter.resonance,
             &fresh.mainDelay.highCut, &fresh.mainReverb.preDelay, &fresh.output.level})
        EXPECT_EQ(dial->getWidth(), 61) << dial->getName();
    EXPECT_EQ(fresh.mainReverb.typeLeds[7].getY() - fresh.mainReverb.typeLeds[6].getY(), 24);
    // The difference is positive although LED 2 has the higher index: y grows downwards, so the
    // meter's LEDs count from the bottom up, 16 pixels apart.
    EXPECT_EQ(fresh.output.meterL.getLed(1).getY() - fresh.output.meterL.getLed(2).getY(), 16);
}

TEST_F(RetroPage, TheWrapperFitsThePanelIntoAnySizeAndFramesIt) {
    auto& wrapper = page().wrapper;
    // The wrapper keeps 7 pixels free on each side and scales the 1693 x 960 panel by the smaller
    // of the two ratios. For 3000 x 600 these are 2986 / 1693 = 1.76 and 586 / 960 = 0.61, so the
    // height decides; for 800 x 2000 it is the width, with 786 / 1693 = 0.46.
    struct Case {
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {1693, 960, std::min(1679.0f / 1693.0f, 946.0f / 960.0f)},
        {3000, 600, 586.0f / 960.0f},
        {800, 2000, 786.0f / 1693.0f},
    };
    for (const auto& c : cases) {
        wrapper.setSize(c.width, c.height);
        const auto area = wrapper.getPanelArea();
        EXPECT_NEAR(area.getWidth(), 1693.0f * c.scale, 0.5f) << c.width;
        EXPECT_NEAR(area.getCentreX(), c.width / 2.0f, 0.5f) << c.width;
        EXPECT_NEAR(area.getCentreY(), c.height / 2.0f, 0.5f) << c.width;
        // In the two cases where the height decides, the top edge lies right on the margin of 7,
        // so a hundredth is allowed for float rounding.
        EXPECT_GE(area.getY(), 7.0f - 0.01f);
        EXPECT_TRUE(panel().isVisible());
    }
    // Too small for the margin: nothing is scaled to nothing, and the page shows its colour.
    wrapper.setSize(14, 400);
    // A width of 14 less two margins of 7 leaves nothing, so the scale would be 0. The panel is
    // hidden instead of being given such a transform.
    EXPECT_FALSE(panel().isVisible());
    const auto image = wrapper.createComponentSnapshot(wrapper.getLocalBounds());
    // The pixel is the middle of the 14 x 400 area, where the panel would be if it were shown.
    EXPECT_EQ(image.getPixelAt(7, 200), wrapper.findColour(Colour::secondary, true));
}

TEST_F(RetroPage, EveryKnobIsBoundStoredAndLearnsAController) {
    auto& preset = engine().image();
    auto& learn = engine().instanceRecords().midiLearn;
    // `field` takes the preset as an argument, so the same row can read the live image and later
    // that of a reloaded instance. `controller` is the address of the knob's MIDI learn byte and
    // is compared as an address; it is null for the two knobs that have none, the delay time and
    // the reverb pre-delay.
    struct Row {
        juce::Slider* dial;
        std::function<int(const OS_PRESET&)> field;
        uint8_t* controller;
        int value;
    };
    auto& filterMod = panel().filterMod.dials;
    auto& ampMod = panel().ampMod.dials;
    auto& filter = panel().mainFilter;
    auto& delay = panel().mainDelay;
    auto& reverb = panel().mainReverb;
    // Apart from 100, which stands for both the amp spread and the output level, no value occurs
    // twice. A knob bound to its neighbour's field therefore leaves a wrong number behind. Signed
    // extremes such as -127 and the 750 of the pre-delay also show that the stored field is wide
    // enough.
    const Row rows[] = {
        {&filterMod[0], [](auto& p) { return p.filterMod.envelope; }, &learn.fltModEnvelope, -90},
        {&filterMod[1], [](auto& p) { return p.filterMod.cutoff; }, &learn.fltModCutoff, 70},
        {&filterMod[2], [](auto& p) { return p.filterMod.resonance; }, &learn.fltModResonance, 33},
        {&filterMod[3], [](auto& p) { return p.filterMod.attack; }, &learn.fltModAttack, -127},
        {&filterMod[4], [](auto& p) { return p.filterMod.decay; }, &learn.fltModDecay, 127},
        {&filterMod[5], [](auto& p) { return p.filterMod.sustain; }, &learn.fltModSustain, -5},
        {&filterMod[6], [](auto& p) { return p.filterMod.release; }, &learn.fltModRelease, 12},
        {&ampMod[0], [](auto& p) { return p.ampMod.pan; }, &learn.ampModPan, 40},
        {&ampMod[1], [](auto& p) { return p.ampMod.spike; }, &learn.ampModSpike, -40},
        {&ampMod[2], [](auto& p) { return p.ampMod.spread; }, &learn.ampModSpread, 100},
        {&ampMod[3], [](auto& p) { return p.ampMod.attack; }, &learn.ampModAttack, 20},
        {&ampMod[4], [](auto& p) { return p.ampMod.decay; }, &learn.ampModDecay, -20},
        {&ampMod[5], [](auto& p) { return p.ampMod.sustain; }, &learn.ampModSustain, 64},
        {&ampMod[6], [](auto& p) { return p.ampMod.release; }, &learn.ampModRelease, -64},
        {&filter.cutoff, [](auto& p) { return p.mainGroup().chain.filter.cutoff; },
         &learn.mainCutoff, 30},
        {&filter.resonance, [](auto& p) { return p.mainGroup().chain.filter.resonance; },
         &learn.mainResonance, 90},
        {&delay.mix, [](auto& p) { return p.mainGroup().chain.delay.mix; }, &learn.delayMix, 99},
        {&delay.time, [](auto& p) { return p.mainGroup().chain.delay.time; }, nullptr, 77},
        {&delay.feedback, [](auto& p) { return p.mainGroup().chain.delay.feedback; },
         &learn.delayFeedback, 11},
        {&delay.modulation, [](auto& p) { return p.mainGroup().chain.delay.modulation; },
         &learn.delayModulation, 60},
        {&delay.lowCut, [](auto& p) { return p.mainGroup().chain.delay.lowCut; },
         &learn.delayLowCut, 3},
        {&delay.highCut, [](auto& p) { return p.mainGroup().chain.delay.highCut; },
         &learn.delayHighCut, 126},
        {&reverb.mix, [](auto& p) { return p.mainGroup().chain.reverb.mix; }, &learn.reverbMix, 88},
        {&reverb.preDelay, [](auto& p) { return p.mainGroup().chain.reverb.preDelay; }, nullptr,
         750},
        {&reverb.decay, [](auto& p) { return p.mainGroup().chain.reverb.decay; },
         &learn.reverbDecay, 5},
        {&reverb.modulation, [](auto& p) { return p.mainGroup().chain.reverb.modulation; },
         &learn.reverbModulation, 66},
        {&reverb.lowCut, [](auto& p) { return p.mainGroup().chain.reverb.lowCut; },
         &learn.reverbLowCut, 44},
        {&reverb.highCut, [](auto& p) { return p.mainGroup().chain.reverb.highCut; },
         &learn.reverbHighCut, 55},
        {&panel().output.level, [](auto& p) { return p.properties.outputLevel; }, &learn.output,
         100},
    };

    for (const auto& row : rows) {
        const auto name = GUI_RetroInfoArea::displayNameOf(*row.dial);
        // A drag with the mouse in the real window moves the knob and its field together.
        const int before = row.field(preset);
        // An upward drag raises the value, but a knob already at its top couldn't move and the
        // check for a change would fail. One that stands at 127 of 127 is therefore dragged down
        // by 60 pixels, the others up.
        window.drag(*row.dial, {0, before >= row.dial->getMaximum() - 1 ? 60 : -60});
        EXPECT_NE(row.field(preset), before) << name;
        EXPECT_EQ(row.field(preset), int(row.dial->getValue())) << name;
        setDial(*row.dial, row.value);
        EXPECT_EQ(row.field(preset), row.value) << name;
        auto* learned = dynamic_cast<GUI_Dial*>(row.dial);
        // An assertion and not an expectation, since the next lines use the pointer.
        ASSERT_NE(learned, nullptr);
        EXPECT_EQ(learned->getStyleName(), "retro") << name;
        EXPECT_EQ(learned->getMidiLearnByte(), row.controller) << name;
    }
    // The state is saved only after all rows are set. A knob that overwrote the field of an
    // earlier row would pass inside the loop and is caught here.
    const auto copy = reloaded();
    for (const auto& row : rows)
        EXPECT_EQ(row.field(copy->getEngine().image()), row.value)
            << GUI_RetroInfoArea::displayNameOf(*row.dial);

    // Host automation and undo show in the knob through the binder.
    preset.mainGroup().chain.filter.cutoff = 12;
    // The binder is told by the field's address which control to update; the plain write before
    // this line reaches no control. The knob stood at 30 from its row, so 12 can only come from
    // the refresh.
    editor->getDirectMemory().refresh(&preset.mainGroup().chain.filter.cutoff);
    EXPECT_EQ(filter.cutoff.getValue(), 12.0);
}

TEST_F(RetroPage, PowerButtonsLightTheirLedsAndSwitchTheUnitsThroughTheChain) {
    auto& chain = main();
    // The two modifiers aren't units of the effect chain. Their `unit` is -1, and the steps that
    // touch the chain are skipped for them.
    struct Row {
        GUI_Retro::Section* section;
        uint8_t* power;
        OSHelpers::FX::FXId unit; ///< the main group's, or none for a modifier
    };
    using OSHelpers::FX::FXId;
    const Row rows[] = {
        {&panel().filterMod, &engine().image().filterMod.enabled, FXId(-1)},
        {&panel().ampMod, &engine().image().ampMod.enabled, FXId(-1)},
        {&panel().mainFilter, &chain.filter.enabled, FXId::filter},
        {&panel().mainDelay, &chain.delay.enabled, FXId::delay},
        {&panel().mainReverb, &chain.reverb.enabled, FXId::reverb},
    };
    for (const auto& row : rows) {
        const auto name = row.section->group.getName();
        // The unit is taken out first, so that finding it in the chain after switching on proves
        // that the click put it there.
        if (int(row.unit) >= 0)
            OSHelpers::FX::removeFromChain(chain, row.unit);
        // Read after the removal, so that the expectation starts from whatever the removal left in
        // the byte. If the power is on, the first click switches off and the check of the chain is
        // left out.
        const bool wasOn = *row.power != 0;
        window.click(row.section->power);
        EXPECT_EQ(*row.power != 0, !wasOn) << name;
        EXPECT_EQ(row.section->led.lit, wasOn ? 0.0f : 1.0f) << name;
        if (!wasOn && int(row.unit) >= 0)
            EXPECT_TRUE(OSHelpers::FX::isInChain(chain, row.unit)) << name;
        // The second click has to bring back the starting value, which covers both directions of
        // the button whatever that value was.
        window.click(row.section->power);
        EXPECT_EQ(*row.power != 0, wasOn) << name;
        // An outside change lights the LED without a click, also when every field is refreshed
        // at once, as after a load.
        *row.power = 1;
        editor->getDirectMemory().refresh(row.power);
        EXPECT_EQ(row.section->led.lit, 1.0f) << name;
        *row.power = 0;
        // The LED was lit by the refresh of the single field just before, so going dark here is
        // the work of refreshAll() alone.
        editor->getDirectMemory().refreshAll();
        EXPECT_EQ(row.section->led.lit, 0.0f) << name;
        *row.power = 1;
        editor->getDirectMemory().refreshAll();
    }
    // The loop leaves each unit with its power at 1, so a single click takes the delay to 0.
    // Switching off must clear only the power byte and leave the unit in its place in the chain.
    window.click(panel().mainDelay.power);
    EXPECT_EQ(chain.delay.enabled, 0);
    EXPECT_TRUE(OSHelpers::FX::isInChain(chain, FXId::delay)) << "off stays in the chain";
}

TEST_F(RetroPage, TypeButtonsAndPrintedNamesChooseTypesAndLightTheirLeds) {
    auto& filter = panel().mainFilter;
    auto& delay = panel().mainDelay;
    auto& reverb = panel().mainReverb;
    // Each step names the expected type of all three units, so a click that also changes one of
    // the others fails. The steps build on one another and can't be reordered: the second expects
    // lp6 only because the first left lp24.
    struct Step {
        juce::Component* clicked;
        const char* filterType;
        const char* delayType;
        const char* reverbType;
    };
    // The start makes the first clicks wrap round. The type button turns ntch24 into lp24 and
    // keeps the slope, the slope button then goes from 24 to 6, and the reverb goes from
    // singularity to room. The delay needs two clicks: cross, pingpong, then mono.
    main().filter.type.assign("ntch24");
    main().delay.mode.assign("cross");
    main().reverb.model.assign("singularity");
    // The three names were written straight into the image, so the panel has to read them again
    // before the first click.
    panel().updateAll();
    const Step steps[] = {
        {&filter.type, "lp24", "cross", "singularity"},
        {&filter.slope, "lp6", "cross", "singularity"},
        {&filter.typeClicks[3], "ntch6", "cross", "singularity"},
        {&filter.slopeClicks[1], "ntch12", "cross", "singularity"},
        {&delay.type, "ntch12", "pingpong", "singularity"},
        {&delay.type, "ntch12", "mono", "singularity"},
        {&delay.typeClicks[1], "ntch12", "stereo", "singularity"},
        {&reverb.type, "ntch12", "stereo", "room"},
        {&reverb.typeClicks[2], "ntch12", "stereo", "arena"},
        {&reverb.type, "ntch12", "stereo", "nuclear"},
        {&reverb.typeClicks[6], "ntch12", "stereo", "space"},
    };
    for (const auto& step : steps) {
        window.click(*step.clicked);
        EXPECT_EQ(main().filter.type.view(), step.filterType) << step.clicked->getName();
        EXPECT_EQ(main().delay.mode.view(), step.delayType) << step.clicked->getName();
        EXPECT_EQ(main().reverb.model.view(), step.reverbType) << step.clicked->getName();

        const juce::String type(step.filterType);
        // A filter's stored name is its type followed by its slope: ntch12 lights one LED by its
        // beginning and another by its end. The notch LED needs the translation because its name
        // is spelled out while the stored key is shortened. The bool on the right compares as 1 or
        // 0 with the brightness.
        for (auto& led : filter.typeLeds)
            EXPECT_EQ(led.lit, type.startsWith(led.getName() == "notch" ? "ntch" : led.getName()))
                << led.getName();
        for (auto& led : filter.slopeLeds)
            EXPECT_EQ(led.lit, type.endsWith(led.getName())) << led.getName();
        for (auto& led : delay.typeLeds)
            EXPECT_EQ(led.lit, led.getName() == step.delayType) << led.getName();
        // Room, hall and arena share the first set of LEDs, the other types the second.
        const bool rooms = juce::StringArray{"room", "hall", "arena"}.contains(step.reverbType);
        for (size_t index = 0; index < reverb.typeLeds.size(); ++index) {
            auto& led = reverb.typeLeds[index];
            // Both sides are bools, so this reads "the LED belongs to the set that is showing".
            // With arena, index 1 gives true == true and is visible, index 5 gives false == true
            // and is hidden; with nuclear it is the other way round.
            EXPECT_EQ(led.isVisible(), (index < 3) == rooms) << led.getName();
            EXPECT_EQ(reverb.typeClicks[index].isVisible(), (index < 3) == rooms);
            // Checked for the hidden LEDs as well, so that none is still lit when its set comes
            // back.
            EXPECT_EQ(led.lit, led.getName() == step.reverbType) << led.getName();
        }
        EXPECT_EQ(reverb.names.page, rooms ? 0 : 1);
    }
}

TEST_F(RetroPage, StoredTypeNamesThatItDoesNotKnowLightNothing) {
    // The second three names are what the fields hold after one click on each type button. The
    // filter and the delay leave a name they don't know as it is, while the reverb starts over at
    // room.
    struct Case {
        const char *filter, *delay, *reverb;
        const char *filterAfterType, *delayAfterType, *reverbAfterType;
    };
    const Case cases[] = {
        // The filter's key is read without case, its LEDs with it.
        {"LP24", "Mono", "Hall", "hp24", "Mono", "room"},
        {"", "", "", "", "", "room"},
        {"comb", "tape", "plate", "comb", "tape", "room"},
    };
    for (const auto& c : cases) {
        main().filter.type.assign(c.filter);
        main().delay.mode.assign(c.delay);
        main().reverb.model.assign(c.reverb);
        panel().updateAll();
        for (auto& led : panel().mainFilter.typeLeds)
            EXPECT_EQ(led.lit, 0.0f) << c.filter;
        for (auto& led : panel().mainDelay.typeLeds)
            EXPECT_EQ(led.lit, 0.0f) << c.delay;
        // The reverb's display does accept another case: "Hall" lights LED 1 and shows the first
        // set. Its type button doesn't find the name, though, and goes to room, not on to arena.
        // Names the reverb doesn't know show the second set with LED 1 dark.
        const bool hall = juce::String(c.reverb) == "Hall";
        EXPECT_EQ(panel().mainReverb.typeLeds[1].lit, hall ? 1.0f : 0.0f) << c.reverb;
        EXPECT_EQ(panel().mainReverb.names.page, hall ? 0 : 1) << c.reverb;

        // The clicks come after the LED checks because they may replace the stored names.
        window.click(panel().mainFilter.type);
        window.click(panel().mainDelay.type);
        window.click(panel().mainReverb.type);
        EXPECT_EQ(main().filter.type.view(), c.filterAfterType);
        EXPECT_EQ(main().delay.mode.view(), c.delayAfterType);
        EXPECT_EQ(main().reverb.model.view(), c.reverbAfterType);
    }
}

TEST_F(RetroPage, TheSectionsAreHeard) {
    auto& chain = main();
    // Compares the eighth harmonic of C4, 8 x 261.6 = 2093 Hz, with the fundamental. As a ratio it
    // doesn't change with the loudness. The slice from 0.1 to 0.3 s leaves out the attack and ends
    // with the held part of play(), and the lower limit of 1e-9 prevents a division by zero on a
    // silent render.
    const auto brightness = [](const Signal& sound) {
        const auto held = slice(sound, 0.1, 0.3);
        return amplitudeAt(held, 2093.0) / std::max(amplitudeAt(held, 261.6), 1e-9);
    };

    const auto plain = play(1.3);
    // Stops here on silence, since the comparisons below would otherwise measure nothing.
    ASSERT_GT(rms(plain), 1e-3) << "the init sound plays";

    // The main filter, closed, takes the top off; the filter modifier's cutoff offset does too.
    window.click(panel().mainFilter.typeClicks[0]);
    setDial(panel().mainFilter.cutoff, 30);
    // The click toggles, so it is made only when the filter is off; otherwise it would switch the
    // filter out just before the measurement.
    if (chain.filter.enabled == 0)
        window.click(panel().mainFilter.power);
    EXPECT_LT(toDecibels(brightness(play(1.3))) - toDecibels(brightness(plain)), -12.0);
    window.click(panel().mainFilter.power);
    // Each section is switched off or set back before the next one is measured, so that a
    // difference can be put down to one section.
    ASSERT_EQ(chain.filter.enabled, 0);

    setDial(panel().filterMod.dials[1], -127);
    EXPECT_LT(toDecibels(brightness(play(1.3))) - toDecibels(brightness(plain)), -6.0);
    setDial(panel().filterMod.dials[1], 0);

    // The delay repeats a short note a second later, the reverb lets it ring on.
    const auto tailOf = [&](double from, double to) {
        // Plays for only 0.05 s and renders up to `to`, so the window from `from` to `to` lies
        // well after the key is released.
        return rms(slice(play(to, 0.05), from, to));
    };
    chain.delay.sync = 0;
    // With echoes about a second apart, the second one arrives at about 2 s, inside the window
    // from 1.5 to 2.2 s. It takes the high feedback to keep that echo loud enough to measure.
    setDial(panel().mainDelay.time, 25); // about a second
    setDial(panel().mainDelay.feedback, 110);
    if (chain.delay.enabled == 0)
        window.click(panel().mainDelay.power);
    // The reference is taken with the delay switched on and its mix at 0, so the two renders
    // differ in nothing but the mix.
    setDial(panel().mainDelay.mix, 0);
    const double dry = tailOf(1.5, 2.2);
    setDial(panel().mainDelay.mix, 110);
    EXPECT_GT(toDecibels(tailOf(1.5, 2.2)) - toDecibels(dry), 10.0) << "delay";
    window.click(panel().mainDelay.power);
    ASSERT_EQ(chain.delay.enabled, 0);

    setDial(panel().mainReverb.decay, 120);
    if (chain.reverb.enabled == 0)
        window.click(panel().mainReverb.power);
    // As with the delay, only the mix differs between the two renders.
    setDial(panel().mainReverb.mix, 0);
    const double unreverberated = tailOf(1.0, 1.6);
    setDial(panel().mainReverb.mix, 120);
    EXPECT_GT(toDecibels(tailOf(1.0, 1.6)) - toDecibels(unreverberated), 10.0) << "reverb";
    window.click(panel().mainReverb.power);

    // The output level.
    setDial(panel().output.level, 32);
    const double quieter = rms(play(1.3));
    setDial(panel().output.level, 127);
    EXPECT_GT(toDecibels(rms(play(1.3))) - toDecibels(quieter), 6.0);
}

TEST_F(RetroPage, EachFilterTypeAndSlopeShapesTheSpectrumAsItsNameSays) {
    // A sawtooth's first, fourth and sixteenth harmonics, as far as the filter lets them through
    // against the sound without it.
    const auto harmonics = [&] {
        // The key is held for the whole render, so the slice has no release in it.
        const auto sound = play(0.4, 0.4);
        const auto held = slice(sound, 0.1, 0.4);
        return std::array{amplitudeAt(held, 261.6), amplitudeAt(held, 1046.5),
                          amplitudeAt(held, 4186.0)};
    };
    const auto plain = harmonics();
    auto& filter = panel().mainFilter;
    if (main().filter.enabled == 0)
        window.click(filter.power);
    setDial(filter.cutoff, 64);
    // Without resonance there is no peak at the cutoff to lift one of the three harmonics and blur
    // the comparison of the slopes.
    setDial(filter.resonance, 0);
    // Gives each harmonic's change in dB against the unfiltered sound. Dividing by `plain` takes
    // out the sawtooth's own fall towards the top, so the three gains can be compared directly: a
    // harmonic left at a quarter of its amplitude reads about -12.
    const auto through = [&](BlankButton& type, BlankButton& slope) {
        window.click(type);
        window.click(slope);
        const auto passed = harmonics();
        std::array<double, 3> gains{};
        for (size_t k = 0; k < gains.size(); ++k)
            gains[k] = toDecibels(passed[k] / plain[k]);
        return gains;
    };
    enum { low, middle, high };
    const auto lp24 = through(filter.typeClicks[0], filter.slopeClicks[2]);
    EXPECT_LT(lp24[high], lp24[low] - 12.0) << "a low-pass keeps the low end";
    const auto lp6 = through(filter.typeClicks[0], filter.slopeClicks[0]);
    // Compares the same harmonic under two slopes, where the other checks compare harmonics within
    // one sound.
    EXPECT_LT(lp24[high], lp6[high] - 6.0) << "the steeper slope takes more";
    const auto hp24 = through(filter.typeClicks[1], filter.slopeClicks[2]);
    EXPECT_LT(hp24[low], hp24[high] - 12.0) << "a high-pass keeps the top";
    const auto bp12 = through(filter.typeClicks[2], filter.slopeClicks[1]);
    // Measured against the louder of the two outer harmonics, so both sides have to fall off.
    EXPECT_GT(bp12[middle], std::max(bp12[low], bp12[high]) + 3.0) << "a band-pass the middle";
    EXPECT_EQ(main().filter.type.view(), "bp12");
}

TEST_F(RetroPage, TheAmpModifiersPanMovesTheSoundToOneSide) {
    // The level of the right channel over the left in dB, so a positive number means the sound
    // leans to the right. Both pan positions are compared with the centre reading, which cancels
    // any lean the sound has by itself.
    const auto balance = [&] {
        juce::MidiBuffer on;
        on.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{110}), 0);
        const auto played = playStereo(*processor, 0.4, on);
        engine().reset(true);
        return toDecibels(rms(slice(played.right, 0.1, 0.4)) / rms(slice(played.left, 0.1, 0.4)));
    };
    const double centre = balance();
    setDial(panel().ampMod.dials[0], 127);
    EXPECT_GT(balance() - centre, 6.0);
    setDial(panel().ampMod.dials[0], -127);
    EXPECT_LT(balance() - centre, -6.0);
}

TEST_F(RetroPage, EveryReverbTypeRingsOnAndItsDecayAndPreDelayAreHeard) {
    auto& reverb = panel().mainReverb;
    // A short note, and what follows it.
    const auto tailOf = [&](double from, double to) {
        const auto sound = play(to, 0.05);
        return rms(slice(sound, from, to));
    };
    // What the reverb adds to the second after a short note, against the note alone.
    const auto afterNote = [&] { return play(1.5, 0.05); };
    // Subtracts the dry render sample by sample, so what remains is the reverb's part. This works
    // only if both renders have the same length and the engine starts each from the same state,
    // hence the reset in play(). The result sets that part, from 0.3 s on, against the level of
    // the dry note up to 0.3 s.
    const auto added = [](const Signal& wet, const Signal& dry) {
        Signal difference(wet.size());
        for (size_t i = 0; i < wet.size(); ++i)
            difference[i] = wet[i] - dry[i];
        return toDecibels(rms(slice(difference, 0.3, 1.5)) / rms(slice(dry, 0.05, 0.3)));
    };
    // The mix goes to 0 before the dry render, so the reference holds no reverb even if the unit
    // is already on.
    setDial(reverb.mix, 0);
    const auto dry = afterNote();
    if (main().reverb.enabled == 0)
        window.click(reverb.power);
    setDial(reverb.mix, 120);
    setDial(reverb.decay, 110);
    setDial(reverb.preDelay, 0);

    std::vector<double> tails;
    for (size_t index = 0; index < reverb.typeClicks.size(); ++index) {
        // Each set shows its own click areas; the type button brings the other set.
        auto& area = reverb.typeClicks[index];
        // The limit on the clicks ends the search if the other set never appears, and the
        // assertion after it then names the area that stayed hidden.
        for (int step = 0; step < 8 && !area.isVisible(); ++step)
            window.click(reverb.type);
        ASSERT_TRUE(area.isVisible()) << area.getName();
        window.click(area);
        EXPECT_EQ(main().reverb.model.view(), reverb.typeLeds[index].getName().toStdString());
        tails.push_back(added(afterNote(), dry));
        // Even the small room adds a twentieth of the note's level after it; a hall far more.
        EXPECT_GT(tails.back(), -20.0) << area.getName();
    }
    // Sorted only to find the quietest and the loudest tail. If the type buttons changed the name
    // but not the sound, the two would be nearly equal.
    std::sort(tails.begin(), tails.end());
    EXPECT_GT(tails.back() - tails.front(), 10.0) << "the types are not one and the same";

    window.click(reverb.typeClicks[1]); // hall
    setDial(reverb.decay, 20);
    const double shortTail = tailOf(0.8, 1.4);
    setDial(reverb.decay, 120);
    EXPECT_GT(toDecibels(tailOf(0.8, 1.4)) - toDecibels(shortTail), 6.0) << "decay";

    // Half a second of pre-delay keeps the first fifth of a second after the note quieter.
    const auto early = [&] {
        // The key is up at 0.05 s and the window ends at 0.35 s. With a pre-delay of 500 ms the
        // reverb can't answer before 0.5 s, so the whole window then holds only what the note
        // itself leaves.
        const auto sound = play(0.35, 0.05);
        return rms(slice(sound, 0.12, 0.35));
    };
    setDial(reverb.mix, 127);
    const double direct = early();
    setDial(reverb.preDelay, 500);
    EXPECT_EQ(main().reverb.preDelay, 500);
    EXPECT_LT(toDecibels(early()) - toDecibels(direct), -3.0) << "pre-delay";
}

TEST_F(RetroPage, GlobalOffGreysASectionAndSilencesItWhileItsMenuStaysReachable) {
    auto& section = panel().filterMod;
    auto& lock = engine().instanceRecords().sound.filterModLock;
    int menus = 0;
    // The section's own handler is put aside and replaced by a counter, so that the right click is
    // counted without opening a menu. It is put back further down.
    const auto menu = section.group.onPopupMenu;
    section.group.onPopupMenu = [&] { ++menus; };

    // The modifier needs a strong setting first, or switching it off would make no difference to
    // hear.
    setDial(section.dials[1], -127);
    const auto modified = play(1.3);
    lock.bits = SectionLock::globalOffBit;
    panel().updateAll();
    EXPECT_FALSE(section.cover.isEnabled());
    // In JUCE a component also counts as disabled when one of its parents is, so this holds
    // whether the dial itself or something around it was switched off.
    EXPECT_FALSE(section.dials[1].isEnabled());
    const auto off = play(1.3);
    // Global off takes out the modifier, not the voice: the note must still sound, only
    // differently.
    EXPECT_GT(rms(slice(off, 0.1, 0.3)), 0.0);
    EXPECT_GT(largestDifference(slice(off, 0.1, 0.3), slice(modified, 0.1, 0.3)), 1e-3);

    const double before = section.dials[1].getValue();
    window.drag(section.dials[1], {0, -80});
    EXPECT_EQ(section.dials[1].getValue(), before) << "a greyed knob takes no drag";
    window.click(section.dials[1], test::rightButton);
    // Exactly one, so the left drag just before must not have reached the menu handler either.
    EXPECT_EQ(menus, 1) << "the right click reaches the section through the grey";
    section.group.onPopupMenu = menu;

    lock.bits = 0;
    panel().updateAll();
    EXPECT_TRUE(section.dials[1].isEnabled());
}

TEST_F(RetroPage, ALockedModifierKeepsItsRecordThroughAPresetLoadButNotABank) {
    auto& preset = engine().image();
    setDial(panel().ampMod.dials[0], 77);
    // Both states are taken while the pan is 77 and before the lock is set. The first holds a
    // single preset, the second the whole instance.
    juce::MemoryBlock presetState, bankState;
    processor->getCurrentProgramStateInformation(presetState);
    processor->getStateInformation(bankState);

    setDial(panel().ampMod.dials[0], -33);
    engine().instanceRecords().sound.ampModLock.bits = SectionLock::lockedBit;
    // The order matters: the preset load has to leave -33 in place, so that the 77 after the bank
    // load can only come from the bank.
    processor->setCurrentProgramStateInformation(presetState.getData(), int(presetState.getSize()));
    EXPECT_EQ(preset.ampMod.pan, -33) << "kept";
    processor->setStateInformation(bankState.getData(), int(bankState.getSize()));
    EXPECT_EQ(preset.ampMod.pan, 77) << "the bank's own";
}

TEST_F(RetroPage, EachSectionIsSilencedByGlobalOffAndKeptThroughALoadWhenLocked) {
    auto& retro = panel();
    auto& chain = main();
    auto& locks = engine().instanceRecords().sound;
    // Takes its row as auto because Row is declared further down. The member pointer picks the
    // section's lock out of this engine's record.
    const auto lockOf = [&](const auto& row) -> SectionLock& { return locks.*row.lock; };
    const auto stereo = [&] {
        juce::MidiBuffer on;
        on.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{110}), 0);
        auto sound = playStereo(*processor, 0.4, on);
        engine().reset(true);
        return sound;
    };
    const auto brightness = [&] {
        const auto sound = play(0.4);
        const auto held = slice(sound, 0.1, 0.3);
        return toDecibels(amplitudeAt(held, 2093.0) / amplitudeAt(held, 261.6));
    };
    // The three reference values are measured before any row changes a setting. They hold for all
    // rows only because each row ends by loading the preset it started from.
    const double plainBrightness = brightness();
    const auto tail = [&](double from, double to) {
        return toDecibels(rms(slice(play(to, 0.05), from, to)));
    };
    chain.delay.sync = 0;
    // With the mix at 0 the delay adds nothing to the two dry tails, even if it is already on.
    setDial(retro.mainDelay.mix, 0);
    const double dryAfterASecond = tail(1.5, 2.2);
    const double dryAfterHalf = tail(1.0, 1.6);
    // `power` is a reference to the live byte, so it is read anew after the click. The assertion
    // leaves only this lambda, not the test.
    const auto switchOn = [&](GUI_Retro::Section& section, const uint8_t& power) {
        if (power == 0)
            window.click(section.power);
        ASSERT_EQ(power, 1);
    };

    // `lock` is a pointer to a member, which lets the row find the same lock in this engine and in
    // a reloaded one. `record` is a view of the live bytes in the image, so it changes with every
    // edit and load.
    struct Row {
        const char* section;
        GUI_Retro::Section& controls;
        SectionLock INSTANCE_SOUND_PRESET::* lock;
        bool hasMenu;
        std::function<void()> makeHeard;
        std::function<bool()> heard;
        std::span<std::byte> record; ///< what a locked section keeps through a preset load
    };
    const auto bytes = [](auto& record) { return std::as_writable_bytes(std::span(&record, 1)); };
    const Row rows[] = {
        {"filter mod", retro.filterMod, &INSTANCE_SOUND_PRESET::filterModLock, true,
         [&] {
             switchOn(retro.filterMod, engine().image().filterMod.enabled);
             setDial(retro.filterMod.dials[1], -127);
         },
         [&] { return brightness() < plainBrightness - 6.0; }, bytes(engine().image().filterMod)},
        {"amp mod", retro.ampMod, &INSTANCE_SOUND_PRESET::ampModLock, true,
         [&] {
             switchOn(retro.ampMod, engine().image().ampMod.enabled);
             setDial(retro.ampMod.dials[0], -127);
         },
         [&] {
             // The absolute value accepts a lean to either side; the row only needs the pan to be
             // clearly in effect.
             const auto sound = stereo();
             return std::abs(toDecibels(rms(slice(sound.left, 0.1, 0.35)) /
                                        rms(slice(sound.right, 0.1, 0.35)))) > 6.0;
         },
         bytes(engine().image().ampMod)},
        {"main filter", retro.mainFilter, &INSTANCE_SOUND_PRESET::mainFilterLock, false,
         [&] {
             window.click(retro.mainFilter.typeClicks[0]);
             setDial(retro.mainFilter.cutoff, 30);
             switchOn(retro.mainFilter, chain.filter.enabled);
         },
         [&] { return brightness() < plainBrightness - 12.0; }, bytes(chain.filter)},
        {"main delay", retro.mainDelay, &INSTANCE_SOUND_PRESET::mainDelayLock, false,
         [&] {
             setDial(retro.mainDelay.time, 25); // about a second
             setDial(retro.mainDelay.feedback, 110);
             setDial(retro.mainDelay.mix, 110);
             switchOn(retro.mainDelay, chain.delay.enabled);
         },
         [&] { return tail(1.5, 2.2) > dryAfterASecond + 10.0; }, bytes(chain.delay)},
        {"main reverb", retro.mainReverb, &INSTANCE_SOUND_PRESET::mainReverbLock, false,
         [&] {
             setDial(retro.mainReverb.decay, 120);
             setDial(retro.mainReverb.mix, 120);
             switchOn(retro.mainReverb, chain.reverb.enabled);
         },
         [&] { return tail(1.0, 1.6) > dryAfterHalf + 10.0; }, bytes(chain.reverb)},
    };
    // The locks menu's items in their order, or for a section without one the bit as a stored
    // state sets it.
    enum { locked, globalOff };
    // Each call flips one bit, so a second call with the same item undoes the first. The modifiers
    // go through their menu, whose action arrives as a posted message and must be delivered before
    // the bit is read. For the other sections the bit is flipped in the record and the panel told
    // to read it again.
    const auto toggle = [&](const Row& row, int item) {
        if (row.hasMenu) {
            row.controls.group.onPopupMenu();
            EXPECT_TRUE(clickMenuItem(window, item));
            deliverPosted(); // the item's action
        } else {
            lockOf(row).bits ^= item == locked ? SectionLock::lockedBit : SectionLock::globalOffBit;
            retro.updateAll();
        }
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.section);
        // Holds the preset from before the row's edits; both loads below bring this one back.
        juce::MemoryBlock before;
        processor->getCurrentProgramStateInformation(before);
        row.makeHeard();
        // Without this, the later checks that the section isn't heard could pass on a section that
        // never was.
        ASSERT_TRUE(row.heard()) << "the row starts from what it changes";

        toggle(row, globalOff);
        EXPECT_EQ(lockOf(row).bits, SectionLock::globalOffBit);
        EXPECT_FALSE(row.controls.cover.isEnabled());
        // Global off is kept in the instance's lock and not in the preset, so the power button
        // must still show what the preset says.
        EXPECT_EQ(row.controls.power.getToggleState(), true) << "the preset's power stays";
        EXPECT_FALSE(row.heard());
        toggle(row, globalOff);
        EXPECT_EQ(lockOf(row).bits, 0);
        EXPECT_TRUE(row.controls.cover.isEnabled());
        EXPECT_TRUE(row.heard());

        // Locked, the section keeps what it is through a preset load; the bank stores the lock.
        const std::vector<std::byte> edited(row.record.begin(), row.record.end());
        // The bytes were copied just before because `record` views the live image: compared with
        // itself it would be equal whatever the load did.
        toggle(row, locked);
        EXPECT_EQ(lockOf(row).bits, SectionLock::lockedBit);
        processor->setCurrentProgramStateInformation(before.getData(), int(before.getSize()));
        // Gives what the load posted to the message loop time to run before the record and the
        // sound are checked.
        pumpMessages(20);
        EXPECT_TRUE(std::ranges::equal(row.record, edited)) << "kept";
        EXPECT_TRUE(row.heard());
        EXPECT_EQ((reloaded()->getEngine().instanceRecords().sound.*row.lock).bits,
                  SectionLock::lockedBit);
        // Unlocks and loads the same preset again. This shows that the lock was what held the
        // section back, and it also clears the row's edits for the rows that follow.
        toggle(row, locked);
        processor->setCurrentProgramStateInformation(before.getData(), int(before.getSize()));
        pumpMessages(20);
        EXPECT_FALSE(row.heard()) << "unlocked, the load takes the preset's own";
    }
}

TEST_F(RetroPage, TheLiveDisplaysFollowTheEngine) {
    auto& retro = panel();
    auto& info = retro.getInfoArea();

    // Polyphony of a damaged file: an empty voice bar, never a division by nothing.
    for (const int polyphony : {0, -3, 32}) {
        engine().image().properties.polyphony = int16_t(polyphony);
        info.updateMeters();
        // No note is playing, so the count is 0 for the valid polyphony of 32 as well; 0 and -3
        // are the values that can't serve as a divisor.
        EXPECT_EQ(info.voices.display.getText(), "0");
        EXPECT_EQ(info.voices.bar.getValue(), 0.0f);
    }

    // The contrast screw dims the LCD, within 0..1 whatever was stored.
    for (const auto& [contrast, alpha] :
         {std::pair{0, 0.25f}, {80, 0.85f}, {100, 1.0f}, {127, 1.0f}, {-100, 0.0f}}) {
        engine().instanceRecords().ui.lcdContrast = int8_t(contrast);
        editor->getDirectMemory().refresh(&engine().instanceRecords().ui.lcdContrast);
        EXPECT_NEAR(info.getAlpha(), alpha, 0.01f) << contrast;
        EXPECT_NEAR(retro.librarian.getAlpha(), alpha, 0.01f) << contrast;
    }
    window.drag(retro.lcdContrast, {0, -40});
    EXPECT_EQ(engine().instanceRecords().ui.lcdContrast, int8_t(retro.lcdContrast.getValue()));

    // Hovering a knob shows its LCD name and value; leaving it the preset's name again.
    window.hover(retro.mainDelay.feedback);
    EXPECT_TRUE(info.data.isVisible());
    EXPECT_TRUE(info.dataDisplay.getText().startsWith("delay feedback "))
        << info.dataDisplay.getText();
    window.hover(retro.output.level);
    EXPECT_TRUE(info.dataDisplay.getText().startsWith("output ")) << info.dataDisplay.getText();
    window.hover(retro.mainFilter.cutoff);
    EXPECT_TRUE(info.dataDisplay.getText().startsWith("filter cutoff "))
        << info.dataDisplay.getText();
    // The LED isn't a knob, so hovering it stands for leaving the knobs.
    window.hover(retro.midiLed);
    EXPECT_TRUE(info.preset.isVisible());
    EXPECT_FALSE(info.data.isVisible());

    // A load shows the bar over whatever the left half showed, and hands back to the knob.
    window.hover(retro.mainReverb.decay);
    page().showLoading();
    EXPECT_TRUE(info.loading.isVisible());
    EXPECT_FALSE(info.data.isVisible());
    page().hideLoading();
    EXPECT_TRUE(info.data.isVisible());
    EXPECT_TRUE(info.dataDisplay.getText().startsWith("reverb decay "));

    // The right half steps through its three pages.
    for (const auto page :
         {GUI_RetroInfoArea::RightPage::memory, GUI_RetroInfoArea::RightPage::author,
          GUI_RetroInfoArea::RightPage::info}) {
        // Only the header of the page now showing can be clicked, so it is looked up anew for each
        // step. From info the clicks lead to memory, to author and back to info.
        auto& header = info.getRightPage() == GUI_RetroInfoArea::RightPage::info ? info.infoHeader
                       : info.getRightPage() == GUI_RetroInfoArea::RightPage::memory
                           ? info.memory.header
                           : info.author.header;
        window.click(header);
        EXPECT_EQ(info.getRightPage(), page);
    }
    engine().image().properties.author.assign("Mara K");
    retro.updateAll();
    EXPECT_EQ(info.author.display.getText(), "Mara K");

    // The MIDI LED follows the engine's activity, squared.
    retro.animateHddIcon();
    // animateHddIcon() also sets the MIDI LED. Nothing is rendered between the two lines, so the
    // level read here is the one it used; a level of 0.5 gives a brightness of 0.25.
    const float activity = engine().getOutputLevel();
    EXPECT_NEAR(retro.midiLed.lit, activity * activity, 0.002f);
}

TEST_F(RetroPage, TheBrowserFollowsThePreviewSwitchWhileThePageStaysOpen) {
    // The switch is the instance's, shared with the main librarian: written there or restored
    // with a state, the retro browser previews (or not) without leaving its page first.
    auto& preview = engine().instanceRecords().sound.previewEnabled;
    auto& browser = panel().librarian;
    // The first value is the opposite of the present one, so the first refresh has to change
    // something. A browser that starts with the preview on goes through false, false, true, false.
    for (const bool enabled : {!browser.getRetroSettings().previewEnabled, false, true, false}) {
        preview = enabled ? 1 : 0;
        editor->getDirectMemory().refresh(&preview);
        EXPECT_EQ(browser.getRetroSettings().previewEnabled, enabled);
    }
    // The loop ended with false, so refreshAll() has a real change to carry over.
    preview = 1;
    editor->getDirectMemory().refreshAll();
    EXPECT_TRUE(browser.getRetroSettings().previewEnabled);
}

TEST_F(RetroPage, TheLoadingBarCountsTheSamplesThatALoadReads) {
    const SampleLibrary library;
    // A tenth of a second of 440 Hz with key 69, the MIDI number of that A. The file lies under
    // Pack/wav/Tone but is loaded as Pack/Tone: the name leaves out the wav folder.
    writeAudio(library.samples("Pack/wav/Tone/a.wav"), {{toFrames(sine(440, 0.1, 0.5))}, 69});
    engine().image().oscillators[0].type = OscillatorType::sample;
    engine().loadOscillatorSample(0, "Pack/Tone");
    auto& bar = panel().getInfoArea().loadingBar;

    page().showLoading();
    EXPECT_EQ(bar.getValue(), 0.0f);
    // The first load above has already counted its sample. The counter is cleared so that only the
    // reads of the following load move the bar.
    engine().resetLoadProgress();
    setState(*processor, stateOf(*processor)); // reads the sample again, as a load does
    // While a load runs the shell's tick only advances the bar, through the page's role.
    page().advanceLoading();
    // One sample was read out of one expected, so the bar is full.
    EXPECT_FLOAT_EQ(bar.getValue(), 1.0f);
    engine().resetLoadProgress();
    page().advanceLoading();
    EXPECT_FLOAT_EQ(bar.getValue(), 0.0f) << "a load that reads no sample shows an empty bar";
    page().hideLoading();
    // A late tick after the load is over must not bring the bar back.
    page().advanceLoading();
    EXPECT_FALSE(panel().getInfoArea().loading.isVisible());
}

TEST_F(RetroPage, AnIdlePagePaintsNothingOnItsTicksAndMovingMetersPaintThemselves) {
    // The window records its repaints in its own coordinates, so the part's bounds are converted
    // to them. The two extra pixels catch painting that just crosses the edge.
    const auto areaOf = [&](juce::Component& part) {
        return window.getLocalArea(&part, part.getLocalBounds()).expanded(2);
    };
    const auto paintsWithin = [&](juce::Rectangle<int> area) {
        return std::ranges::count_if(window.repaints,
                                     [&](const auto& painted) { return painted.intersects(area); });
    };
    const auto pageArea = areaOf(page());
    for (int tick = 0; tick < 10; ++tick) // whatever showing the page left to settle
        front().tick();
    // Cleared only after the settling ticks, so that opening the page doesn't count as painting
    // while idle.
    window.repaints.clear();
    for (int tick = 0; tick < 60; ++tick)
        front().tick();
    EXPECT_EQ(paintsWithin(pageArea), 0) << "a second of ticks on an idle page";

    juce::MidiBuffer chord;
    for (const int key : {48, 55, 60})
        chord.addEvent(juce::MidiMessage::noteOn(1, key, uint8_t{120}), 0);
    // Rendered directly and not through play(), which would reset the engine at its end and leave
    // the meters nothing to show at the next tick.
    playLeft(*processor, 0.2, chord);
    window.repaints.clear();
    front().tick();
    EXPECT_GT(paintsWithin(areaOf(panel().output.meterL)), 0);
    EXPECT_GT(paintsWithin(areaOf(panel().output.meterR)), 0);
    engine().reset(true);
}

TEST_F(RetroPage, TheDiskLampStaysASecondThenFadesAndGoes) {
    auto& retro = panel();
    double now = 100.0;
    // The lamp's time comes from this function, so it moves only when the test writes `now`, and
    // the fade can be checked at exact moments without waiting.
    retro.clock = [&] { return now; };
    const auto tickAt = [&](double time) {
        now = time;
        retro.animateHddIcon();
    };

    retro.showHddLoad();
    auto* load = retro.getLitHddIcon();
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->getName(), "retro_hdd_load");
    retro.showHddSave();
    EXPECT_FALSE(load->isVisible()) << "a save takes over from a load";
    EXPECT_EQ(retro.getLitHddIcon()->getName(), "retro_hdd_save");

    retro.showHddLoad();
    // The lamp was lit again at 100.0. Until startHddFade() is called it stays at full brightness.
    tickAt(100.4);
    EXPECT_FLOAT_EQ(load->getAlpha(), 1.0f) << "no fade before the end";
    now = 100.5;
    retro.startHddFade();
    // The operation ended at 100.5, but the lamp keeps its full second from 100.0, so nothing has
    // faded yet at 101.0.
    tickAt(101.0);
    EXPECT_FLOAT_EQ(load->getAlpha(), 1.0f);
    tickAt(101.5);
    // The fade takes the second from 101.0 to 102.0 and follows a square: halfway through, 0.5 x
    // 0.5 = 0.25. Just after 102.0 the lamp is gone.
    EXPECT_NEAR(load->getAlpha(), 0.25f, 0.01f);
    tickAt(102.01);
    EXPECT_FALSE(load->isVisible());
    EXPECT_EQ(retro.getLitHddIcon(), nullptr);

    // An operation of three seconds ends with the lamp gone at the next tick.
    retro.showHddSave();
    // The lamp was lit at 102.01, where the last tick left the clock. Its second and its fade
    // count from there and not from the end of the operation, so both are over by 106.0 and the
    // next tick takes it away.
    now = 103.0 + 3.0;
    retro.startHddFade();
    tickAt(106.02);
    EXPECT_EQ(retro.getLitHddIcon(), nullptr);
}

TEST_F(RetroPage, TheLogoOpensTheBackSideAndTheNameFieldRenamesThePreset) {
    window.click(panel().output.logo);
    EXPECT_TRUE(editor->getBackSide().isVisible());
    // The back side is closed again so that the clicks and keys below go to the panel.
    editor->hideBackSide();

    auto& name = panel().getInfoArea().name;
    window.click(name);
    window.type("PD Glass Choir");
    window.press(juce::KeyPress::returnKey);
    pumpMessages(20);
    EXPECT_EQ(engine().image().properties.name.view(), "PD Glass Choir");
    // The header above shows the new name too.
    std::function<GUI_Header*(juce::Component&)> findHeader = [&](juce::Component& parent) {
        // Searches depth first through the whole editor, since the header isn't part of the retro
        // page. It is a std::function because it has to call itself.
        for (auto* child : parent.getChildren()) {
            if (auto* header = dynamic_cast<GUI_Header*>(child))
                return header;
            if (auto* found = findHeader(*child))
                return found;
        }
        // The cast gives this return the same type as the others; a bare nullptr would make the
        // lambda's return type ambiguous.
        return static_cast<GUI_Header*>(nullptr);
    };
    auto* header = findHeader(*editor);
    ASSERT_NE(header, nullptr);
    // The stored name keeps its "PD " prefix, while the header shows the name without it.
    EXPECT_EQ(header->name.getText(), "Glass Choir");
    name.setText(juce::String::repeatedString("x", 90), true);
    pumpMessages(20);
    // Ninety characters are more than the field holds, so the name must arrive cut to at most 63.
    EXPECT_LE(engine().image().properties.name.view().size(), 63u);
}

TEST_F(RetroPage, AUserRetroSkinRecoloursThePanelAndReplacesItsFaceplate) {
    const auto family = Paths::libraryFolder().getChildFile("Skins/Z5 Izuzu");
    const auto writeSkin = [&](const juce::String& name, const juce::String& document,
                               const juce::Image& background) {
        const auto folder = family.getChildFile(name);
        ASSERT_TRUE(folder.createDirectory());
        ASSERT_TRUE(folder.getChildFile("skin.json").replaceWithText(document));
        // A skin written without a picture passes an empty image and gets only its skin.json.
        if (background.isValid()) {
            juce::MemoryOutputStream png;
            juce::PNGImageFormat().writeImageToStream(background, png);
            ASSERT_TRUE(folder.getChildFile("background.png")
                            .replaceWithData(png.getData(), png.getDataSize()));
        }
    };
    juce::Image red(juce::Image::RGB, 64, 36, true);
    red.clear(red.getBounds(), juce::Colours::red);
    writeSkin("Amber", R"({"colors": {"theme-background": "#f2b25a", "theme-primary": "#3a1d02"}})",
              red);
    // The document breaks off in the middle of an object, so it can't be parsed.
    writeSkin("Broken", R"({"colors": {"theme-background": )", {});

    const auto glass = [&] { return panel().findColour(Colour::groupBackground, true); };
    // Read before a user skin is chosen, as the reference for both returns to the built-in look.
    const auto builtIn = glass();
    const auto faceplateAt = [&](int x, int y) {
        // Only the one pixel is rendered, so within the snapshot it lies at 0, 0.
        return panel().createComponentSnapshot({x, y, 1, 1}).getPixelAt(0, 0);
    };
    const auto choose = [&](const char* name) {
        engine().instanceRecords().ui.retroSkin.assign(name);
        // A text field is bound by the address of its first character, so that address is what the
        // refresh needs.
        editor->getDirectMemory().refresh(engine().instanceRecords().ui.retroSkin.chars.data());
    };

    choose("Amber");
    EXPECT_EQ(glass(), juce::Colour(0xfff2b25a));
    EXPECT_EQ(panel().getInfoArea().findColour(Colour::groupText, true), juce::Colour(0xff3a1d02));
    const auto isRed = [](juce::Colour colour) {
        return colour.getRed() > 240 && colour.getGreen() < 16 && colour.getBlue() < 16;
    };
    // The picture is only 64 x 36, so red at (20, 900) shows that it covers the panel far beyond
    // its own size.
    EXPECT_TRUE(isRed(faceplateAt(20, 900))) << "the skin's own picture";

    // Starts after the valid skin was loaded, so what it records belongs to the damaged one.
    const LogCapture log;
    choose("Broken");
    EXPECT_EQ(glass(), builtIn) << "a damaged skin leaves the built-in colours";
    // Passes if there is at least one message of either kind.
    EXPECT_FALSE(log.errors().empty() && log.warnings().empty()) << "and says why";
    EXPECT_FALSE(isRed(faceplateAt(20, 900)));

    choose("retro-white");
    EXPECT_EQ(glass(), builtIn);
}

TEST_F(RetroPage, OpensAndClosesCleanlyWhileNotesPlay) {
    juce::MidiBuffer on;
    on.addEvent(juce::MidiMessage::noteOn(1, 60, uint8_t{100}), 0);
    // The engine isn't reset and no note-off follows, so the editor closes and opens around a
    // voice that was left playing.
    playLeft(*processor, 0.05, on);
    for (int round = 0; round < 20; ++round) {
        closeEditor();
        juce::MidiBuffer none;
        // Renders once in each round while there is no editor, when nothing in the engine may
        // depend on one.
        EXPECT_TRUE(allFinite(playLeft(*processor, 0.02, none)));
        openEditor();
        front().showPage(PageId::retro);
        // Leaves the lamp lit with its fade begun, so the next round closes the editor in the
        // middle of an animation.
        page().showHddLoad();
        page().startHddFade();
        page().timerStep();
    }
}

} // namespace
} // namespace Kivo::test
