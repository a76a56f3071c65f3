#include "engine/effects/FXChain.h"

#include "dsp/core/ScratchBlock.h"
#include "engine/effects/inserts/InsertFx.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

namespace Kivo {
namespace {

using namespace OSHelpers::FX;
using Clock = std::chrono::steady_clock;

/// While the chain runs no block for this long, and for no fewer of the host's longest recent gaps
/// between blocks (`AudioPace`), the host has stopped playing it.
constexpr auto stoppedAfter = std::chrono::milliseconds(50);
/// However the blocks come, an edit waits no longer for a glide than this, or than two of the
/// pace's patiences when the host's blocks are long or late.
constexpr auto longestWait = std::chrono::milliseconds(250);
/// A chain that runs in none of this many host blocks is not played at all: its group is off.
constexpr uint64_t blocksWithoutARun = 2;
constexpr auto waitPoll = std::chrono::milliseconds(1);

/// Before units move, what each makes of its input's loudness is read over this long: a few
/// periods of a low note and longer than a chorus's delay, so that neither the chord's waveform nor
/// the unit's own phase decides it.
constexpr float loudnessSeconds = 0.02f;
/// Per frame: below this (-100 dBFS) a unit's input or output tells nothing of its gain.
constexpr float silentPower = 1e-10f;
/// How far a moving unit's loudness may turn the chain down or up.
constexpr float quietestUnit = 0.0001f, loudestUnit = 16.0f;

/// An S-curve, level at both ends: a unit that goes out and comes straight back, as a move does,
/// turns round without a corner in the gain.
float shareOf(float presence) {
    return presence * presence * (3.0f - 2.0f * presence);
}

void addPower(StereoBlock block, std::array<double, 2>& sums) {
    for (int i = 0; i < block.size(); ++i) {
        const Stereo frame = block.frame(i);
        sums[0] += double(frame.left * frame.left);
        sums[1] += double(frame.right * frame.right);
    }
}

/// The type that an insert slot plays: the member that plays, not the type just stored, as a slot
/// that changes type glides out first.
std::optional<InsertType> playingType(const FXChainEntry& entry) {
    if (!entry.insert)
        return std::nullopt;
    return entry.slot ? entry.slot->playingType() : entry.insert->type;
}

/// A unit that opens and shuts on its input's level. Fed an input that fades in with its glide, a
/// gate would open part of the way into the glide, where the sound's peaks first cross its
/// threshold, and at the speed of its attack, which clicks; fed its whole input early in the
/// glide, it opens while it is barely heard.
bool opensOnItsInputLevel(const FXChainEntry& entry) {
    return playingType(entry) == InsertType::gate;
}

/// A moving unit is fed its whole input for most of its glide: what a unit that does not scale
/// with its input, such as a distortion, makes of it is then what was read. Only towards the turn
/// is it fed less, so that a delay's memory holds a short, soft gap where its input changes
/// places, not a step. So is a unit that opens on its input's level as it comes in. Any other unit
/// that comes in is fed as it is heard: a delay's memory then fills from nothing, so its first
/// echo comes in as smoothly.
constexpr float fedWholeFromShare = 0.25f;

float feedOf(const FXChainEntry& entry, float share, bool comingIn) {
    const bool fedWhole = entry.moving || (comingIn && opensOnItsInputLevel(entry));
    return fedWhole ? shareOf(std::min(1.0f, share / fedWholeFromShare)) : share;
}

/// Of a unit that makes `unit` of its input's amplitude, fed at `fed` and heard at `share` while
/// the passed-by sound makes the rest: what the chain's output is turned by, so that the sum stays
/// at the unit's loudness.
float standInFor(float unit, float share, float fed) {
    return unit / (1.0f - share + share * fed * unit);
}

const SectionLock* lockOf(FXId id, const INSTANCE_SOUND_PRESET& instance) {
    switch (id) {
    case FXId::filter:
        return &instance.mainFilterLock;
    case FXId::delay:
        return &instance.mainDelayLock;
    case FXId::reverb:
        return &instance.mainReverbLock;
    default:
        return nullptr;
    }
}

} // namespace

void FXChain::attach(FXId id, IEffect& effect) {
    auto& entry = entries[size_t(id)];
    entry.effect = &effect;
    entry.enabled = getPresetData(setup.preset.chain, id);
    entry.lock = lockOf(id, setup.instance);
    entry.taps = meters.tapsOf(id);
    if (isInsert(id)) {
        entry.insert = &setup.preset.chain.inserts[size_t(getInsertIndex(id))].properties;
        entry.bandSplit = std::make_unique<BandSplit>(setup.sampleRate);
    }
}

void FXChain::rebuild() {
    const auto& stored = setup.preset.chain.properties;
    Order next{.length = stored.length()};
    for (size_t i = 0; i < size_t(next.length); ++i) {
        const auto id = fxIdFromName(stored.slotIds[i].view());
        auto* entry = id ? &entries[size_t(*id)] : nullptr;
        if (entry && entry->effect && std::ranges::count(next.positions, entry) == 0)
            next.positions[i] = entry;
    }

    if (next != order) {
        const auto held = setup.criticalRegion.scopedEnter();
        const auto isIn = [](const Order& list, const FXChainEntry& entry) {
            return std::ranges::count(list.positions, &entry) != 0;
        };
        // A unit that joins glides in from nothing; one that is gone starts there next time.
        for (auto& entry : entries)
            if (isIn(next, entry) != isIn(order, entry)) {
                entry.presence = 0.0f;
                entry.moving = false;
            }
        order = next;
    }
    for (auto& entry : entries)
        entry.leaving = FXChainEntry::Leaving::no;
    moveAsked = false;
}

template <typename Done>
bool FXChain::waitForBlocks(Done done) const {
    const auto& pace = setup.pace;
    const auto start = Clock::now();
    const auto longest =
        std::max<Clock::duration>(longestWait, 2 * pace.stoppedAfter(stoppedAfter));
    auto lastRun = start;
    uint32_t seen = blocksRun.load(std::memory_order_relaxed);
    uint64_t hostBlocksAtRun = pace.blocksBegun();
    while (!done()) {
        std::this_thread::sleep_for(waitPoll);
        const auto now = Clock::now();
        const uint64_t hostBlocks = pace.blocksBegun();
        if (const uint32_t runs = blocksRun.load(std::memory_order_relaxed); runs != seen) {
            seen = runs;
            lastRun = now;
            hostBlocksAtRun = hostBlocks;
        }
        const bool stopped = now - lastRun >= pace.stoppedAfter(stoppedAfter);
        const bool notPlayed = hostBlocks - hostBlocksAtRun > blocksWithoutARun;
        if (stopped || notPlayed || now - start >= longest)
            return false;
    }
    return true;
}

void FXChain::fadeOut(std::span<const FXId> ids, FXChainEntry::Leaving why) {
    const auto goes = [&](const FXChainEntry& entry) {
        // One already switched off in the record may still be gliding out.
        return entry.effect && (entry.isOn() || !entry.passedBy);
    };
    if (std::ranges::none_of(ids, [&](FXId id) { return goes(entries[size_t(id)]); }))
        return;

    // The loudness to hold is read while every unit still plays where it is.
    if (why == FXChainEntry::Leaving::toMove) {
        moveAsked = true;
        if (!waitForBlocks([&] { return loudnessRead.load(); }))
            return;
    }
    for (const auto id : ids)
        if (auto& entry = entries[size_t(id)]; goes(entry)) {
            entry.passedBy = false;
            entry.leaving = why;
        }
    waitForBlocks([&] {
        return std::ranges::all_of(ids,
                                   [&](FXId id) { return entries[size_t(id)].passedBy.load(); });
    });
}

bool FXChain::process(StereoBlock bus, float tempo) {
    blocksRun.fetch_add(1, std::memory_order_relaxed);
    wasAsleep = detector.isSilent();
    detector.checkInput(bus);

    const bool metering = meters.metering;
    if (metering)
        meters.chainLevels.front().raiseTo(bus);
    const bool moveAskedNow = moveAsked.load(std::memory_order_acquire);
    const bool readingLoudness = moveAskedNow && !loudnessRead.load(std::memory_order_relaxed);
    if (readingLoudness && framesRead == 0)
        for (auto& entry : entries)
            entry.loudness = {};

    for (size_t i = 0; i < size_t(order.length); ++i) {
        if (auto* entry = order.positions[i])
            run(*entry, setup.preset.chain.properties.positions[i], bus, tempo, readingLoudness);
        if (metering)
            meters.chainLevels[i + 1].raiseTo(bus);
    }

    if (readingLoudness)
        readLoudness(bus.size());
    holdLevel(bus);
    if (!moveAskedNow && loudnessRead.load(std::memory_order_relaxed) &&
        std::ranges::none_of(entries, &FXChainEntry::moving)) {
        loudnessRead.store(false, std::memory_order_relaxed);
        framesRead = 0;
    }

    // A chain sleeps once its tails have rung out below the floor, unless a unit that plays in it
    // sounds by itself between the notes. The yardstick of the shortcuts of rest keeps the main
    // group awake once woken.
    const bool staysAwake =
        soundsByItself() || (setup.group == mainFxGroup && !setup.restsCheaply());
    if (!staysAwake)
        detector.checkOutput(bus);
    return !detector.isSilent();
}

bool FXChain::soundsByItself() const {
    const auto positions = std::span(order.positions).first(size_t(order.length));
    return std::ranges::any_of(positions, [](const FXChainEntry* entry) {
        return entry != nullptr && entry->presence > 0.0f && entry->effect->soundsByItself();
    });
}

void FXChain::run(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus,
                  float tempo, bool readingLoudness) {
    const int interval = ScopeFifo::meterInterval(setup.sampleRate);
    if (entry.taps)
        entry.taps->feedInput(bus, interval);

    entry.effect->setTempo(tempo);
    // An effect whose delay memory is gone can only be passed by; one whose memory comes late,
    // built outside the engine lock, glides in from nothing once it has it.
    const bool memoryGone = entry.effect->needsActivation() && !entry.effect->isActive();
    const auto leaving = entry.leaving.load(std::memory_order_acquire);
    if (leaving == FXChainEntry::Leaving::toMove)
        entry.moving = true;
    const float target =
        entry.isOn() && leaving == FXChainEntry::Leaving::no && !memoryGone ? 1.0f : 0.0f;
    // Into a chain that has rung out a unit comes at once, as nothing sounds through it yet.
    if (wasAsleep || memoryGone)
        entry.presence = target;
    if (detector.isSilent()) {
        entry.presence = target;
        entry.effect->restart(bus.size());
    } else if (entry.presence != target) {
        glide(entry, position, bus, target);
    } else if (target > 0.0f) {
        if (readingLoudness)
            addPower(bus, entry.loudness.input);
        processUnit(entry, position, bus);
        if (readingLoudness)
            addPower(bus, entry.loudness.output);
    } else if (entry.moving) {
        // Between its places a moving unit's memory goes on filling, with silence, so that no
        // stale sound waits in it for its return.
        ScratchBlock silence(bus);
        silence.clear();
        processUnit(entry, position, silence);
    } else {
        entry.effect->restart(bus.size());
    }
    entry.passedBy.store(entry.presence == 0.0f, std::memory_order_release);
    if (entry.presence == target && leaving == FXChainEntry::Leaving::no)
        entry.moving = false;

    if (entry.taps)
        entry.taps->feedOutput(bus, interval);
}

void FXChain::processUnit(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus) {
    const bool split = position.split && playingType(entry) == InsertType::distortion;
    if (split)
        entry.bandSplit->separate(bus, position, splitGlide);

    entry.effect->process(bus);
    detector.addTail(entry.effect->getTailSamples());

    if (split)
        entry.bandSplit->recombine(bus);
}

float FXChain::glideStep(float presence, float target) const {
    const float step = 1.0f / (glideSeconds * setup.sampleRate);
    return target > presence ? std::min(target, presence + step)
                             : std::max(target, presence - step);
}

void FXChain::glide(FXChainEntry& entry, const FX_CHAIN_FX_PROP& position, StereoBlock bus,
                    float target) {
    const ScratchBlock dry(bus);
    std::array<float, maxSubBlock> shares{};
    float presence = entry.presence;
    const bool comingIn = target > presence;
    for (int i = 0; i < bus.size(); ++i) {
        presence = glideStep(presence, target);
        const float share = shareOf(presence);
        shares[size_t(i)] = share;
        bus.setFrame(i, bus.frame(i) * feedOf(entry, share, comingIn));
    }
    processUnit(entry, position, bus);
    for (int i = 0; i < bus.size(); ++i) {
        const float share = shares[size_t(i)];
        bus.setFrame(i, dry.frame(i) * (1.0f - share) + bus.frame(i) * share);
    }
    entry.presence = presence;
}

void FXChain::readLoudness(int frames) {
    framesRead += frames;
    if (float(framesRead) < loudnessSeconds * setup.sampleRate)
        return;
    const double silent = double(silentPower) * framesRead;
    // A unit that silences its input, as a closed gate does, keeps the chord silent while it moves.
    const auto gainOf = [&](double in, double out) {
        return in > silent ? std::clamp(float(std::sqrt(out / in)), quietestUnit, loudestUnit)
                           : 1.0f;
    };
    for (auto& entry : entries) {
        auto& [in, out, gain] = entry.loudness;
        gain = {gainOf(in[0], out[0]), gainOf(in[1], out[1])};
    }
    loudnessRead.store(true, std::memory_order_release);
}

void FXChain::holdLevel(StereoBlock bus) {
    // Where a unit is passed by, its loudness stands in for it; so the chord neither swells
    // towards the passed-by sound nor dips, and at the new place the unit takes over again.
    Stereo gain = 1.0f;
    for (const auto& entry : entries)
        if (entry.moving) {
            const auto& unit = entry.loudness.gain;
            const float share = shareOf(entry.presence), fed = feedOf(entry, share, false);
            gain *= Stereo(standInFor(unit.left, share, fed), standInFor(unit.right, share, fed));
        }
    if (gain.left == 1.0f && gain.right == 1.0f && heldGain.left == 1.0f && heldGain.right == 1.0f)
        return;
    const int frames = bus.size();
    for (int i = 0; i < frames; ++i) {
        const float along = float(i + 1) / float(frames);
        bus.setFrame(i, bus.frame(i) * (heldGain + (gain - heldGain) * Stereo(along)));
    }
    heldGain = gain;
}

} // namespace Kivo
