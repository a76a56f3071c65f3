// The sample browser over an engine with no content installed, and over a small library.

#include "framework/caches/ExpansionNameCache.h"
#include "framework/caches/SampleNameCache.h"
#include "support/MessageLoop.h"
#include "support/SampleLibrary.h"
#include "ui/parts/effects/PanelFixture.h"
#include "ui/parts/oscillators/browser/GUI_SampleBrowser.h"
#include "ui/parts/oscillators/viewers/GUI_SampleSelector.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

// Puts a selector for the first slot low in the window, at y 600, since the browser opens above
// its field.
struct Browser : PanelTest {
    Browser() {
        selector = std::make_unique<GUI_SampleSelector>(context, 0);
        skin.add(*selector, {40, 600, 400, 22});
    }
    ~Browser() override { selector.reset(); }

    std::unique_ptr<GUI_SampleSelector> selector;
};

// Closing happens in two stages: close() leaves the browser in place, and the selector lets go of
// it only once messages have run. Code that holds the pointer must not use it past that point.
TEST_F(Browser, OpensAboveItsFieldAndClosesOnTheNextTurn) {
    selector->openBrowser();
    auto* browser = selector->getBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->getShownSources(),
              (juce::StringArray{"All Samples", "---", "User Samples"}));
    EXPECT_TRUE(browser->getSourceList().isRowSelected(0));
    // The panel's right edge and bottom meet the field's right edge and top.
    const auto field = selector->getBounds();
    // The browser is 20 pixels larger than its visible panel at these edges, for the shadow. With
    // the field's right edge at 440 and its top at 600, the component ends at 460 and 620.
    EXPECT_EQ(browser->getRight() - 20, field.getRight());
    EXPECT_EQ(browser->getBottom() - 20, field.getY());
    EXPECT_FALSE(browser->hitTest(5, 5)); // the shadow's margin lets clicks through

    browser->close();
    EXPECT_NE(selector->getBrowser(), nullptr);
    pumpMessages(20);
    EXPECT_EQ(selector->getBrowser(), nullptr);
    EXPECT_TRUE(engine().isSampleBrowserShowingAll()); // "All Samples" was selected
}

TEST_F(Browser, ASecondOpeningReplacesTheFirst) {
    selector->openBrowser();
    auto* first = selector->getBrowser();
    // Row 2 is "User Samples", as row 1 is the separator. Leaving "All Samples" is what turns the
    // engine's flag off.
    first->getSourceList().selectRow(2);
    // From here on the test asks the selector for its browser again and no longer uses the first
    // pointer.
    selector->openBrowser();
    EXPECT_NE(selector->getBrowser(), nullptr);
    EXPECT_FALSE(engine().isSampleBrowserShowingAll());
    EXPECT_TRUE(selector->getBrowser()->getSourceList().isRowSelected(0)); // the slot's own: none
}

/// Two packs: "Pack" with two samples, "Waves" with one wavetable.
struct BrowserOverSamples : Browser {
    // Both samples have 69 as their unity note, so key 69 plays each at its recorded pitch: 440 Hz
    // means Tone is loaded, 220 Hz means Hum. The wavetable's sine has a period of 441 frames,
    // whatever the rate.
    BrowserOverSamples() {
        writeAudio(library.samples("Pack/wav/Tone/a.wav"), {{toFrames(sine(440, 1.0, 0.5))}, 69});
        writeAudio(library.samples("Pack/wav/Hum/a.wav"), {{toFrames(sine(220, 1.0, 0.5))}, 69});
        writeAudio(library.samples("Waves/wav/&Sine.wav"),
                   {{toFrames(sine(defaultRate / 441, 0.01, 0.5))}});
        // The engine's content caches read the library that the processor found.
        const auto expansions = ExpansionNameCache::getInstance();
        // The packs are scanned before the names, and the name cache forgets the packs it knew
        // before it scans again.
        expansions->setFolder(0, library.samples());
        expansions->scan();
        names->setFolder(0, library.samples());
        names->forgetExpansions();
        names->scan();
    }
    // The cache is a shared instance that can outlive this fixture, so it must not keep packs
    // whose library is about to go.
    ~BrowserOverSamples() override { names->forgetExpansions(); }

    // Stores the type first, because the lists depend on it. The reference returned holds only
    // until the browser is closed or opened again.
    GUI_SampleBrowser& open(OscillatorType type) {
        engine().image().oscillators[0].type = type;
        selector->openBrowser();
        return *selector->getBrowser();
    }
    /// The pitch of A4 as the first oscillator plays it.
    double heardPitch() {
        // The pitch is measured from 0.2 s on, past the start of the note. The half second after
        // the all-notes-off lets the sound end, so that the next call does not hear this one.
        juce::MidiBuffer note;
        note.addEvent(juce::MidiMessage::noteOn(1, 69, uint8_t{100}), 0);
        const auto heard = playStereo(*processor, 0.5, note).left;
        juce::MidiBuffer off;
        off.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        playStereo(*processor, 0.5, off);
        return pitch(slice(heard, 0.2, 0.5));
    }

