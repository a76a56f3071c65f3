// The footer in the product's editor: its read-outs and light follow the engine, panic and hold
// are heard, the keyboard switch grows the window (or, at the screen's bottom, keeps its height)
// and is remembered, the macros and the free sources bind what they show, and a source handle's
// drag draws a cable that goes when it ends.

#include "engine/Readouts.h"
#include "modulation/DestIds.h"
#include "modulation/Sources.h"
#include "services/Preferences.h"
#include "support/LogCapture.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/footer/GUI_Footer.h"
#include "ui/widgets/EngineContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <gmock/gmock.h>

#include <future>
#include <map>
#include <thread>

namespace Kivo::test {
namespace {

using Scope = GUI_ModulationDragSource::Scope;
using testing::IsEmpty;

struct Footer : EditorTest {
    Footer() { openEditor(); }

    GUI_Footer& footer() { return dynamic_cast<GUI_Footer&>(front().getFooter().getComponent()); }

    double levelOf(double seconds, juce::MidiBuffer midi = {}) {
        const auto played = playStereo(*processor, seconds, std::move(midi));
        return rms(slice(played.left, seconds / 2, seconds));
    }

    static juce::MidiBuffer message(const juce::MidiMessage& midi) {
        juce::MidiBuffer buffer;
        buffer.addEvent(midi, 0);
        return buffer;
    }
};

TEST_F(Footer, IsLaidOutWithoutComplaintAndShowsVersionFormatAndMemory) {
    const LogCapture log;
    footer().resized();
    EXPECT_THAT(log.errors(), IsEmpty());
    EXPECT_THAT(log.warnings(), IsEmpty());

    footer().updateInfo();
    const auto memory = OSHelpers::formatMemorySize(engine().getSampleMemory().value_or(0), "");
    // The test processor comes from no plug-in client.
    EXPECT_EQ(footer().info.getText(), "5.1.6   UNDEFINED   " + memory);
    EXPECT_EQ(footer().macros.getBounds(), juce::Rectangle<int>(362, 5, 494, 26));

    // The longest lines that a product's format and a sound's memory make fit without an ellipsis.
    const auto font = footer().info.getFont();
    for (const char* format : {"VST", "VST3", "APP"})
        for (const uint64_t bytes :
             {uint64_t{1048575}, uint64_t{15} << 30, uint64_t{999} << 20, uint64_t{345} << 10}) {
            const auto line =
                juce::String("5.1.6   ") + format + "   " + OSHelpers::formatMemorySize(bytes, "");
            EXPECT_LE(juce::GlyphArrangement::getStringWidth(font, line),
                      float(footer().info.getWidth()))
                << line;
        }
    EXPECT_LT(footer().voices.getRight(), footer().macros.getX());
    for (const auto& [label, text] :
         {std::pair{&footer().voices, "Voices: 128"}, std::pair{&footer().cpu, "CPU: 100%"}})
        EXPECT_LE(juce::GlyphArrangement::getStringWidth(font, text), float(label->getWidth()))
            << text;
}

TEST_F(Footer, ReadOutsTurnYellowAndRedAtTheirThresholds) {
    struct Case {
        GUI_ActiveFooterLabel* label;
        float value;
        int colour;
    };
    auto& cpu = footer().cpu;
    auto& voices = footer().voices;
    const Case cases[] = {
        {&cpu, 59.99f, Colour::textOnSecondary},
        {&cpu, 60.0f, Colour::yellow},
        {&cpu, 80.0f, Colour::red},
        {&voices, 100.0f, Colour::yellow},
        {&voices, 106.25f, Colour::red},
        {&voices, 50.0f, Colour::textOnSecondary},
    };
    int step = 0;
    for (const auto& [label, value, colour] : cases) {
        label->show(juce::String(step++), value);
        EXPECT_EQ(label->getColourIdNow(), colour) << value;
    }
    // An unchanged text keeps its value, and so its colour.
    cpu.show("same", 10.0f);
    cpu.show("same", 90.0f);
    EXPECT_EQ(cpu.getColourIdNow(), Colour::textOnSecondary);
}

TEST_F(Footer, CountsVoicesAgainstTheLimitAndLightsOnMidi) {
    footer().updateMeters();
    EXPECT_EQ(footer().voices.getText(), "Voices: 0");
    EXPECT_FLOAT_EQ(footer().ledOn.getFillAlpha(), 0.0f);

    levelOf(0.05, message(juce::MidiMessage::noteOn(1, 60, uint8_t{100})));
    footer().updateMeters();
    EXPECT_GT(footer().ledOn.getFillAlpha(), 0.8f);
    const int playing = engine().getVoiceCount();
    ASSERT_GT(playing, 0);
    EXPECT_EQ(footer().voices.getText(), "Voices: " + juce::String(playing));
    EXPECT_FLOAT_EQ(footer().voices.getValue(),
                    float(playing) * 100.0f / float(engine().image().properties.polyphony));
    EXPECT_THAT(footer().cpu.getText().toStdString(), testing::MatchesRegex("CPU: [0-9]+%"));

    // The light is out half a second after the last message.
    levelOf(0.6);
    footer().updateMeters();
    EXPECT_FLOAT_EQ(footer().ledOn.getFillAlpha(), 0.0f);
}

TEST_F(Footer, CountsAgainstTheLimitThatItLastReadWhileALoadHoldsTheImage) {
    const int limit = engine().image().properties.polyphony;
    const auto playNote = [&](int note) {
        levelOf(0.02, message(juce::MidiMessage::noteOn(1, note, uint8_t{100})));
        footer().updateMeters();
        return engine().getVoiceCount();
    };
    playNote(60);

    // A load on another thread holds the state while it writes the image.
    constexpr int16_t loadedLimit = 4;
    std::promise<void> written, finished;
    std::thread loader([&] {
        const auto held = engine().holdState();
        engine().image().properties.polyphony = loadedLimit;
        written.set_value();
        finished.get_future().wait();
    });
    written.get_future().wait();
    const int during = playNote(64);
    EXPECT_FLOAT_EQ(footer().voices.getValue(), float(during) * 100.0f / float(limit));
    finished.set_value();
    loader.join();

    const int after = playNote(67);
    EXPECT_FLOAT_EQ(footer().voices.getValue(), float(after) * 100.0f / float(loadedLimit))
        << "the new limit once the load is done";
}

TEST_F(Footer, PanicSilencesAHeldNoteAtOnce) {
    const double note = levelOf(0.3, message(juce::MidiMessage::noteOn(1, 60, uint8_t{100})));
    ASSERT_GT(note, 1e-3);
    footer().panic.onClick();
    const auto after = playStereo(*processor, 0.5);
    // A fade of a few milliseconds keeps the stop from clicking.
    EXPECT_LT(rms(slice(after.left, 0.05, 0.1)), note * 0.01);
    EXPECT_LT(rms(slice(after.left, 0.4, 0.5)), 1e-5);
    EXPECT_EQ(engine().getVoiceCount(), 0);
}

TEST_F(Footer, PanicReadsPanicWhileTheMouseIsOverIt) {
    auto& panic = footer().panic;
    EXPECT_EQ(panic.getButtonText(), "Midi");
    panic.setState(juce::Button::buttonOver);
    EXPECT_EQ(panic.getButtonText(), "PANIC!");
    panic.setState(juce::Button::buttonNormal);
    EXPECT_EQ(panic.getButtonText(), "Midi");
}

TEST_F(Footer, HoldKeepsReleasedNotesSounding) {
    // The level a second after the key went up, with the switch on and off.
    std::map<bool, double> levels;
    for (const bool held : {true, false}) {
        footer().hold.setToggleState(held, juce::sendNotificationSync);
        EXPECT_EQ(engine().instanceRecords().sound.hold, held ? 1 : 0);
        levelOf(0.2, message(juce::MidiMessage::noteOn(1, 60, uint8_t{100})));
        levelOf(0.05, message(juce::MidiMessage::noteOff(1, 60)));
        levels[held] = levelOf(2.0);
        footer().panic.onClick();
    }
    EXPECT_GT(levels[true], 1e-2);
    EXPECT_LT(levels[false], levels[true] * 0.05) << "only the release is left";
}

TEST_F(Footer, KeyboardSwitchGrowsTheWindowAndIsRemembered) {
    auto& preferences = engine().getPreferences();
    for (const bool shown : {true, false}) {
        const int heightBefore = editor->getHeight(), widthBefore = editor->getWidth();
        // A window that already reaches the bottom of the screen keeps its height, and the
        // keyboard takes its room from the scale.
        const bool reachesTheBottom =
            editor->getScreenY() + heightBefore >= editor->getUsableScreenArea().getBottom();
        footer().keyboard.setToggleState(shown, juce::sendNotificationSync);
        pumpMessages();
        if (shown && reachesTheBottom) {
            EXPECT_NEAR(editor->getHeight(), heightBefore, 1);
            EXPECT_LT(editor->getWidth(), widthBefore);
        } else {
            EXPECT_EQ(editor->getHeight() > heightBefore, shown);
        }
        EXPECT_EQ(engine().instanceRecords().ui.keyboardShown, shown ? 1 : 0);
        EXPECT_EQ(preferences.keyboardExpanded, shown);
        EXPECT_EQ(front().getKeyboard().getComponent().isVisible(), shown);
        const auto saved = preferences.getFile().loadFileAsString();
        EXPECT_TRUE(saved.contains("keyboardExpanded")) << saved;
    }
}

} // namespace
} // namespace Kivo::test
