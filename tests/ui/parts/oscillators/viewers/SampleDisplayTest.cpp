// The sample section over a playing engine: which of its controls a type shows, and that the
// waveform menu changes what the slot plays.

#include "ui/parts/oscillators/viewers/GUI_SampleDisplay.h"

#include "support/Audio.h"
#include "support/MessageLoop.h"
#include "ui/parts/oscillators/browser/GUI_SampleInfoPanel.h"
#include "ui/parts/oscillators/viewers/GUI_SampleViewer.h"
#include "ui/parts/oscillators/viewers/OscillatorFixture.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// Opens the section on slot 0 of the playing engine, so a test can work a control and then measure
// the sound it leads to.
struct SampleSection : OscillatorTest {
    SampleSection() {
        section = std::make_unique<GUI_SampleDisplay>(context, 0, 0);
        skin.add(*section, {0, 0, 560, 217});
    }
    // The section was built on the fixture's context, so it goes before the base class takes that
    // down.
    ~SampleSection() override { section.reset(); }

    /// How much of the note's level lies in its second harmonic.
    double secondHarmonicShare() {
        const auto sound = hold(69);
        // The fundamental is measured, not derived from the key, so the ratio holds even if the
        // generator sounds in another octave. Being a ratio, it does not depend on loudness
        // either.
        const double fundamental = pitch(sound);
        return amplitudeAt(sound, 2 * fundamental) / amplitudeAt(sound, fundamental);
    }

    std::unique_ptr<GUI_SampleDisplay> section;
};

TEST_F(SampleSection, AVirtualAnalogSlotShowsItsWaveformsAlone) {
    EXPECT_TRUE(section->getWaveformMenu().isVisible());
    EXPECT_FALSE(section->getSelector().isVisible());
    EXPECT_FALSE(section->getImportButton().isVisible());
    EXPECT_FALSE(section->getDirectionMenu().isVisible());
    EXPECT_FALSE(section->getVariationMenu().isVisible());
    EXPECT_FALSE(section->getEditButton().isVisible());
}

TEST_F(SampleSection, TheWaveformMenuChangesWhatSounds) {
    // The second harmonic of an ideal saw is half as strong as its fundamental, so 0.3 leaves room
    // for filtering; a pure sine has none.
    const double saw = secondHarmonicShare();
    EXPECT_GT(saw, 0.3);
    auto& menu = section->getWaveformMenu();
    // Zero is never a valid item id in a JUCE combo box, so it can stand for an entry that was not
    // found.
    int sine = 0;
    for (int i = 0; i < menu.getNumItems(); ++i)
        if (menu.getItemText(i) == "Sine")
            sine = menu.getItemId(i);
    ASSERT_NE(sine, 0);
    menu.setSelectedId(sine, juce::sendNotificationSync);
    // The menu's listeners have already run by now; this lets work they queued on the message loop
    // finish before the image is read.
    pumpMessages(30);
    EXPECT_EQ(engine().image().oscillatorNames[0].path.view(), "OSC/BASIC_SINE");
    EXPECT_LT(secondHarmonicShare(), 0.05);
}

TEST_F(SampleSection, ASampleTypeShowsItsSourceAndDirection) {
    setType(OscillatorType::sample);
    EXPECT_TRUE(section->getSelector().isVisible());
    EXPECT_TRUE(section->getImportButton().isVisible());
    EXPECT_FALSE(section->getWaveformMenu().isVisible());
    EXPECT_TRUE(section->getDirectionMenu().isVisible());
    EXPECT_FALSE(section->getEditButton().isVisible()); // not a user's sample
    EXPECT_EQ(section->getViewer().getVisibleView(), &section->getViewer().getSampleView());
}

TEST_F(SampleSection, UserSetsOutsideTheirFolderHaveNoVariants) {
    // The third name starts inside a folder but climbs two levels after entering one, so a check
    // of the first characters alone would miss it.
    for (const char* name : {"../../etc", "..", "a/../../b", ""})
        EXPECT_FALSE(OSHelpers::Samples::userSetHasVariants(name)) << name;
}

} // namespace
} // namespace Kivo::test
