// The zone headers over the waveform: which buttons show at which width, what power, loop, fade and
// close do to the set, and that a header edits the zone that it shows after the variation changes.

#include "support/LogCapture.h"
#include "ui/parts/sampleeditor/display/GUI_SampleHeader.h"
#include "ui/parts/sampleeditor/display/WidgetFixture.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;
using UserSamples::GUI_BufferRenderer;
using UserSamples::GUI_SampleHeader;

constexpr Tone drums[] = {{"Drums.wav", 0.0, 2.0, 1, true}}; // four hits, four zones

struct SampleHeader : SampleWidgetTest {
    SampleHeader() {
        makeSet(drums, "Drums", false);
        settings().prop.currentZone = 0;
        settings().prop.currentAudioFile = -1;
        renderer.fileName = "Drums.wav";
        renderer.showSetAudio(*set().getSampleBuffer("Drums.wav"));
        window.add(renderer, {0, 30, 1000, 200});
        window.add(strip, {0, 0, 1000, 24});
        strip.updateHeaders();
    }

    std::vector<juce::String> shownButtons(GUI_SampleHeader::Header& header) {
        std::vector<juce::String> shown;
        for (auto* button :
             {&header.power, &header.play, &header.stop, &header.loop, &header.fade, &header.close})
            if (button->isVisible() && !button->getBounds().isEmpty())
                shown.push_back(button->getName());
        return shown;
    }

    /// A click is handled on a later turn of the message loop.
    static void press(juce::Button& button) {
        button.triggerClick();
        pumpMessages();
    }

    GUI_BufferRenderer renderer{context, set()};
    GUI_SampleHeader strip{context, set(), renderer};
};

TEST_F(SampleHeader, EachZoneInViewGetsAHeaderOverItsRange) {
    ASSERT_EQ(variation().prop.numZones, 4);
    ASSERT_EQ(strip.getHeaders().size(), 4);
    for (auto* header : strip.getHeaders()) {
        const auto& z = zone(header->getZone());
        EXPECT_EQ(header->getX(), int(renderer.frameToX(z.start)));
    }
    renderer.setViewRange(0, zone(0).end); // the first zone alone in view
    pumpMessages();
    EXPECT_EQ(strip.getHeaders().size(), 1);

    // Zoomed into a zone, its header is the part in view, with its buttons and name to be seen.
    const int middle = (zone(0).start + zone(0).end) / 2;
    renderer.setViewRange(middle - 2000, middle + 2000);
    pumpMessages();
    ASSERT_EQ(strip.getHeaders().size(), 1);
    auto& header = *strip.getHeaders()[0];
    EXPECT_EQ(header.getBounds(), strip.getLocalBounds());
    EXPECT_THAT(shownButtons(header), ElementsAreArray({"power", "play", "loop", "fade", "close"}));
    EXPECT_GE(header.getNameLabel().getX(), 0);
    EXPECT_EQ(header.getNameLabel().getText(), zone(0).displayName.toString());
}

TEST_F(SampleHeader, ShowsItsButtonsAndNameAsItsWidthAllows) {
    // The name shows whole, shortened with an ellipsis, or not at all, never as a stub of a letter.
    enum class Name { none, shortened, whole };
    struct Case {
        int width;
        std::vector<juce::String> buttons;
        Name name;
    };
    const std::vector<juce::String> all = {"power", "play", "loop", "fade", "close"};
    const Case cases[] = {
        {34, {}, Name::none},
        {35, {"power"}, Name::none},
        {70, {"power", "close"}, Name::none},
        {105, {"power", "play", "close"}, Name::none},
        {140, {"power", "play", "loop", "close"}, Name::none},
        {175, all, Name::none},
        {200, all, Name::none},
        {240, all, Name::shortened},
        {600, all, Name::whole},
    };
    const juce::String full = "Kick of the first bar";
    zone(0).displayName.assign(full);
    GUI_SampleHeader::Header header(context, set());
    header.setZone(0);
    for (const auto& [width, buttons, name] : cases) {
        const LogCapture log;
        window.add(header, {0, 300, width, 24});
        EXPECT_THAT(shownButtons(header), ElementsAreArray(buttons)) << width;
        EXPECT_THAT(log.errors(), IsEmpty());
        const auto& label = header.getNameLabel();
        const bool shows =
            label.isVisible() && label.getWidth() > 0 && label.getText().isNotEmpty();
        EXPECT_EQ(shows ? label.getText() == full ? Name::whole : Name::shortened : Name::none,
                  name)
            << width << " shows \"" << label.getText() << "\"";
        if (name == Name::shortened) {
            EXPECT_TRUE(label.getText().endsWith(juce::String::fromUTF8("\u2026")));
            EXPECT_TRUE(full.startsWith(label.getText().dropLastCharacters(1)));
        }
    }
    EXPECT_EQ(header.getTitle(), "sample header " + full);
}

TEST_F(SampleHeader, TheButtonsEditTheirZone) {
    auto* header = strip.getHeaders()[0];
    const int index = header->getZone();
    auto& z = zone(index);
    z.loopOn = 0;
    z.loopStart = z.start;
    press(header->loop);
    EXPECT_EQ(z.loopOn, 1);
    EXPECT_EQ(z.loopStart, z.start + (z.end - z.start) / 2);

    settings().importOptions.xfadeLen = 5;
    z.crossfade = 0;
    press(header->fade);
    EXPECT_EQ(z.crossfadeOn, 1);
    EXPECT_EQ(z.crossfade, int(float(z.end - z.loopStart) * 5.0f * 0.01f));

    press(header->power);
    EXPECT_EQ(std::ranges::count(variation().usedZones(), 0, &SAMPLE_PRESET::power), 1);

    // Closing removes the zone; the headers are placed again after the click, not inside it.
    press(header->close);
    EXPECT_EQ(variation().prop.numZones, 3);
    EXPECT_EQ(strip.getHeaders().size(), 3);
}

TEST_F(SampleHeader, PlayAuditionsTheZoneAndComesBackWhenItEnds) {
    auto* header = strip.getHeaders()[0];
    header->setSize(200, 24);
    press(header->play);
    EXPECT_TRUE(set().isPreviewing(zone(header->getZone())));
    EXPECT_TRUE(header->stop.isVisible());
    EXPECT_FALSE(header->play.isVisible());
    press(header->stop);
    // The header looks at the audition by its clock.
    EXPECT_TRUE(pumpUntil([&] { return header->play.isVisible(); }));
    EXPECT_FALSE(header->stop.isVisible());
}

TEST_F(SampleHeader, AfterAVariationChangeAHeaderEditsTheZoneThatItShows) {
    settings().prop.numVariations = 2;
    variation(1) = variation(0);
    GUI_SampleHeader::Header header(context, set());
    window.add(header, {0, 300, 200, 24});
    header.setZone(0);
    settings().prop.currentVariation = 1;
    header.setZone(0);
    press(header.power); // and the variation is sorted again, switched-off zones last
    EXPECT_EQ(std::ranges::count(variation(1).usedZones(), 0, &SAMPLE_PRESET::power), 1);
    EXPECT_EQ(std::ranges::count(variation(0).usedZones(), 0, &SAMPLE_PRESET::power), 0);
}

} // namespace
} // namespace Kivo::test
