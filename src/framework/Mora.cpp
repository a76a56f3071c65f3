/*
 * Renders the host's blocks. Each block is taken under the engine lock and cut into slices no
 * longer than the announced block size, and converters carry every slice to the internal rate and
 * back. Within a slice the sound is rendered in stretches between control ticks, with events
 * handed out just before each tick. When nothing sounds, a slice rests: it is cleared and only the
 * clocks move on. Changes of rate or block size go through configure(), and until that succeeds
 * the output is silent.
 */
#include "framework/Mora.h"

#include "base/Logging.h"
#include "framework/ProgramFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace Kivo {
namespace {

constexpr double defaultTempo = 120.0;         ///< beats per minute
// Four beats of 60 seconds: at 120 beats per minute a whole note lasts 240 / 120 = 2 s.
constexpr double wholeNoteBeatSeconds = 240.0; ///< the length of a whole note times the tempo
constexpr int shortestFadeMs = 20;
/// A tempo setting above this replaces the host's tempo; one below minus the factor's floor scales
/// it, and one between follows the host.
constexpr double lowestOwnTempo = 10.0;     ///< beats per minute
constexpr double smallestTempoFactor = 0.1; ///< of the host's tempo
/// The processor-time reading is smoothed over blocks: each keeps this share of the one before.
constexpr double loadKeptPerBlock = 0.9;
constexpr double loadTakenPerBlock = 0.09999;

// With the host at 120, a setting of 90 gives 90, -0.5 gives 60, and 0 or 5 leaves 120. Both
// limits are exclusive, so exactly 10 or -0.1 also follows the host.
double overriddenTempo(double hostTempo, double setting) {
    if (setting > lowestOwnTempo)
        return setting;
    return setting < -smallestTempoFactor ? -setting * hostTempo : hostTempo;
}

} // namespace

Mora::Mora(const MoraPluginInfo& info)
    : MoraAutomation(info.parameters), info(info), tickRate(info.controlRate) {}

void Mora::setSampleRate(float rate) {
    if (!std::isfinite(rate) || rate <= 0.0f || rate == hostRate)
        return;

    const ShortLock held(*this);
    hostRate = rate;
    internalRate = info.fixedInternalRate ? referenceRate : rate;
    renderedSamples = 0;
    for (auto* module : modules)
        module->setSampleRate(internalRate);
    for (auto* effect : effects)
        effect->setSampleRate(internalRate);
    configure();
}

void Mora::setBlockSize(int hostFrames) {
    if (hostFrames <= 0)
        return;

    const ShortLock held(*this);
    blockSize = hostFrames;
    configure();
}

// Called with the lock held, whenever the rate or the block size changes. The two may arrive in
// either order: until both are known it leaves the engine unprepared, and processBlock() then
// clears its output.
void Mora::configure() {
    prepared = false;
    if (hostRate <= 0.0f || blockSize <= 0)
        return;

    try {
        for (auto& converter : converters) {
            converter.setRates(hostRate, internalRate);
            converter.setMaxBlockSize(blockSize);
        }
        if (const int capacity = converters[0].getMaxInternalBlockSize();
            capacity != blockCapacity) {
            for (auto* effect : effects)
                effect->setMaxBlockSize(capacity);
            // Noted only once every effect has taken the new size, so that an attempt that ran out
            // of memory is repeated at the next call.
            blockCapacity = capacity;
        }
        prepared = true;
    } catch (const std::bad_alloc&) {
        Logging::log("Out of memory for blocks of " + juce::String(blockSize) +
                         " samples; the output stays silent",
                     LogLevel::error);
    }
}

void Mora::start() {
    const ShortLock held(*this);
    running = true;
    // A countdown of 0 makes the first rendered block begin with a control tick, before any
    // sample.
    tickCountdown = 0.0f;
}

void Mora::reset() {
    const ShortLock held(*this);
    running = false;
    for (auto& converter : converters)
        converter.reset();
}

