/*
 * Reads clocks and memory use from Linux and turns a plug-in's processor time into a share of real
 * time. measureHeldNotes sends note-ons, plays an untimed stretch, times blocks and sends
 * note-offs, all on the calling thread. It reads that thread's clock, so work done on other
 * threads does not show in its Load.
 */
#include "Measure.h"

#include <algorithm>
#include <ctime>
#include <unistd.h>

namespace Kivo::bench {
namespace {

constexpr double settleSeconds = 0.5;
constexpr int channelCount = 2;

double secondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace

double threadSeconds() {
    return secondsOf(CLOCK_THREAD_CPUTIME_ID);
}

double processSeconds() {
    return secondsOf(CLOCK_PROCESS_CPUTIME_ID);
}

double wallSeconds() {
    return secondsOf(CLOCK_MONOTONIC);
}

double residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        // The second field of statm is the resident size in pages. If the file can't be opened or
        // read, the result is 0 bytes.
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// The keys are consecutive: a count of 8 gives 56 to 63. A count of 100 starts at 14 instead of 10
// and ends at 113, and a larger one adds no keys.
std::vector<int> chordOf(int count) {
    constexpr int lowest = 14, highest = 114; // a hundred keys
    std::vector<int> keys;
    const int first = std::max(lowest, 60 - count / 2);
    for (int key = first; key < first + count && key < highest; ++key)
        keys.push_back(key);
    return keys;
}

Load measureHeldNotes(hosting::HostedPlugin& plugin, const std::vector<int>& keys, double seconds) {
    juce::AudioBuffer<float> block(channelCount, benchBlockSize);
    juce::MidiBuffer midi;
    for (const int key : keys)
        midi.addEvent(juce::MidiMessage::noteOn(1, key, juce::uint8(100)), 0);

    const auto blocksIn = [](double time) { return int(time * benchRate / benchBlockSize) + 1; };
    for (int i = 0; i < blocksIn(settleSeconds); ++i) {
        block.clear();
        plugin.process(block, midi);
        // The note-ons go out with the first block only; left in the buffer, they would strike the
        // keys again every block.
        midi.clear();
    }

    Load load;
    double total = 0.0;
    const int timed = blocksIn(seconds);
    for (int i = 0; i < timed; ++i) {
        block.clear();
        const double start = threadSeconds();
        plugin.process(block, midi);
        const double spent = threadSeconds() - start;
        total += spent;
        // A block lasts 512 / 44100 s, about 11.61 ms, so 1.161 ms of processor time gives a share
        // of 0.1.
        load.slowestShare = std::max(load.slowestShare, spent * benchRate / benchBlockSize);
        load.peak = std::max(double(block.getMagnitude(0, benchBlockSize)), load.peak);
    }
    load.meanShare = total * benchRate / (double(timed) * benchBlockSize);

    for (const int key : keys)
        midi.addEvent(juce::MidiMessage::noteOff(1, key), 0);
    plugin.process(block, midi);
    return load;
}

} // namespace Kivo::bench
