// The FM section over a playing engine: the picker, the rows and panels, and what their dials do
// to the sound.

#include "ui/parts/oscillators/viewers/GUI_FM.h"

#include "support/Audio.h"
#include "support/MessageLoop.h"
#include "ui/parts/oscillators/viewers/OscillatorFixture.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

struct FMSection : OscillatorTest {
    FMSection() {
        setType(OscillatorType::fm);
        section = std::make_unique<GUI_FM>(context, 0, 0);
        skin.add(*section, {0, 0, 900, 220});
    }
    ~FMSection() override { section.reset(); }

    std::vector<bool> feedbackEnabled() {
        std::vector<bool> enabled;
        for (int op = 0; op < 4; ++op)
            enabled.push_back(section->getRow(op).feedback.isEnabled());
        return enabled;
    }

    double heardPitch() { return pitch(hold(60)); }
    /// The commit of a moved dial reaches the engine after a delay, longer on a busy machine.
    bool soundsAt(double hertz, double tolerance) {
        return pumpUntil([&] { return std::abs(heardPitch() - hertz) < tolerance; });
    }

    std::unique_ptr<GUI_FM> section;
};

TEST_F(FMSection, StartsOnOperatorAWithFeedbackOnD) {
    EXPECT_EQ(section->getSelectedOperator(), 0);
    EXPECT_TRUE(section->getPanel(0).isVisible());
    for (int op = 1; op < 4; ++op)
        EXPECT_FALSE(section->getPanel(op).isVisible());
    EXPECT_EQ(feedbackEnabled(), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(section->getPicker().getButton(0).getToggleState());
}

TEST_F(FMSection, PickingAnAlgorithmStoresItAndMovesTheFeedback) {
    struct Case {
        int algorithm;
        std::vector<bool> feedback;
    };
    for (const auto& c : {Case{10, {true, true, true, true}}, Case{9, {true, true, false, true}},
                          Case{0, {false, false, false, true}}}) {
        section->getPicker().getButton(c.algorithm).triggerClick();
        pumpMessages(30);
        EXPECT_EQ(fm().algorithm, c.algorithm);
        EXPECT_EQ(feedbackEnabled(), c.feedback) << c.algorithm;
    }
    // With the mouse, which leaves no focus ring round the button.
    auto& fourth = section->getPicker().getButton(3);
    skin.window.click(fourth);
    pumpMessages(30);
    EXPECT_EQ(fm().algorithm, 3);
    EXPECT_FALSE(fourth.hasKeyboardFocus(false));

    // A load or an undo refreshes every field at once.
    fm().algorithm = 10;
    context.binder.refreshAll();
    EXPECT_EQ(feedbackEnabled(), (std::vector<bool>(4, true)));
    EXPECT_TRUE(section->getPicker().getButton(10).getToggleState());

    // A damaged byte lights no algorithm, lets no operator take feedback and stays as stored.
    for (const int damaged : {11, 127, -1}) {
        fm().algorithm = int8_t(damaged);
        context.binder.refresh(&fm().algorithm);
        EXPECT_EQ(feedbackEnabled(), (std::vector<bool>(4, false))) << damaged;
        for (int algorithm = 0; algorithm < FMPreset::numAlgorithms; ++algorithm)
            EXPECT_FALSE(section->getPicker().getButton(algorithm).getToggleState()) << damaged;
        EXPECT_EQ(section->getPicker().getValue(), double(damaged));
        EXPECT_EQ(fm().algorithm, damaged);
    }
    // A click on a button mends it.
    section->getPicker().getButton(4).triggerClick();
    pumpMessages(30);
    EXPECT_EQ(fm().algorithm, 4);
    EXPECT_TRUE(section->getPicker().getButton(4).getToggleState());
}

TEST_F(FMSection, APressOnARowSelectsItsOperator) {
    auto& dial = section->getRow(2).ratio;
    const auto at = dial.getLocalBounds().getCentre().toFloat();
    auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    section->getRow(2).mouseDown(
        juce::MouseEvent(mouse, at, {}, 1.0f, 0, 0, 0, 0, &dial, &dial, now, at, now, 1, false));
    EXPECT_EQ(section->getSelectedOperator(), 2);
    EXPECT_TRUE(section->getPanel(2).isVisible());
    EXPECT_FALSE(section->getPanel(0).isVisible());
    EXPECT_EQ(fm().operators[2].enabled, 1); // selecting switches nothing
}

TEST_F(FMSection, DialsShowAndPlayTheirOperator) {
    auto& a = section->getRow(0);
    a.ratio.setValue(3200);
    EXPECT_EQ(a.ratio.getTextFromValue(3200), "32.00");
    EXPECT_EQ(a.ratio.getValueFromText("2.5"), 250.0);
    EXPECT_EQ(a.offset.getTextFromValue(10000), "1000 Hz");

    // B alone modulates A; without it A is a sine at its ratio.
    move(section->getRow(1).level, 0);
    move(a.ratio, 100);
    ASSERT_TRUE(soundsAt(noteHertz(60), noteHertz(60) * 0.01)) << heardPitch();
    const double unison = heardPitch();
    move(a.ratio, 200);
    EXPECT_EQ(fm().operators[0].freqRatio, 200);
    EXPECT_TRUE(soundsAt(2 * unison, unison * 0.02)) << heardPitch();
    move(a.offset, 1000); // 100 Hz on top
    EXPECT_TRUE(soundsAt(2 * unison + 100.0, unison * 0.03)) << heardPitch();
}

} // namespace
} // namespace Kivo::test

namespace Kivo::test {
namespace {

// An operator's stage of 127 lasts the FM generator's longest stage, 4 s: the envelope's bubble
// says what the dial beside it says.
TEST_F(FMSection, TheEnvelopeSaysTheStageTimesTheGeneratorPlays) {
    skin.window.setSize(1000, 600); // the whole section, whose panel ends at 900
    skin.root.setSize(1000, 600);
    auto& panel = section->getPanel(0);
    for (const int value : {127, 64, 50}) {
        fm().operators[0].decay = int8_t(value);
        context.binder.refresh(&fm().operators[0].decay);
        auto& envelope = *panel.envelope;
        const auto corner = envelope.getGeometry()[adsr::Handle::decayEnd]->toInt();
        skin.window.buttonDown({envelope, corner});
        skin.window.moveBy({0, 1}); // moves the sustain only
        const auto said = envelope.getBubble().getText();
        skin.window.buttonUp();
        EXPECT_EQ(fm().operators[0].decay, value);
        EXPECT_EQ(said.upToFirstOccurrenceOf("\n", false, false),
                  "decay: " + panel.decay.getTextFromValue(value));
    }
    EXPECT_EQ(panel.decay.getTextFromValue(127), "4.0 s");
    EXPECT_EQ(panel.decay.getTextFromValue(64), "511 ms");
}

TEST_F(FMSection, EachPanelShowsItsOperatorsEnvelope) {
    auto& panel = section->getPanel(1);
    ASSERT_NE(panel.envelope, nullptr);
    EXPECT_EQ(panel.envelope->getParentComponent(), &panel);
    EXPECT_EQ(panel.envelope->getName(), "env");
    EXPECT_FALSE(panel.envelope->getBounds().isEmpty());
}

} // namespace
} // namespace Kivo::test
