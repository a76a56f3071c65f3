// The glitch's and the impulse reverb's panels: the glitch tools that every glitch panel shares,
// the pattern buttons and their thumbnails, bad pattern bytes; the impulse list with its arrows
// and the folder's names, the envelope, the value texts and a name that names no file.

#include "base/files/Paths.h"
#include "engine/effects/FXGroupEffects.h"
#include "engine/effects/units/ImpulseResponse.h"
#include "framework/caches/NameCaches.h"
#include "samples/bank/ImpulseFile.h"
#include "support/TempFolder.h"
#include "ui/parts/effects/PanelFixture.h"
#include "ui/parts/effects/ValueTexts.h"
#include "ui/parts/effects/units/GUI_FX_Glitch.h"
#include "ui/parts/effects/units/GUI_FX_ImpulseReverb.h"

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

// These tests build a glitch or impulse reverb panel on a group's effect chain and check both
// directions between controls and record. A click, drag or choice on the panel must arrive in the
// record of chain(), and a value written straight into the record must appear on the panel once
// the binder refreshes it. Clicks are committed with a delay, so a test has to pump messages
// before it reads the record. The plain tests beside them check the thumbnail, the list's stepping
// and the envelope's curve without a panel.
struct DrawnPanels : PanelTest {
    // JUCE delivers a triggered click as a message, and the binding commits after a delay; pumping
    // for three times that delay lets both happen before the caller looks at the record.
    void click(juce::Button& button) {
        button.triggerClick();
        pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
    }
};

TEST_F(DrawnPanels, RegisterTheGroupsDestinations) {
    // The impulse numbers run from 6528 to 6536 without a gap and the glitch numbers go on to
    // 6540, so a number added to one unit can collide with the other's.
    const Destination rows[] = {
        {FXId::glitch, "Dry", 6537},        {FXId::glitch, "Wet", 6538},
        {FXId::glitch, "Shift", 6539},      {FXId::glitch, "Depth", 6540},
        {FXId::glitch, "Smooth", 0},        {FXId::impulse, "Dry", 6528},
        {FXId::impulse, "Wet", 6529},       {FXId::impulse, "Out-Width", 6530},
        {FXId::impulse, "Low-Cut", 6531},   {FXId::impulse, "High-Cut", 6532},
        {FXId::impulse, "Mid-Boost", 6533}, {FXId::impulse, "High-Boost", 6534},
        {FXId::impulse, "In-Width", 6535},  {FXId::impulse, "Gain", 6536},
        {FXId::impulse, "Pitch", 0},        {FXId::impulse, "Pre-Delay", 0},
    };
    expectGroupDestinations(rows);
}

TEST_F(DrawnPanels, TheGlitchToolIsSharedByEveryGlitchPanel) {
    auto& first = show<GUI_FX_Glitch>(FXId::glitch, 1);
    // The second panel belongs to another group, so a tool kept per group would not show on it.
    auto other = createEffectPanel(context, PageId::librarian, FXId::glitch, 6, 0);
    auto& second = dynamic_cast<GUI_FX_Glitch&>(*other);
    click(first.lasso);
    EXPECT_EQ(engine().glitchTool(), 1);
    for (auto* panel : {&first, &second}) {
        EXPECT_TRUE(panel->lasso.getToggleState());
        EXPECT_FALSE(panel->pencil.getToggleState());
        EXPECT_FALSE(panel->eraser.getToggleState());
    }
    other.reset();
    // This panel is made after the choice, so it has to take the tool from the engine when it is
    // built; no click tells it.
    auto& later = show<GUI_FX_Glitch>(FXId::glitch, 5);
    EXPECT_TRUE(later.lasso.getToggleState());
    click(later.eraser);
    EXPECT_TRUE(later.eraser.getToggleState());
    EXPECT_FALSE(later.lasso.getToggleState());
}

TEST_F(DrawnPanels, APatternButtonSelectsItsPattern) {
    auto& panel = show<GUI_FX_Glitch>(FXId::glitch, 0);
    click(panel.patterns[4]);
    EXPECT_EQ(chain(0).glitch.selectedPattern, 4);
    for (size_t k = 0; k < panel.patterns.size(); ++k)
        EXPECT_EQ(panel.patterns[k].getToggleState(), k == 4) << k;
    // A load brings another selection, which the buttons follow.
    chain(0).glitch.selectedPattern = 9;
    // The record was written behind the controls' back, so the buttons learn of it only through
    // this refresh.
    context.binder.refreshAll();
    EXPECT_TRUE(panel.patterns[9].getToggleState());
    EXPECT_FALSE(panel.patterns[4].getToggleState());
}

