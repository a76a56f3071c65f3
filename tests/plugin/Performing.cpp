#include "Performing.h"

#include "presets/ResetPreset.h"
#include "presets/StateChunk.h"

#include <algorithm>
#include <numeric>

namespace Kivo::test {
namespace {

constexpr int channelCount = 2;

ClickReading worse(ClickReading a, ClickReading b) {
    return a.decibels >= b.decibels ? a : b;
}

} // namespace

StereoSignal perform(hosting::HostedPlugin& plugin, const Performance& performance, double rate,
                     int blockSize) {
    const auto total = size_t(std::lround(performance.seconds * rate));
    // In time order; messages of one time keep the order they were given in.
    std::vector<size_t> order(performance.midi.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::ranges::sort(order, [&](size_t a, size_t b) {
        return std::pair(performance.midi[a].first, a) < std::pair(performance.midi[b].first, b);
    });
    const auto midi = [&](size_t index) -> const auto& { return performance.midi[order[index]]; };
    const auto sampleOf = [&](double seconds) { return int64_t(std::llround(seconds * rate)); };

    StereoSignal sound{Signal(total), Signal(total)};
    juce::AudioBuffer<float> block(channelCount, blockSize);
    juce::MidiBuffer events;
    size_t nextMidi = 0, nextMove = 0, nextState = 0;
    for (size_t start = 0; start < total; start += size_t(blockSize)) {
        const int length = int(std::min(size_t(blockSize), total - start));
        const auto end = int64_t(start) + length;
        for (; nextState < performance.states.size() &&
               sampleOf(performance.states[nextState].first) < end;
             ++nextState) {
            const auto& state = performance.states[nextState].second;
            plugin.instance().setStateInformation(state.getData(), int(state.getSize()));
        }
        for (; nextMove < performance.moves.size() &&
               sampleOf(performance.moves[nextMove].seconds) < end;
             ++nextMove) {
            const auto& move = performance.moves[nextMove];
            plugin.instance().getParameters()[move.index]->setValue(move.value);
        }
        events.clear();
        for (; nextMidi < order.size() && sampleOf(midi(nextMidi).first) < end; ++nextMidi)
            events.addEvent(
                midi(nextMidi).second,
                int(std::max<int64_t>(0, sampleOf(midi(nextMidi).first) - int64_t(start))));
        juce::AudioBuffer<float> view(block.getArrayOfWritePointers(), channelCount, 0, length);
        view.clear();
        plugin.process(view, events);
        std::copy_n(view.getReadPointer(0), length, sound.left.begin() + std::ptrdiff_t(start));
        std::copy_n(view.getReadPointer(1), length, sound.right.begin() + std::ptrdiff_t(start));
    }
    return sound;
}

ClickReading worstClick(const StereoSignal& sound, double rate, double from, double to) {
    return worse(worstClick(sound.left, rate, from, to), worstClick(sound.right, rate, from, to));
}

ClickReading steepestFall(const StereoSignal& sound, double rate, double from, double to) {
    return worse(steepestFall(sound.left, rate, from, to),
                 steepestFall(sound.right, rate, from, to));
}

ClickReading worstExcess(const StereoSignal& sound, const StereoSignal& reference,
                         const StereoSignal& otherReference, double rate, double from, double to) {
    return worse(worstExcess(sound.left, reference.left, otherReference.left, rate, from, to),
                 worstExcess(sound.right, reference.right, otherReference.right, rate, from, to));
}

juce::MemoryBlock initWithMainEffects(hosting::HostedPlugin& plugin, std::string_view reverbModel) {
    const auto chunk = plugin.getChunk();
    auto image = std::make_unique<OS_PRESET>();
    InstanceRecords records;
    if (!decodeState(asBytes(chunk.getData(), chunk.getSize()), StateKind::bank, *image, records,
                     {})
             .ok())
        throw std::runtime_error("unreadable state");
    // A dark saw hides nothing in its own edges.
    constexpr int8_t darkCutoff = 30, halfWet = 64;
    image->layers.front().filters.front().cutoff = darkCutoff;
    auto& chain = image->mainGroup().chain;
    chain.reverb.mix = halfWet;
    chain.filter.enabled = 1;
    chain.delay.enabled = 1;
    chain.reverb.enabled = 1;
    chain.reverb.model.assign(reverbModel);
    rebuildFxChainFromFlags(*image);
    const auto state = encodeState(StateKind::bank, *image, records);
    return {state.data(), state.size()};
}

int parameterIndex(hosting::HostedPlugin& plugin, const juce::String& name) {
    const auto& parameters = plugin.instance().getParameters();
    for (int index = 0; index < parameters.size(); ++index)
        if (parameters[index]->getName(64) == name)
            return index;
    return -1;
}

} // namespace Kivo::test
