// What the modulation page's controls store, read back from the state that the host saves with the
// tests' own decoder, so that neither the product's reader nor its image in memory can hide a
// fault.

#include "modulation/DestIds.h"
#include "support/MessageLoop.h"
#include "support/SavedState.h"
#include "support/TempFolder.h"
#include "ui/support/ModulationPageFixture.h"

#include <climits>
#include <cstddef>
#include <functional>
#include <vector>

namespace Kivo::test {
namespace {

// Checks the page's edits in the saved state instead of the live image: a control is moved, the
// processor saves, and the test decoder's chunks are read at the field's byte offset. One test
// follows single fields and the other compares whole sections before and after a preset load.
struct SavedFields : ModulationPageTest {
    // Saves anew at each call, so the result shows the state at that moment. The bank kind takes
    // the host's full state and the other kind the current program alone.
    Chunks saved(StateKind kind = StateKind::bank) {
        juce::MemoryBlock state;
        if (kind == StateKind::bank)
            processor->getStateInformation(state);
        else
            processor->getCurrentProgramStateInformation(state);
        return decodeSavedState(state);
    }
};

// Here click, pick and slide return the edit as a function and do not perform it, so the table can
// be built first and each field read both before and after its own edit.
TEST_F(SavedFields, EveryControlOfThePageIsSavedInItsField) {
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(saved().empty()) << "the decoder reads the saved state";
    auto& panel = *page->lfos[1];
    auto& row = *page->matrix.getList().getEntry(2);
    struct Case {
        const char* what;
        std::function<void()> edit;
        size_t offset;
        int expected;
        // Fields are one byte wide unless a case says otherwise; the polyphony takes two.
        size_t size = 1;
    };
    // The numbers in the chunk names count from 0 like the page's arrays: PRESET_LFO1 goes with
    // lfos[1] and PRESET_MM2 with row 2. The header's tabs count from 1, so tab 1 writes
    // FEATURE_M0.
    const struct {
        const char* chunk;
        std::vector<Case> cases;
    } records[] = {
        {"VIBRATO",
         {{"vibrato on", click(page->vibrato.power), offsetof(VIBRATO_PRESET, enabled), 1},
          {"vibrato source", pick(page->vibratoSource, 5), offsetof(VIBRATO_PRESET, source), 4},
          {"vibrato speed", slide(page->vibratoSpeed, 99), offsetof(VIBRATO_PRESET, speed), 99},
          {"vibrato depth", slide(page->vibratoDepth, 120), offsetof(VIBRATO_PRESET, depth), 120}}},
        {"PITCHBEND",
         {{"bend max", slide(page->bendMax, 12), offsetof(PITCHBEND_PRESET, rangeUp), 12},
          {"bend min", slide(page->bendMin, -7), offsetof(PITCHBEND_PRESET, rangeDown), -7},
          {"bend speed", slide(page->bendSpeed, 30), offsetof(PITCHBEND_PRESET, speed), 30}}},
        {"PRESET_PORT",
         {{"portamento on", click(page->portamento.power), offsetof(PORTAMENTO_PRESET, enabled), 1},
          {"portamento mode", pick(page->portamentoMode, 3), offsetof(PORTAMENTO_PRESET, mode), 2},
          {"portamento speed", pick(page->portamentoSpeed, 24), offsetof(PORTAMENTO_PRESET, speed),
           23}}},
        {"PRESET_PROP",
         {{"voices", slide(page->voices, 5), offsetof(PROPERTIES_PRESET, polyphony), 5, 2},
          {"velocity volume", slide(page->velocityVolume, -50),
           offsetof(PROPERTIES_PRESET, velocityToVolume), -50},
          {"volume boost", slide(page->volumeBoost, 100), offsetof(PROPERTIES_PRESET, volumeBoost),
           100}}},
        {"PRESET_LFO1",
         {{"lfo shape", pick(panel.shape, 5), offsetof(USER_LFO_PRESET, shape), 4},
          {"lfo sync", click(panel.sync), offsetof(USER_LFO_PRESET, tempoSync), 1},
          {"lfo synced speed", slide(panel.syncSpeed, 23), offsetof(USER_LFO_PRESET, syncedSpeed),
           23},
          {"lfo speed", slide(panel.speed, 70), offsetof(USER_LFO_PRESET, speed), 70},
          {"lfo depth", slide(panel.depth, 40), offsetof(USER_LFO_PRESET, depth), 40},
          {"lfo granular", slide(panel.granular, 9), offsetof(USER_LFO_PRESET, granularity), 9},
          {"lfo smooth", slide(panel.smooth, 11), offsetof(USER_LFO_PRESET, smoothing), 11},
          {"lfo trig", click(panel.trig), offsetof(USER_LFO_PRESET, retrigger), 1},
          {"lfo offset", slide(panel.offset, 64), offsetof(USER_LFO_PRESET, startPhase), 64}}},
        {"PRESET_MM2",
         {{"row off", click(row.enabled), offsetof(MODMATRIX_SLOT, enabled), 0},
          {"row source", pick(row.src, 24 + 1), offsetof(MODMATRIX_SLOT, source), 24},
          {"row shape", pick(row.shaper, 10), offsetof(MODMATRIX_SLOT, curve), 9},
          {"row bipolar", click(row.bipolar), offsetof(MODMATRIX_SLOT, bipolar), 1},
          {"row depth", slide(row.depth, -90), offsetof(MODMATRIX_SLOT, amount), -90},
          {"row depth number", slide(row.depthNumber, 33), offsetof(MODMATRIX_SLOT, amount), 33}}},
        {"FEATURE_M0",
         {{"layer 1 off", click(page->header.getTab(1)), offsetof(FEATURE_MATRIX_LINE, layerOff),
           1}}},
        {"BANK_SND",
         {{"vibrato lock", click(page->vibrato.lock), offsetof(INSTANCE_SOUND_PRESET, vibratoLock),
           1},
          {"bend lock", click(page->pitchBend.lock), offsetof(INSTANCE_SOUND_PRESET, pitchBendLock),
           1},
          {"portamento lock", click(page->portamento.lock),
           offsetof(INSTANCE_SOUND_PRESET, portamentoLock), 1},
          {"misc lock", click(page->misc.lock), offsetof(INSTANCE_SOUND_PRESET, voicesLock), 1}}},
    };
    for (const auto& [chunk, cases] : records)
        for (const auto& [what, edit, offset, expected, size] : cases) {
            const Field field{chunk, offset, size};
            // Read from a fresh save just before the edit. INT32_MIN marks a field that was not
            // found. A field that already held the expected value would let a dead control pass,
            // so that stops the test too. The two depth controls show it: the first leaves -90,
            // and the second must turn that into 33.
            const int before = readField(saved(), field);
            ASSERT_NE(before, INT32_MIN) << what << ": no such field in the saved state";
            ASSERT_NE(before, expected) << what << ": the case would prove nothing";
            edit();
            pumpMessages(10);
            EXPECT_EQ(readField(saved(), field), expected) << what;
        }
}

// Saves the starting settings to a file, then for each section locks it, changes it and loads that
// file. The section's bytes must be the same before and after the load.
TEST_F(SavedFields, EachLockKeepsItsSectionThroughAPresetLoadByteForByte) {
    ASSERT_NE(page, nullptr);
    const TempFolder folder;
    const auto file = folder.file("Other.fxp");
    auto& worker = processor->getPresetIO();
    worker.savePreset(file);
    ASSERT_TRUE(waitForPresetWorker());

    // Copies `count` bytes of a chunk starting at `from`, so a check can take a whole record or a
    // single field of one.
    const auto bytesOf = [](const Chunks& chunks, const char* id, size_t from, size_t count) {
        const auto& chunk = chunks.at(id);
        return Chunk(chunk.begin() + std::ptrdiff_t(from),
                     chunk.begin() + std::ptrdiff_t(from + count));
    };
    // The voices and velocity cases share one lock. The second has nothing to change, because the
    // velocity of 90 set in the case before it is still in place and must survive another load.
    const struct {
        const char* what;
        juce::Button* lock;
        std::function<void()> change;
        const char* chunk;
        size_t from, count;
    } cases[] = {
        {"vibrato", &page->vibrato.lock,
         [&] {
             toggle(page->vibrato.power);
             setSlider(page->vibratoDepth, 101);
         },
         "VIBRATO", 0, sizeof(VIBRATO_PRESET)},
        {"pitch bend", &page->pitchBend.lock,
         [&] {
             setSlider(page->bendMax, 9);
             setSlider(page->bendSpeed, 40);
         },
         "PITCHBEND", 0, sizeof(PITCHBEND_PRESET)},
        {"portamento", &page->portamento.lock,
         [&] {
             toggle(page->portamento.power);
             pickItem(page->portamentoSpeed, 7);
         },
         "PRESET_PORT", 0, sizeof(PORTAMENTO_PRESET)},
        {"voices", &page->misc.lock,
         [&] {
             setSlider(page->voices, 3);
             setSlider(page->velocityVolume, 90);
         },
         "PRESET_PROP", offsetof(PROPERTIES_PRESET, polyphony), 2},
        {"velocity to volume", &page->misc.lock, [] {}, "PRESET_PROP",
         offsetof(PROPERTIES_PRESET, velocityToVolume), 1},
    };
    for (const auto& [what, lock, change, chunk, from, count] : cases) {
        // A lock stays on from one case to the next. Toggling without this check would switch the
        // shared lock off again in its second case.
        if (!lock->getToggleState())
            toggle(*lock);
        change();
        pumpMessages(10);
        // Taken after the edit has settled and before the load, so it holds the changed bytes and
        // not the file's.
        const auto kept = bytesOf(saved(StateKind::preset), chunk, from, count);
        worker.loadPreset(file);
        ASSERT_TRUE(waitForPresetWorker()) << what;
        EXPECT_EQ(bytesOf(saved(StateKind::preset), chunk, from, count), kept) << what;
    }
    // Unlocked, the file's own settings come back.
    for (auto* lock :
         {&page->vibrato.lock, &page->pitchBend.lock, &page->portamento.lock, &page->misc.lock})
        if (lock->getToggleState())
            toggle(*lock);
    const auto fileOwn = [&] {
        return bytesOf(saved(StateKind::preset), "VIBRATO", 0, sizeof(VIBRATO_PRESET));
    };
    worker.loadPreset(file);
    ASSERT_TRUE(waitForPresetWorker());
    // The first unlocked load replaces the depth of 101 kept until now and gives the file's own
    // bytes as the reference. The depth is then moved to 5, and a second load has to bring exactly
    // those bytes back.
    const auto own = fileOwn();
    setSlider(page->vibratoDepth, 5);
    worker.loadPreset(file);
    ASSERT_TRUE(waitForPresetWorker());
    EXPECT_EQ(fileOwn(), own);
}

} // namespace
} // namespace Kivo::test