// Asks for a fade of at least one full block, or 20 ms if that is longer: 4096 frames at 44100 Hz
// make 92 ms, while 512 at 48000 Hz make 10 and are raised to 20. An engine that is not running
// has nothing to fade and asks for 0.
void Mora::lock() {
    const int blockMs =
        static_cast<int>(static_cast<float>(blockCapacity) * 1000.0f / internalRate);
    engineLock.enterLong(
        std::chrono::milliseconds(running ? std::max(shortestFadeMs, blockMs) : 0));
}

// Keeps a bare pointer, so the module must outlive its use here. It also gets the address of
// `hostSync` and so sees each later update without being told.
void Mora::addModule(IDSPModule& module) {
    modules.push_back(&module);
    module.setHostSync(&hostSync);
    module.setControlRate(tickRate);
    module.setSampleRate(internalRate);
}

void Mora::addEffect(IEffect& effect) {
    effects.push_back(&effect);
    effect.setSampleRate(internalRate);
    // Before the first configure() the capacity is unknown; that call then passes it to the
    // effects already added.
    if (blockCapacity > 0)
        effect.setMaxBlockSize(blockCapacity);
}

// With `keepState` only the voices and the MIDI channels start afresh; modules, effects, waiting
// events and the output stage stay as they are. Either way the next slice has to render rather
// than rest.
void Mora::resetAllModules(bool keepState) {
    restBarred = true;
    if (!keepState) {
        tickCountdown = 0.0f;
        for (auto* module : modules)
            module->reset();
        for (auto* effect : effects)
            effect->reset();
        eventQueue.requestClear();
        output.reset();
    }
    initVoices();
    for (auto& midi : channels)
        midi.reset();
}

void Mora::processBlock(const float* const* inputs, float* const* outputs, int numFrames) {
    if (outputs == nullptr || outputs[0] == nullptr || outputs[1] == nullptr || numFrames < 1)
        return;

    const auto startTime = std::chrono::steady_clock::now();
    engineLock.getPace().noteBlock(numFrames, hostRate, startTime);
    const StereoBlock block(outputs, numFrames);
    // An instrument ignores its inputs, which also makes passThrough() give silence when the lock
    // cannot be had.
    if (info.instrument)
        inputs = nullptr;

    if (!engineLock.tryEnterPatiently()) {
        passThrough(inputs, block);
        engineLock.noteBlock(false);
    } else {
        // Whoever came in since the last block may have changed what it left.
        if (engineLock.getRegion().waitedEntries() != entriesSeen)
            restBarred = true;
        if (prepared) {
            fpu.push(FPUState::forAudio());
            // A host may send more than it announced: with a block size of 512, 1200 frames become
            // slices of 512, 512 and 176, and only the third is marked as last.
            for (int start = 0; start < numFrames; start += blockSize) {
                const int frames = std::min(blockSize, numFrames - start);
                processSlice(inputs, block, start,
                             {.hostFrames = frames, .last = start + frames == numFrames});
            }
            fpu.pop();
        } else {
            block.clear();
        }
        // Read before leaving the lock, so that an entry counted after this block shows up as a
        // difference at the next one.
        entriesSeen = engineLock.getRegion().waitedEntries();
        engineLock.exit();
    }

    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - startTime;
    // Time spent as a share of the block's duration, smoothed: 5 ms for 480 frames at 48000 Hz is
    // 0.5, and a steady 0.5 settles at 0.49995 because the two weights add up to slightly less
    // than 1.
    cpuLoad = spent.count() * hostRate / numFrames * loadTakenPerBlock + cpuLoad * loadKeptPerBlock;
}

void Mora::passThrough(const float* const* inputs, StereoBlock outputs) const {
    const auto sides = outputs.channels();
    for (size_t side = 0; side < sides.size(); ++side) {
        // A missing input gives silence; one that shares its buffer with the output is already in
        // place.
        if (inputs == nullptr || inputs[side] == nullptr)
            std::ranges::fill(sides[side], 0.0f);
        else if (inputs[side] != sides[side].data())
            std::copy_n(inputs[side], sides[side].size(), sides[side].data());
    }
}