TEST_F(DrawnPanels, BadPatternBytesAreLimitedWhereTheyAreUsed) {
    auto& record = chain(2).glitch;
    for (const int selected : {12, 200, 255}) {
        record.selectedPattern = uint8_t(selected);
        record.gridX = 100;
        record.gridY = -3;
        // No expectation names this count; the panel must be built and updated with it in the
        // record.
        record.patterns[3].numPoints = 60000;
        auto& panel = show<GUI_FX_Glitch>(FXId::glitch, 2);
        panel.updateDisplay();
        // Each of the three selections reads as the last pattern, and the grid's 100 and -3 read
        // as 64 and 2.
        EXPECT_EQ(panel.getSelectedPattern(), GLITCH_PRESET::numPatterns - 1);
        EXPECT_TRUE(panel.patterns.back().getToggleState());
        EXPECT_EQ(panel.gridX.getValue(), 64.0);
        EXPECT_EQ(panel.gridY.getValue(), 2.0);
        // The limit applies to what is read: showing the panel leaves the stored byte as it was.
        EXPECT_EQ(record.selectedPattern, selected);
    }
    EXPECT_EQ(GUI_FX_Base::titleStripHeight, 29);
}

TEST(GlitchThumbnail, FollowsThePointsInTheOrderOfTheirPlace) {
    GlitchPattern pattern;
    pattern.numPoints = 3;
    // The points are stored in the order 1, 0, 0.5. Sorted by place they form a triangle that
    // rises from 0 to its peak at 0.5 and falls again.
    pattern.points[0] = {1.0f, 0.0f, EnvelopeNode::corner};
    pattern.points[1] = {0.0f, 0.0f, EnvelopeNode::corner};
    pattern.points[2] = {0.5f, 1.0f, EnvelopeNode::corner};
    const auto values = getGlitchThumbnail(pattern);
    const auto peak = std::ranges::max_element(values) - values.begin();
    // The peak at half the width is expected near index 32, with two places allowed to either
    // side.
    EXPECT_NEAR(double(peak), 32.0, 2.0);
    EXPECT_NEAR(values[32], 1.0f, 0.05f);
    EXPECT_LT(values[2], 0.2f);

    GlitchPattern empty;
    // Without points there is no curve to sample, and every value must be 0.
    empty.numPoints = 0;
    for (const float value : getGlitchThumbnail(empty))
        EXPECT_EQ(value, 0.0f);
}

TEST(ImpulseList, ArrowsWrapAndColumnsHoldThirtyTwoNames) {
    struct Step {
        int selected, count, next, previous;
    };
    // Both arrows wrap: of five items, 4 steps on to 0 and 0 steps back to 4. A negative selection
    // means none, so next gives the first item and previous the last. An empty list gives -1 both
    // ways.
    const Step steps[] = {
        {4, 5, 0, 3}, {0, 5, 1, 4}, {-1, 5, 0, 4},   {-7, 5, 0, 4},
        {2, 5, 3, 1}, {0, 1, 0, 0}, {-1, 0, -1, -1},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(getNextItem(s.selected, s.count), s.next) << s.selected << " of " << s.count;
        EXPECT_EQ(getPreviousItem(s.selected, s.count), s.previous) << s.selected;
    }
    // The expected counts are names / 32 rounded to the nearest, not up, and at least 1. So 70
    // names (2.19) stay in two columns, while 48 (1.5) and 80 (2.5) both give 2, the halves going
    // to the even number.
    const std::pair<int, int> columns[] = {{0, 1}, {10, 1}, {48, 2}, {70, 2}, {80, 2}, {100, 3}};
    for (const auto& [names, expected] : columns)
        EXPECT_EQ(getImpulseListColumns(names), expected) << names;
}

