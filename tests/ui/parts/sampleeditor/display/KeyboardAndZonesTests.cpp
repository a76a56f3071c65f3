// The sample keyboard's range, spread over its width, and what it takes from a drag; the zone
// strip's pills over it; and the icons that the sample editor's widgets name.

#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/parts/sampleeditor/display/GUI_SampleKeyboard.h"
#include "ui/parts/sampleeditor/display/GUI_Zones.h"
#include "ui/parts/sampleeditor/display/WidgetFixture.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/keyboard/LayerColours.h"

#include <gmock/gmock.h>

namespace Kivo::test {
namespace {

using UserSamples::GUI_SampleKeyboard;
using UserSamples::GUI_Zones;

constexpr Tone tones[] = {{"Low.wav", 110.0, 1.0, 1, true}, {"High.wav", 880.0, 1.0, 1, true}};

// Starts without a set, so the tests of range and drag run on an empty one; those that need zones
// call makeSet themselves.
struct KeyboardAndZones : SampleWidgetTest {
    KeyboardAndZones() {
        window.add(keyboard, {0, 40, 900, 61});
        window.add(zones, {0, 35, 900, 4});
        // Called once the keyboard has its 900 pixels, since the key width is worked out from
        // them.
        keyboard.updateRange();
    }

    GUI_SampleKeyboard keyboard{context, set()};
    // Takes the keyboard by reference to line its pills up with the keys, so it must stay declared
    // after it.
    GUI_Zones zones{context, set(), keyboard};
};

TEST_F(KeyboardAndZones, TheKeysFillTheWidthInEitherRange) {
    for (const auto& [full, low, high] : {std::tuple{0, 24, 108}, std::tuple{1, 0, 127}}) {
        settings().prop.fullKeyboard = uint8_t(full);
        // The field is written directly; refresh with its address is what passes the change on to
        // the keyboard.
        context.getDirectMemory().refresh(&settings().prop.fullKeyboard);
        EXPECT_EQ(keyboard.getRangeStart(), low);
        EXPECT_EQ(keyboard.getRangeEnd(), high);
        // The key width follows the range: 24 to 108 has 50 white keys of 18 pixels, 0 to 127 has
        // 75 of 12.
        EXPECT_NEAR(keyboard.getTotalKeyboardWidth(), 900.0f, 0.5f);
    }
}

TEST_F(KeyboardAndZones, TakesOnlyAudioFilesAndADropOfNothingDoesNothing) {
    // One file of another type is enough to refuse the whole drag.
    EXPECT_FALSE(keyboard.isInterestedInFileDrag({"/a.wav", "/b.txt"}));
    EXPECT_TRUE(keyboard.isInterestedInFileDrag({"/a.wav", "/b.aif"}));
    keyboard.fileDragEnter({"/a.wav"}, 450, 50);
    EXPECT_GE(keyboard.highlightedNote, 24);
    keyboard.fileDragExit({"/a.wav"});
    EXPECT_EQ(keyboard.highlightedNote, -1);
    keyboard.filesDropped({}, 450, 50);
    // Gives an import that was wrongly started time to show itself before the check.
    pumpMessages(20);
    EXPECT_FALSE(set().hasFile());
}

TEST_F(KeyboardAndZones, AKeyPlaysTheInstrumentAndFilesDroppedOnItTakeItAsTheirRoot) {
    const int key = 60;
    const auto keyArea = keyboard.getRectangleForKey(key).toNearestInt();
    // Five pixels above the bottom edge lies below the black keys, so the press can only meet key
    // 60.
    window.buttonDown({keyboard, keyArea.getCentre().withY(keyArea.getBottom() - 5)});
    EXPECT_TRUE(processor->keyboardState.isNoteOn(1, key));
    window.buttonUp();

    makeSet(tones, "Dropped");
    // Names the slot that the drop has to load the set into, which the check of oscillatorNames[0]
    // reads back.
    keyboard.setOscillator(0, 0);
    // Beside the user samples folder, so the dropped file comes from outside the library.
    const auto outside = library.userSamples().getSiblingFile("Outside");
    outside.createDirectory();
    const auto tone = outside.getChildFile("Tone.wav");
    // 330 Hz lies near key 64, so a root of 60 can only come from the key under the drop, not from
    // the tone's pitch.
    writeAudio(tone, toneAudio({"Tone.wav", 330.0, 1.0, 1, true}));
    const auto dropAt = keyArea.getCentre().withY(keyArea.getBottom() - 5);
    keyboard.fileDragEnter({tone.getFullPathName()}, dropAt.x, dropAt.y);
    EXPECT_EQ(keyboard.highlightedNote, key);
    keyboard.filesDropped({tone.getFullPathName()}, dropAt.x, dropAt.y);
    EXPECT_EQ(keyboard.highlightedNote, -1);
    // The import finishes on a later turn. Waiting for three or more and then asking for exactly
    // three also catches a file that is added twice.
    ASSERT_TRUE(pumpUntil([&] { return variation().prop.numZones >= 3; }));
    ASSERT_EQ(variation().prop.numZones, 3);
    EXPECT_EQ(std::ranges::count(variation().usedZones(), key, &SAMPLE_PRESET::rootKey), 1);
    EXPECT_EQ(engine().image().oscillatorNames[0].path.toString(), "User Samples/Dropped");

    // A file that is no audio at all is refused by the import, which says so.
    const auto damaged = outside.getChildFile("Damaged.wav");
    // The .wav name gets the file past the check of its type, so it is reading the content that
    // fails.
    damaged.replaceWithText("not audio");
    keyboard.filesDropped({damaged.getFullPathName()}, dropAt.x, dropAt.y);
    ASSERT_TRUE(pumpUntil([&] { return !context.dialogs.empty(); }));
    EXPECT_THAT(context.dialogs, testing::Contains(juce::String("Import Failed")));
    EXPECT_EQ(variation().prop.numZones, 3);
}

TEST_F(KeyboardAndZones, ThePillOfTheSelectedZoneIsOpaqueAndSwitchedOffZonesHaveNone) {
    makeSet(tones);
    auto& low = zone(0);
    auto& high = zone(1);
    // The two ranges do not overlap, so each column sampled below shows one pill alone.
    low.keyLow = 30, low.keyHigh = 59, low.rootKey = 45;
    high.keyLow = 60, high.keyHigh = 100, high.rootKey = 80;
    settings().prop.currentZone = 1;
    // Takes a new snapshot on each call, so changes written straight to the zones or settings show
    // without a refresh.
    const auto alphaAt = [&](int note) {
        const auto image = snapshot(zones);
        const auto column = zones.columnOf(note);
        return image.getPixelAt(int(column.getCentreX()), 1).getFloatAlpha();
    };
    EXPECT_NEAR(alphaAt(90), 1.0f, 0.02f);
    EXPECT_NEAR(alphaAt(35), 0.3f, 0.02f);
    // The selected zone has index 1 and takes the colour of that index; alpha is levelled so that
    // only the colour is compared.
    const auto colour = snapshot(zones).getPixelAt(int(zones.columnOf(90).getCentreX()), 1);
    EXPECT_EQ(colour.withAlpha(1.0f), juce::Colour(layerColours[1]));
    EXPECT_GT(alphaAt(80), 0.5f); // the root's mark lies on the pill
    high.power = 0;
    EXPECT_NEAR(alphaAt(90), 0.0f, 0.02f);
    EXPECT_TRUE(zones.columnOf(10).isEmpty()); // below the keyboard's range
}

TEST(SampleEditorIcons, EveryNamedIconHasAnOutline) {
    const juce::String names[] = {
        Icons::shLoop,    Icons::shFade,        Icons::shClose,
        Icons::arpFollow, Icons::boreal_power,  "solid_play.svg",
        "solid_stop.svg", "solid_triangle.svg", "solid_triangle-exclamation.svg"};
    // A name that yields no drawing comes back empty, so a missing icon fails here by name.
    for (const auto& name : names)
        EXPECT_FALSE(getIconImage(name, 0, {0.0f, 0.0f, 16.0f, 16.0f}).isEmpty())
            << name.substring(0, 30);
}

} // namespace
} // namespace Kivo::test