void Mora::processSlice(const float* const* inputs, StereoBlock outputs, int start, Slice slice) {
    std::array<float*, 2> internal{};
    for (size_t side = 0; side < converters.size(); ++side) {
        const float* input =
            inputs != nullptr && inputs[side] != nullptr ? inputs[side] + start : nullptr;
        slice.internalFrames = converters[side].setInput(input, slice.hostFrames);
        internal[side] = converters[side].setOutput(outputs.channels()[side].data() + start);
    }
    const StereoBlock block(internal.data(), slice.internalFrames);

    // Must come before mayRest(), which compares the tempo set here with that of the last rendered
    // ticks.
    updateHostSync(block.size());
    const bool wasResting = std::exchange(resting, mayRest());
    // Read once, so that the fade in `output` and the report to the lock below go by the same
    // answer even if a long holder arrives in between.
    const bool wantsSilence = engineLock.wantsSilence();
    if (resting) {
        restTicks(block.size(), wasResting);
        block.clear();
        restedSlices = restedSlices + 1;
    } else {
        // The modules catch up with the rest before any event or tick reaches them.
        if (wasResting)
            endRest(samplesAtRestedTick);
        restBarred = false;
        tempoOfLastTicks = hostSync.tempo;
        preProcess(block);
        runTicks(block, slice);
        postProcess(block);
        output.process(block, wantsSilence);
    }
    engineLock.noteBlock(wantsSilence && output.isSilent());
    // During a rest the meters are still fed until they have dropped to their floor.
    if (info.metering && metering && !(resting && output.isAtFloor()))
        output.followLevels(block);
    decayMidiActivity(block.size());
    endProcess(block);

    for (auto& converter : converters)
        converter.process();
    if (!slice.last)
        eventQueue.advance(slice.hostFrames);
}

void Mora::updateHostSync(int internalFrames) {
    const bool hasTempo =
        hostTime.tempoValid && std::isfinite(hostTime.tempo) && hostTime.tempo >= 1.0;
    hostSync.tempo = overriddenTempo(hasTempo ? hostTime.tempo : defaultTempo, tempoOverride);
    hostSync.sampleRate = internalRate;
    tempo = static_cast<float>(hostSync.tempo);

    const bool hasPosition = hostTime.tempoValid && std::isfinite(hostTime.quarterNotes);
    // An unchanged position, as in the later slices of one host block, is carried on by
    // calculation: 480 frames at 120 beats per minute and 48000 Hz add 0.02 quarter notes.
    if (hasPosition && hostTime.quarterNotes != hostQuarterNotes)
        hostSync.quarterNotes = hostQuarterNotes = hostTime.quarterNotes;
    else
        hostSync.quarterNotes += internalFrames * hostSync.tempo / (60.0 * hostSync.sampleRate);

    const double rate = info.controlRate;
    hostSync.controlRate = rate;
    hostSync.samplesPerTick = hostSync.sampleRate / rate;
    // From 1 upwards the rate is in ticks per second; below 1 it is a fraction of a whole note, so
    // 0.0625 at 120 beats per minute gives 120 / (240 * 0.0625) = 8 ticks per second.
    tickRate =
        static_cast<float>(rate >= 1.0 ? rate : hostSync.tempo / (wholeNoteBeatSeconds * rate));
}

// Any one doubt forces rendering. The modules' own answer, canRestThrough(), is asked last and
// only if everything else allows a rest.
bool Mora::mayRest() const {
    return !restBarred && eventQueue.empty() && hostSync.tempo == tempoOfLastTicks &&
           !engineLock.wantsSilence() && output.isSettled() &&
           std::ranges::all_of(midiActivity, [](int samples) { return samples <= 0; }) &&
           canRestThrough();
}

