// The oscillator sections at their edges: what a double-click on each dial returns it to, and
// records of any bytes, as a damaged file could leave them, shown, ticked and painted at both
// scales without a write to what is stored.

#include "support/LogCapture.h"
#include "ui/parts/oscillators/OscPanelFixture.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cstring>
#include <functional>
#include <vector>

namespace Kivo::test {
namespace {

using OscillatorEdges = OscillatorPanel;

// Each row takes the same path: choose the type, refresh, set the value through the dial, see it
// reach the record, then double-click. The value set differs from the centre in the rows that have
// one, so a double-click that does nothing fails there.
TEST_F(OscillatorEdges, ADoubleClickReturnsOnlyBipolarAndDetentedDialsToTheirCentre) {
    auto& it = item();
    auto& o = osc();
    auto& cloud = engine().image().cloud[0];
    auto& retro = engine().image().retro[0];
    o.stretchMode = TimeStretchMode::pro;
    // No row sets this value (they range from -30 to 300), so it can't be mistaken for a real
    // expectation.
    constexpr int untouched = INT32_MIN;
    // The dials are held by reference and the fields read through lambdas, so each check sees the
    // record as it is at that moment. A plain int here would keep the value from before the loop.
    const struct {
        int type;
        juce::Slider& dial;
        int set;
        std::function<int()> field;
        int expected; ///< untouched: the value stays as it was set
    } dials[] = {
        {0, it.getMainSection().pan, 20, [&] { return o.pan; }, 64},
        {0, it.getMainSection().trs, 12, [&] { return o.transpose; }, 0},
        {0, it.getMainSection().det, -30, [&] { return o.detune; }, 0},
        {0, it.getMainSection().ktrk, 50, [&] { return o.keyTracking; }, 0},
        {0, it.getMainSection().vol, 50, [&] { return o.level; }, untouched},
        {0, it.getMainSection().rnd, 50, [&] { return o.randomPitch; }, untouched},
        {0, it.getMainSection().del, 50, [&] { return o.delay; }, untouched},
        {0, it.getMainSection().drv, 50, [&] { return o.drive; }, untouched},
        {0, it.getMainSection().asym, 50, [&] { return o.asymmetry; }, untouched},
        {0, it.getMainSection().fold, 50, [&] { return o.fold; }, untouched},
        {0, it.getOneUpSection().vol, 50, [&] { return o.octaveUpLevel; }, untouched},
        {2, it.getTimestretchSection().factor, 7, [&] { return o.stretchFactor; }, 0},
        {3, it.getWavetableSection().bend, 20, [&] { return o.wavetableBend; }, 0},
        {3, it.getWavetableSection().formant, -20, [&] { return o.wavetableFormant; }, 0},
        {3, it.getWavetableSection().pos, 50, [&] { return o.wavetablePosition; }, untouched},
        {5, it.getCloudSection().autoSpeed, 300, [&] { return cloud.autoSpeed; }, 0},
        {5, it.getCloudSection().density, 50, [&] { return cloud.density; }, untouched},
        {5, it.getCloudSection().grainLength, 50, [&] { return cloud.grainLength; }, untouched},
        {4, it.getRetroSection().bits, 12, [&] { return retro.bits; }, untouched},
    };
    for (const auto& [type, dial, set, field, expected] : dials) {
        // The type has to be stored before the refresh, because the refresh brings up the section
        // holding the row's dial. The assertion on isShowing stops the run if it did not, since a
        // click on a hidden dial would prove nothing.
        o.type = OscillatorType(type);
        front().refreshAll();
        pumpMessages(10);
        ASSERT_TRUE(dial.isShowing()) << dial.getName() << " in type " << type;
        dial.setValue(set, juce::sendNotificationSync);
        pumpMessages(5);
        // Stops here if the dial never wrote its field. Otherwise a later mismatch could not be
        // told from a wrong double-click.
        ASSERT_EQ(field(), set) << dial.getName();
        window.doubleClick(dial);
        pumpMessages(5);
        // Pan is set to 20 and must come back as 64, while vol is set to 50, is marked untouched
        // and must still be 50.
        EXPECT_EQ(field(), expected == untouched ? set : expected)
            << dial.getName() << " in type " << type;
    }
}

TEST_F(OscillatorEdges, EveryShownControlLiesWithinItsSectionInEachTypesLayout) {
    for (int type = 0; type < numOscillatorTypes; ++type) {
        osc().type = OscillatorType(type);
        front().refreshAll();
        pumpMessages(10);
        for (auto* section : item().getChildren()) {
            // Sections that the current type hides are left out, so only the layout in use is
            // judged.
            if (!section->isVisible())
                continue;
            const auto inside = section->getLocalBounds();
            // A std::function and not auto, because the lambda calls itself to go down the
            // component tree.
            std::function<void(const juce::Component&)> check = [&](const juce::Component& at) {
                for (const auto* child : at.getChildren()) {
                    // Leaving out a hidden or empty child leaves out everything beneath it too, as
                    // the recursion happens only at the end of the loop body.
                    if (!child->isVisible() || child->getBounds().isEmpty())
                        continue;
                    // A child's bounds are relative to its direct parent, so they are converted to
                    // the section's coordinates first. That way a control nested several levels
                    // deep is measured against the same rectangle as a direct child.
                    const auto bounds = section->getLocalArea(&at, child->getBounds());
                    EXPECT_TRUE(inside.contains(bounds))
                        << "type " << type << ": " << child->getName() << " in "
                        << section->getName() << " at " << bounds.toString() << " outside "
                        << inside.toString();
                    check(*child);
                }
            };
            check(*section);
        }
    }
}

TEST_F(OscillatorEdges, DamagedRecordsShowTickAndPaintAtBothScalesAndStayAsStored) {
    auto& image = engine().image();
    // Joins the raw bytes of the slot's six records, padding included. The list must match the
    // records scrambled below: one that is scrambled but not added here could change unnoticed.
    const auto bytesOfSlot = [&] {
        std::vector<uint8_t> bytes;
        const auto add = [&](const auto& record) {
            const auto* from = reinterpret_cast<const uint8_t*>(&record);
            bytes.insert(bytes.end(), from, from + sizeof(record));
        };
        add(image.oscillators[0]);
        add(image.oscillatorNames[0]);
        add(image.fm[0]);
        add(image.cloud[0]);
        add(image.retro[0]);
        add(image.grain[0]);
        return bytes;
    };
    // nextInt(256) gives 0 to 255, so every byte value can turn up in any field, whatever the
    // field's own range.
    const auto scramble = [](auto& record, juce::Random& random) {
        auto* bytes = reinterpret_cast<uint8_t*>(&record);
        for (size_t i = 0; i < sizeof(record); ++i)
            bytes[i] = uint8_t(random.nextInt(256));
    };
    // The fixed seed gives the same bytes on each run, so a failure can be repeated. One generator
    // serves all types in turn, so adding or removing a type changes the bytes of those after it.
    juce::Random random(2031);
    // Each type, and type bytes that no version writes.
    for (const int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 127, 200, 255}) {
        scramble(image.oscillators[0], random);
        scramble(image.oscillatorNames[0], random);
        scramble(image.fm[0], random);
        scramble(image.cloud[0], random);
        scramble(image.retro[0], random);
        scramble(image.grain[0], random);
        // Comes after the scrambling, which has just overwritten the type as well, and before the
        // snapshot, so that the chosen type is part of what must stay.
        image.oscillators[0].type = OscillatorType(type);
        const auto stored = bytesOfSlot();

        // Made anew for each type, so that a message is reported under the type that caused it.
        const LogCapture log;
        editor->getDirectMemory().refreshAll();
        front().refreshAll();
        for (const float scale : {1.0f, 2.0f}) {
            editor->setScaleFactor(scale);
            pumpMessages(5);
            for (int tick = 0; tick < 3; ++tick)
                page().getOscillators().timerStep();
            const auto area = item().getLocalBounds();
            // The picture grows with the scale and the transform below enlarges the drawing to
            // match: an item 300 wide fills 600 pixels at scale 2.
            juce::Image picture(juce::Image::ARGB, int(area.getWidth() * scale),
                                int(area.getHeight() * scale), true);
            juce::Graphics g(picture);
            g.addTransform(juce::AffineTransform::scale(scale));
            item().paintEntireComponent(g, false);
            header().paintEntireComponent(g, false);
        }
        // The scale goes back before the comparison, so a write caused by this last change would
        // be noticed too.
        editor->setScaleFactor(1.0f);
        pumpMessages(5);
        EXPECT_EQ(bytesOfSlot(), stored) << "type " << type << ": the panel changed the records";
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(log.errors().empty()) << "type " << type << ": " << log.errors().front();
        EXPECT_TRUE(log.warnings().empty()) << "type " << type << ": " << log.warnings().front();
    }
}

} // namespace
} // namespace Kivo::test