    SampleLibrary library;
    std::shared_ptr<SampleNameCache> names = SampleNameCache::getInstance();
};

TEST_F(BrowserOverSamples, ListsTheSourcesAndTheSamplesOrTablesTheOscillatorCanPlay) {
    auto& sampler = open(OscillatorType::sample);
    EXPECT_EQ(sampler.getShownSources(),
              (juce::StringArray{"All Samples", "---", "User Samples", "---", "Pack", "Waves"}));
    EXPECT_EQ(sampler.getShownSamples(), (juce::StringArray{"Pack/Hum", "Pack/Tone"}));
    // searchChanged() is called directly, so the lists are filtered without waiting for the
    // editor's own message. The word after the slash picks sources: "wav" matches "Waves" but not
    // "Pack".
    sampler.getSearchField().editor.setText("/wav", true);
    sampler.searchChanged();
    EXPECT_EQ(sampler.getShownSources(), (juce::StringArray{"All Samples", "---", "Waves"}));
    EXPECT_TRUE(sampler.getShownSamples().isEmpty()) << "Waves holds no sample";

    // Opening again replaces the browser, so the earlier reference is not used below. "Pack" is
    // missing from the sources now, as it has no wavetable.
    auto& wavetable = open(OscillatorType::wavetable);
    EXPECT_EQ(wavetable.getShownSources(),
              (juce::StringArray{"All Samples", "---", "User Samples", "---", "Waves"}));
    EXPECT_EQ(wavetable.getShownSamples(), (juce::StringArray{"Waves/&Sine"}));
}

TEST_F(BrowserOverSamples, AFavouritePackMovesUpAndTheChosenSourcesStay) {
    auto& browser = open(OscillatorType::sample);
    auto& sources = browser.getSourceList();
    sources.selectRow(browser.getShownSources().indexOf("Pack"));
    // The last argument keeps the row already selected, so both packs are chosen: "Pack" in row 4
    // and "Waves" in row 5.
    sources.selectRow(browser.getShownSources().indexOf("Waves"), true, false);
    auto& favourites = engine().getPreferences().favoriteEditorExpansions;
    const auto former = favourites.get();
    favourites.set({"waves"}); // compared without regard to case
    browser.rebuildLists(true);
    // The preference is put back right after the rebuild that reads it, so the favourite does not
    // outlast this test.
    favourites.set(former);
    EXPECT_EQ(browser.getShownSources(), (juce::StringArray{"All Samples", "---", "User Samples",
                                                            "---", "Waves", "---", "Pack"}));
    // "Waves" is now in row 4 and "Pack" in row 6, after the new separator. A selection kept by
    // row number would have stayed on 4 and 5, and 5 is the separator.
    EXPECT_TRUE(sources.isRowSelected(4) && sources.isRowSelected(6));
    EXPECT_EQ(browser.getShownSamples(), (juce::StringArray{"Pack/Hum", "Pack/Tone"}));
}

TEST_F(BrowserOverSamples, ASelectionLoadsAtOnceAndTheSourceIsRememberedForTheNextOpening) {
    auto& browser = open(OscillatorType::sample);
    auto& samples = browser.getSampleList();
    samples.selectRow(browser.getShownSamples().indexOf("Pack/Tone"));
    EXPECT_EQ(engine().image().oscillatorNames[0].path.view(), "Pack/Tone");
    EXPECT_NEAR(heardPitch(), 440.0, 2.0);
    // "Pack/Hum" sits one row above "Pack/Tone", so the key moves to it and loads it just as a
    // click would.
    EXPECT_TRUE(samples.keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    EXPECT_EQ(engine().image().oscillatorNames[0].path.view(), "Pack/Hum");
    EXPECT_NEAR(heardPitch(), 220.0, 2.0);

    // Closed with "All Samples": it opens so again. Closed with a pack: on the sample's pack.
    browser.close();
    // The close has to finish before the next opening, or this would test a replacement and not a
    // fresh browser.
    pumpMessages(20);
    auto& again = open(OscillatorType::sample);
    EXPECT_TRUE(again.getSourceList().isRowSelected(0));
    // Choosing "Waves" only turns off "All Samples". The next opening goes by the loaded path,
    // "Pack/Hum", and so selects "Pack" and not the source last looked at.
    again.getSourceList().selectRow(again.getShownSources().indexOf("Waves"));
    again.close();
    pumpMessages(20);
    auto& third = open(OscillatorType::sample);
    EXPECT_TRUE(third.getSourceList().isRowSelected(third.getShownSources().indexOf("Pack")));
    EXPECT_TRUE(third.getSampleList().isRowSelected(third.getShownSamples().indexOf("Pack/Hum")));
}

} // namespace
} // namespace Kivo::test
