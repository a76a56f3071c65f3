// What the modulation page's controls store, read back from the state that the host saves with a
// decoder of this test's own (the wrapping, the compression and the chunk sequence as the format
// notes give them), so that neither the product's reader nor its image in memory can hide a fault.

#include "modulation/DestIds.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"
#include "ui/editor/EditorFixture.h"
#include "ui/pages/modulation/ModulationPage.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Kivo::test {
namespace {

using Chunk = std::vector<uint8_t>;
using Chunks = std::map<std::string, Chunk>;

uint32_t wordAt(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

void putWord(uint8_t* bytes, uint32_t word) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(word >> (8 * i));
}

/// Corrected block TEA, deciphering a whole block of little-endian words in place.
void decipher(uint8_t* bytes, size_t size, const uint8_t* keyBytes) {
    const size_t n = size / 4;
    if (n < 2)
        return;
    uint32_t key[4];
    for (int i = 0; i < 4; ++i)
        key[i] = wordAt(keyBytes + 4 * i);
    std::vector<uint32_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = wordAt(bytes + 4 * i);
    const uint32_t step = 0x9E3779B9;
    uint32_t sum = uint32_t(6 + 52 / n) * step;
    uint32_t y = v[0];
    while (sum != 0) {
        const uint32_t e = (sum >> 2) & 3;
        for (size_t p = n; p-- > 0;) {
            const uint32_t z = v[p > 0 ? p - 1 : n - 1];
            const uint32_t mx = (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^
                                ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
            y = v[p] -= mx;
        }
        sum -= step;
    }
    for (size_t i = 0; i < n; ++i)
        putWord(bytes + 4 * i, v[i]);
}

/// The chunks of a saved bank or preset, by id.
Chunks decodeSavedState(const juce::MemoryBlock& state) {
    std::vector<uint8_t> bytes(static_cast<const uint8_t*>(state.getData()),
                               static_cast<const uint8_t*>(state.getData()) + state.getSize());
    Chunks chunks;
    if (bytes.size() < 56)
        return chunks;
    static constexpr char formatKey[] = "Lumar format 5.0";
    decipher(bytes.data() + 16, 32, reinterpret_cast<const uint8_t*>(formatKey));
    decipher(bytes.data() + 48, (bytes.size() - 48) / 4 * 4, bytes.data() + 16);
    const uint32_t plainSize = wordAt(bytes.data() + 48);

    juce::MemoryInputStream packed(bytes.data() + 52, bytes.size() - 52, false);
    juce::GZIPDecompressorInputStream inflate(&packed, false,
                                              juce::GZIPDecompressorInputStream::zlibFormat);
    juce::MemoryBlock plain;
    inflate.readIntoMemoryBlock(plain);
    if (plain.getSize() != plainSize)
        return chunks;
    const auto* data = static_cast<const uint8_t*>(plain.getData());
    for (size_t at = 0; at + 16 <= plain.getSize();) {
        const std::string id(reinterpret_cast<const char*>(data + at),
                             strnlen(reinterpret_cast<const char*>(data + at), 12));
        if (id.empty())
            break;
        const uint32_t size = wordAt(data + at + 12);
        at += 16;
        if (at + size > plain.getSize())
            break;
        chunks.try_emplace(id, data + at, data + at + size);
        at += (size + 15) / 16 * 16;
    }
    return chunks;
}

/// A field of a record as it stands in a chunk: little-endian, of one or two bytes.
struct Field {
    const char* chunk;
    size_t offset;
    size_t size = 1;
    bool isSigned = true;
};

int readField(const Chunks& chunks, const Field& field) {
    const auto found = chunks.find(field.chunk);
    if (found == chunks.end() || found->second.size() < field.offset + field.size)
        return INT32_MIN;
    const auto* at = found->second.data() + field.offset;
    if (field.size == 2) {
        const auto word = uint16_t(at[0] | at[1] << 8);
        return field.isSigned ? int(int16_t(word)) : int(word);
    }
    return field.isSigned ? int(int8_t(at[0])) : int(at[0]);
}

struct SavedFields : EditorTest {
    SavedFields() {
        openEditor();
        front().showPage(PageId::modulation);
        page = dynamic_cast<GUI_Modulation*>(&front().getPage(PageId::modulation).getComponent());
    }

    Chunks saved(StateKind kind = StateKind::bank) {
        juce::MemoryBlock state;
        if (kind == StateKind::bank)
            processor->getStateInformation(state);
        else
            processor->getCurrentProgramStateInformation(state);
        return decodeSavedState(state);
    }

    GUI_Modulation* page = nullptr;
};

void setSlider(juce::Slider& slider, double value) {
    slider.setValue(value, juce::sendNotificationSync);
}
void pickItem(juce::ComboBox& box, int id) {
    box.setSelectedId(id, juce::sendNotificationSync);
}
void toggle(juce::Button& button) {
    button.triggerClick();
    pumpMessages(20);
}

TEST_F(SavedFields, EveryControlOfThePageIsSavedInItsField) {
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(saved().empty()) << "the decoder reads the saved state";
    auto& panel = *page->lfos[1];
    auto& row = *page->matrix.getList().getEntry(2);
    const struct {
        const char* what;
        std::function<void()> edit;
        Field field;
        int expected;
    } cases[] = {
        {"vibrato on",
         [&] { toggle(page->vibrato.power); },
         {"VIBRATO", offsetof(VIBRATO_PRESET, enabled)},
         1},
        {"vibrato source",
         [&] { pickItem(page->vibratoSource, 5); },
         {"VIBRATO", offsetof(VIBRATO_PRESET, source)},
         4},
        {"vibrato speed",
         [&] { setSlider(page->vibratoSpeed, 99); },
         {"VIBRATO", offsetof(VIBRATO_PRESET, speed)},
         99},
        {"vibrato depth",
         [&] { setSlider(page->vibratoDepth, 120); },
         {"VIBRATO", offsetof(VIBRATO_PRESET, depth)},
         120},
        {"bend max",
         [&] { setSlider(page->bendMax, 12); },
         {"PITCHBEND", offsetof(PITCHBEND_PRESET, rangeUp)},
         12},
        {"bend min",
         [&] { setSlider(page->bendMin, -7); },
         {"PITCHBEND", offsetof(PITCHBEND_PRESET, rangeDown)},
         -7},
        {"bend speed",
         [&] { setSlider(page->bendSpeed, 30); },
         {"PITCHBEND", offsetof(PITCHBEND_PRESET, speed)},
         30},
        {"portamento on",
         [&] { toggle(page->portamento.power); },
         {"PRESET_PORT", offsetof(PORTAMENTO_PRESET, enabled)},
         1},
        {"portamento mode",
         [&] { pickItem(page->portamentoMode, 3); },
         {"PRESET_PORT", offsetof(PORTAMENTO_PRESET, mode)},
         2},
        {"portamento speed",
         [&] { pickItem(page->portamentoSpeed, 24); },
         {"PRESET_PORT", offsetof(PORTAMENTO_PRESET, speed)},
         23},
        {"voices",
         [&] { setSlider(page->voices, 5); },
         {"PRESET_PROP", offsetof(PROPERTIES_PRESET, polyphony), 2},
         5},
        {"velocity volume",
         [&] { setSlider(page->velocityVolume, -50); },
         {"PRESET_PROP", offsetof(PROPERTIES_PRESET, velocityToVolume)},
         -50},
        {"volume boost",
         [&] { setSlider(page->volumeBoost, 100); },
         {"PRESET_PROP", offsetof(PROPERTIES_PRESET, volumeBoost)},
         100},
        {"lfo shape",
         [&] { pickItem(panel.shape, 5); },
         {"PRESET_LFO1", offsetof(USER_LFO_PRESET, shape)},
         4},
        {"lfo sync",
         [&] { toggle(panel.sync); },
         {"PRESET_LFO1", offsetof(USER_LFO_PRESET, tempoSync)},
         1},
        {"lfo synced speed",
         [&] { setSlider(panel.syncSpeed, 23); },
         {"PRESET_LFO1", offsetof(USER_LFO_PRESET, syncedSpeed)},
         23},
        {"lfo speed",
         [&] { setSlider(panel.speed, 70); },
         {"PRESET_LFO1", offsetof(USER_LFO_PRESET, speed)},
         70},
        {"lfo depth",
         [&] { setSlider(panel.depth, 40); },
         {"PRESET_LFO1", offsetof(USER_LFO_PRESET, depth)},
         40},
        {"lfo granular",
         [&] { setSlider(panel.granular, 9); },
         {"PRESET_LFO1", offsetof(USER_LFO_PRESET, granularity)},
         9},
        {"lfo smooth",
         [&] { setSlider(panel.smooth, 11); },
         {"PRESET_LFO1", offsetof(USER_LFO_PRESET, smoothing)},
         11},
        {"lfo trig",
         [&] { toggle(panel.trig); },
         {"PRESET_LFO1", offsetof(USER_LFO_PRESET, retrigger)},
         1},
        {"lfo offset",
         [&] { setSlider(panel.offset, 64); },
         {"PRESET_LFO1", offsetof(USER_LFO_PRESET, startPhase)},
         64},
        {"row off",
         [&] { toggle(row.enabled); },
         {"PRESET_MM2", offsetof(MODMATRIX_SLOT, enabled)},
         0},
        {"row source",
         [&] { pickItem(row.src, 24 + 1); },
         {"PRESET_MM2", offsetof(MODMATRIX_SLOT, source)},
         24},
        {"row shape",
         [&] { pickItem(row.shaper, 10); },
         {"PRESET_MM2", offsetof(MODMATRIX_SLOT, curve)},
         9},
        {"row bipolar",
         [&] { toggle(row.bipolar); },
         {"PRESET_MM2", offsetof(MODMATRIX_SLOT, bipolar)},
         1},
        {"row depth",
         [&] { setSlider(row.depth, -90); },
         {"PRESET_MM2", offsetof(MODMATRIX_SLOT, amount)},
         -90},
        {"row depth number",
         [&] { setSlider(row.depthNumber, 33); },
         {"PRESET_MM2", offsetof(MODMATRIX_SLOT, amount)},
         33},
        {"layer 1 off",
         [&] { toggle(page->header.getTab(1)); },
         {"FEATURE_M0", offsetof(FEATURE_MATRIX_LINE, layerOff)},
         1},
        {"vibrato lock",
         [&] { toggle(page->vibrato.lock); },
         {"BANK_SND", offsetof(INSTANCE_SOUND_PRESET, vibratoLock)},
         1},
        {"bend lock",
         [&] { toggle(page->pitchBend.lock); },
         {"BANK_SND", offsetof(INSTANCE_SOUND_PRESET, pitchBendLock)},
         1},
        {"portamento lock",
         [&] { toggle(page->portamento.lock); },
         {"BANK_SND", offsetof(INSTANCE_SOUND_PRESET, portamentoLock)},
         1},
        {"misc lock",
         [&] { toggle(page->misc.lock); },
         {"BANK_SND", offsetof(INSTANCE_SOUND_PRESET, voicesLock)},
         1},
    };
    for (const auto& [what, edit, field, expected] : cases) {
        const int before = readField(saved(), field);
        ASSERT_NE(before, INT32_MIN) << what << ": no such field in the saved state";
        ASSERT_NE(before, expected) << what << ": the case would prove nothing";
        edit();
        pumpMessages(10);
        EXPECT_EQ(readField(saved(), field), expected) << what;
    }
}

TEST_F(SavedFields, EachLockKeepsItsSectionThroughAPresetLoadByteForByte) {
    ASSERT_NE(page, nullptr);
    const TempFolder folder;
    const auto file = folder.file("Other.fxp");
    auto& worker = processor->getPresetIO();
    const auto finished = [&] {
        return pumpUntil([&] { return !worker.isBusy(); }) && (pumpMessages(50), true);
    };
    worker.savePreset(file);
    ASSERT_TRUE(finished());

    const auto bytesOf = [](const Chunks& chunks, const char* id, size_t from, size_t count) {
        const auto& chunk = chunks.at(id);
        return Chunk(chunk.begin() + std::ptrdiff_t(from),
                     chunk.begin() + std::ptrdiff_t(from + count));
    };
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
        if (!lock->getToggleState())
            toggle(*lock);
        change();
        pumpMessages(10);
        const auto kept = bytesOf(saved(StateKind::preset), chunk, from, count);
        worker.loadPreset(file);
        ASSERT_TRUE(finished()) << what;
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
    ASSERT_TRUE(finished());
    const auto own = fileOwn();
    setSlider(page->vibratoDepth, 5);
    worker.loadPreset(file);
    ASSERT_TRUE(finished());
    EXPECT_EQ(fileOwn(), own);
}

} // namespace
} // namespace Kivo::test