TEST_F(DrawnPanels, TheImpulseListShowsTheFoldersNamesAsTheyAre) {
    TempFolder folder;
    const auto impulses = folder.file("impulses");
    impulses.createDirectory();
    // The files hold no real impulse, which is enough because the list is made from names alone.
    // The punctuation in three of them must come through unchanged.
    for (const auto* name : {"Hall", "Plate|Bright", "#Room", "Spring^2"})
        impulses.getChildFile(juce::String(name) + ".imp").replaceWithText("x");
    auto cache = ImpulseNameCache::getInstance();
    cache->addFolder(impulses);
    cache->scan();

    auto& panel = show<GUI_FX_ImpulseReverb>(FXId::impulse, 0);
    juce::StringArray shown;
    for (int i = 0; i < panel.name.getNumItems(); ++i)
        shown.add(panel.name.getItemText(i));
    // Only the presence of these names is checked, so the list may hold others and keep its own
    // order.
    for (const auto* name : {"Hall", "Plate|Bright", "#Room", "Spring^2"})
        EXPECT_TRUE(shown.contains(name)) << name;

    // The arrows step through the list and the choice reaches the record.
    panel.name.setSelectedItemIndex(shown.indexOf("Hall"), juce::sendNotificationSync);
    // The choice was sent synchronously, so the record holds the name at once; the step by
    // selectNext() below needs pumping first.
    EXPECT_EQ(chain(0).impulse.name.view(), "Hall");
    panel.selectNext();
    pumpMessages(3 * Kivo::BindingSet::commitDelayMs);
    // The expected index comes from the same stepping rule, so it holds wherever "Hall" stands in
    // the list, even at its end.
    EXPECT_EQ(panel.name.getSelectedItemIndex(), getNextItem(shown.indexOf("Hall"), shown.size()));

    // A file added to the folder shows after the rescan's notice.
    impulses.getChildFile("Cathedral.imp").replaceWithText("x");
    cache->scan();
    // The test fills the list itself after the scan and so does not depend on when a notice
    // arrives.
    panel.fillImpulseList();
    bool found = false;
    for (int i = 0; i < panel.name.getNumItems(); ++i)
        found = found || panel.name.getItemText(i) == "Cathedral";
    EXPECT_TRUE(found);
    // The cache is a shared instance and would otherwise carry the names of this temporary folder
    // into later tests.
    cache->clear();
}

TEST_F(DrawnPanels, ANameThatNamesNoFileLeavesNoImpulseAndAnEmptyWaveform) {
    auto& panel = show<GUI_FX_ImpulseReverb>(FXId::impulse, 3);
    chain(3).impulse.name = "no such impulse";
    // The binder finds the bound field by the address of its characters, so only the name is
    // refreshed.
    context.binder.refresh(chain(3).impulse.name.chars.data());
    EXPECT_EQ(engine().getFxGroupForDisplay(3).impulseSamples(), nullptr);
    EXPECT_EQ(panel.waveform.getLength(), 0u);
}

TEST_F(DrawnPanels, AnImpulseOfTheUsersFillsItsPictureHoweverQuietItWasRecorded) {
    // A room of the user's own, in a folder of its own, recorded well below full scale.
    const auto folder = Paths::folder(Paths::InLibrary::impulses);
    ASSERT_TRUE(folder.getChildFile("Mine").createDirectory());
    // The fixed seed gives the same noise in every run, so the drawn height does not vary.
    juce::Random noise(7);
    for (const double peak : {0.95, 0.1}) {
        ImpulseSamples room;
        room.left.resize(22050);
        // Noise that decays to about 37% after 4000 samples stands in for a room. Only the left
        // channel is filled.
        for (size_t i = 0; i < room.left.size(); ++i)
            room.left[i] = int16_t(32767.0 * peak * (noise.nextDouble() * 2.0 - 1.0) *
                                   std::exp(-double(i) / 4000.0));
        // Each level gets a name of its own, "Mine/Room 95" and "Mine/Room 10", so the second
        // round loads another file instead of meeting the first one's name again.
        const auto name = "Mine/Room " + std::to_string(int(peak * 100));
        ASSERT_TRUE(folder.getChildFile(name + impulseExtension)
                        .replaceWithData(encodeImpulse(room, name).data(),
                                         encodeImpulse(room, name).size()));

        auto& panel = show<GUI_FX_ImpulseReverb>(FXId::impulse, 0);
        chain(0).impulse.name.assign(name);
        context.binder.refresh(chain(0).impulse.name.chars.data());
        ASSERT_NE(engine().getFxGroupForDisplay(0).impulseSamples(), nullptr) << name;
        const auto& waveform = panel.waveform;
        ASSERT_GT(waveform.getHeight(), 20);
        const auto drawn =
            waveform.getOutline().getBoundsTransformed(waveform.getOutlineTransform());
        // Drawn against full scale, the room with peak 0.1 would fill about a tenth of the height;
        // to pass 0.8 the picture must be scaled by the impulse's own peak.
        EXPECT_GT(drawn.getHeight(), 0.8f * float(waveform.getHeight())) << name;
        // One pixel is allowed for rounding at the edges.
        EXPECT_LE(drawn.getHeight(), float(waveform.getHeight()) + 1.0f) << name;
    }
}