// Counts the ticks that runTicks() would have run, with the same countdown arithmetic, so that
// ticks fall on the same samples after a rest as without one. Across consecutive resting slices
// `restFrom` stays put while `restTo` moves on.
void Mora::restTicks(int frames, bool wasResting) {
    // The clocks that kept time through the last rest have caught up to its end, if no tick ran
    // since.
    if (!wasResting) {
        hostSync.restFrom = hostSync.ticks.get();
        hostSync.restTo = hostSync.ticks.get();
    }
    const float samplesPerTick = internalRate / tickRate;
    uint64_t ticks = hostSync.ticks;
    for (int position = 0; position < frames;) {
        const int untilTick = static_cast<int>(tickCountdown);
        const int stretch = std::min(untilTick, frames - position);
        position += stretch;
        tickCountdown -= static_cast<float>(stretch);
        if (stretch == untilTick) {
            tickCountdown += samplesPerTick;
            // Taken before the stretch is added, which is also the count that controlTick() sees
            // in runTicks().
            samplesAtRestedTick = renderedSamples;
            ++ticks;
        }
        renderedSamples += static_cast<uint64_t>(stretch);
    }
    hostSync.ticks = ticks;
    hostSync.restTo = ticks;
}

void Mora::runTicks(StereoBlock block, const Slice& slice) {
    const float samplesPerTick = internalRate / tickRate;
    if (info.preDispatch)
        dispatchEvents(slice, 0, static_cast<int>(tickCountdown));

    for (int position = 0; position < block.size();) {
        // Only whole samples are rendered and the fraction stays in the countdown: at 44.1 samples
        // per tick most stretches are 44 long and about every tenth is 45, so the tick rate does
        // not drift.
        const int untilTick = static_cast<int>(tickCountdown);
        const int frames = std::min(untilTick, block.size() - position);
        renderSubBlock(block.slice(position, frames));
        position += frames;
        tickCountdown -= static_cast<float>(frames);

        if (frames == untilTick) {
            tickCountdown += samplesPerTick;
            // Hands out the events of the coming tick's span, which may reach past this block,
            // before controlTick() runs, so that the tick can already act on them.
            dispatchEvents(slice, position, position + static_cast<int>(samplesPerTick));
            hostSync.ticks = hostSync.ticks + 1;
            controlTick();
        }
        renderedSamples += static_cast<uint64_t>(frames);
    }
}

void Mora::renderSubBlock(StereoBlock block) {
    // One pass at the usual rates; slow ticks need more to stay within the modules' buffers.
    for (int start = 0; start < block.size(); start += maxSubBlock)
        render(block.slice(start, std::min(maxSubBlock, block.size() - start)));
}

bool Mora::saveProgramFile(const juce::File& file, bool isPreset) {
    const auto written = writeProgramFile(file, {isPreset, getChunk(isPreset)}, info);
    if (!written)
        Logging::log("Cannot save " + file.getFullPathName() + ": " + written.error(),
                     LogLevel::error);
    return written.ok();
}

namespace {

// Shared by loading from a file and from memory. A program that cannot be read leaves the engine
// untouched; one that reads well may still be refused by setChunk(). Errors go back to the caller
// and are not logged here, unlike those of saveProgramFile().
Result<> takeProgram(Mora& engine, const Result<ProgramFile>& program) {
    if (!program)
        return Error{program.error()};
    if (!engine.setChunk(program->chunk, program->isPreset))
        return Error{"The sound in the file is damaged, or was saved by a later version."};
    return {};
}

} // namespace

Result<> Mora::loadFxpFile(const juce::File& file) {
    return takeProgram(*this, readProgramFile(file, info));
}

Result<> Mora::loadFxpMemory(ByteSpan bytes) {
    return takeProgram(*this, decodeProgramFile(bytes, info));
}

} // namespace Kivo