TEST_F(DrawnPanels, TheEnvelopeStoresItsInnerPointsAndFollowsItsSwitch) {
    auto& panel = show<GUI_FX_ImpulseReverb>(FXId::impulse, 0);
    auto& record = chain(0).impulse;
    EXPECT_FALSE(panel.envelope.isVisible());
    record.envelopeOn = 1;
    context.binder.refreshAll();
    EXPECT_TRUE(panel.envelope.isVisible());
    click(panel.envelopeSwitch);
    EXPECT_EQ(record.envelopeOn, 0);
    EXPECT_FALSE(panel.envelope.isVisible());

    auto points = panel.envelopePoints.getPoints();
    ASSERT_EQ(points.size(), 4u);
    // The first and last points get times of 0.4 and 0.8 on purpose, since the record has no place
    // for them: it keeps two inner times, four levels and three curves.
    points[0] = {0.4f, 0.2f, 3.0f};
    points[1] = {0.3f, 0.9f, -2.0f};
    points[2] = {0.6f, 0.5f, 1.0f};
    points[3] = {0.8f, 0.1f, 4.0f};
    panel.envelopePoints.setPoints(points);
    const auto& e = record.envelope;
    EXPECT_EQ(e.ends[0], 0.3f);
    EXPECT_EQ(e.ends[1], 0.6f);
    EXPECT_EQ(e.levels[0], 0.2f);
    EXPECT_EQ(e.levels[3], 0.1f);
    // A curve belongs to the segment that ends at its point. So the second point's -2 becomes
    // curves[0] and the last point's 4 becomes curves[2], while the first point's 3 has no segment
    // and is dropped.
    EXPECT_EQ(e.curves[0], -2.0f);
    EXPECT_EQ(e.curves[2], 4.0f);
    const auto stored = panel.envelopePoints.getPoints();
    // Read back, the outer points stand at 0 and 1 whatever times were set for them.
    EXPECT_EQ(stored[0].time, 0.0f);
    EXPECT_EQ(stored[3].time, 1.0f);
    EXPECT_EQ(panel.envelopePoints.getTimeText(0.3f), "0.30");
    EXPECT_FALSE(panel.envelopePoints.isLoopEnabled()) << "the impulse envelope shows no flags";
}

TEST_F(DrawnPanels, TheEnvelopesPointsMoveAndItsSegmentsBendButNoneIsAddedOrDeleted) {
    auto& panel = show<GUI_FX_ImpulseReverb>(FXId::impulse, 0);
    auto& record = chain(0).impulse;
    record.envelopeOn = 1;
    record.envelope = ImpulseEnvelope{};
    // Straight segments serve the bend test below: the middle of a segment then lies halfway
    // between its levels, and any curve other than 0 must come from the drag.
    record.envelope.curves = {0.0f, 0.0f, 0.0f};
    context.binder.refreshAll();
    auto& envelope = panel.envelope;
    ASSERT_TRUE(envelope.isShowing());
    ASSERT_GT(envelope.getWidth(), 100);
    // The editor's curve lies on the waveform: its ends at the waveform's edges.
    const auto start = panel.getLocalPoint(&envelope, envelope.toScreen(0.0f, 0.0f));
    // Screen y grows downwards, so level 1 belongs at the waveform's top and level 0 at its
    // bottom.
    const auto end = panel.getLocalPoint(&envelope, envelope.toScreen(1.0f, 1.0f));
    EXPECT_NEAR(start.x, float(panel.waveform.getX()), 1.0f);
    EXPECT_NEAR(end.x, float(panel.waveform.getRight()), 1.0f);
    EXPECT_NEAR(start.y, float(panel.waveform.getBottom()), 1.0f);
    EXPECT_NEAR(end.y, float(panel.waveform.getY()), 1.0f);

    // A reference, so each check below reads what the last drag wrote into the record.
    const auto& e = record.envelope;
    // The second point, dragged to the right and down.
    const auto second = envelope.toScreen(e.ends[0], e.levels[1]).toInt();
    // The point moves by 40 pixels to the right, which raises its time, and 20 down, which lowers
    // its level.
    skin.window.drag({envelope, second}, {40, 20});
    EXPECT_GT(e.ends[0], 0.05f);
    EXPECT_LT(e.levels[1], 0.9f);
    // The middle of the second segment, dragged up: it bends.
    const float middle = (e.ends[0] + e.ends[1]) / 2.0f;
    // The second segment runs from ends[0] to ends[1] and from levels[1] to levels[2]; its bend is
    // curves[1]. The drag must grab the line itself, away from both points.
    const float level = (e.levels[1] + e.levels[2]) / 2.0f;
    skin.window.drag({envelope, envelope.toScreen(middle, level).toInt()}, {0, -30});
    EXPECT_NE(e.curves[1], 0.0f) << "the segment bends";
    // A right-click neither adds a point nor deletes one.
    for (const auto at :
         {envelope.toScreen(0.5f, 0.95f), envelope.toScreen(e.ends[1], e.levels[2])})
        skin.window.click({envelope, at.toInt()}, rightButton);
    // One click fell on a free place and one on the third point, so an added point would give five
    // and a deleted one three.
    EXPECT_EQ(envelope.getPointList().size(), 4u);
    EXPECT_EQ(panel.envelopePoints.getPoints()[3].time, 1.0f);
}

TEST_F(DrawnPanels, TheImpulsesLevelsReadInDecibels) {
    auto& panel = show<GUI_FX_ImpulseReverb>(FXId::impulse, 0);
    // The levels are held in tenths of a decibel: 15 shows as +1.5, and a typed -6 is stored as
    // -60. The pre-delay's value is shown in milliseconds unscaled.
    EXPECT_EQ(panel.highBoost.getTextFromValue(15), "+1.5 db");
    EXPECT_EQ(panel.gain.getValueFromText("-6"), -60.0);
    EXPECT_EQ(panel.pitch.getMinimum(), -100.0);
    EXPECT_EQ(panel.preDelay.getTextFromValue(250), "250 ms");
}

TEST(ImpulseEnvelope, DrawsTheLevelsThatTheResponseIsShapedWith) {
    // A flat response shaped by each envelope gives the curve that the panel must draw.
    struct Case {
        ImpulseEnvelope envelope;
        const char* what;
        /// The editor bends a segment at most as far as its own limit; a record that bends
        /// further is drawn at that limit.
        bool withinTheEditorsBends = true;
    };
    // Bends of exactly the editor's limit are still compared point by point; only the case beyond
    // the ranges turns that comparison off.
    const Case cases[] = {
        {ImpulseEnvelope{}, "the default"},
        {{.ends = {0.3f, 0.6f}, .levels = {0.2f, 0.9f, 0.5f, 0.1f}, .curves = {4.0f, -2.0f, 0.0f}},
         "bends both ways"},
        {{.ends = {0.2f, 0.7f},
          .levels = {1.0f, 0.1f, 0.8f, 0.0f},
          .curves = {envelope::maxBend, -envelope::maxBend, 0.5f}},
         "the strongest bends"},
        {{.ends = {7.0f, -3.0f},
          .levels = {-2.0f, 40.0f, 0.5f, 1e30f},
          .curves = {1e6f, -1e6f, 2.0f}},
         "values beyond their ranges, as a damaged file holds them",
         false},
    };
    constexpr int length = 2000;
    // 16384 is half of 16-bit full scale, so dividing a shaped sample by 0.5 gives the envelope's
    // level at that place. The rate equals the one passed to shapeImpulse, so sample i stays at i
    // / length.
    const ImpulseSamples flat{44100, std::vector<int16_t>(length, 16384), {}};
    for (auto c : cases) {
        IMPULSE_PRESET record;
        record.envelopeOn = 1;
        record.envelope = c.envelope;
        const auto response = shapeImpulse(flat, record, 44100.0f);
        ImpulseEnvelopePoints drawn(record.envelope);
        // What the editor draws: the points as it takes them up.
        const auto shown = envelope::sanitisedPoints(drawn.getPoints());
        // The flag stands in the loop's condition, so the case beyond the ranges skips the
        // comparison altogether; the others compare 40 places, 50 samples apart.
        for (int i = 0; c.withinTheEditorsBends && i < length; i += 50) {
            const float x = float(i) / float(length);
            EXPECT_NEAR(envelope::levelAt(shown, x), response.left[size_t(i)] / 0.5f, 0.02)
                << c.what << " at " << x;
        }
        // This check runs for every case: even an end of 7 or a level of 1e30 must come out as a
        // point between 0 and 1.
        for (const auto& point : drawn.getPoints()) {
            EXPECT_TRUE(point.time >= 0.0f && point.time <= 1.0f) << c.what;
            EXPECT_TRUE(point.level >= 0.0f && point.level <= 1.0f) << c.what;
        }
    }
}

} // namespace
} // namespace Kivo::test
