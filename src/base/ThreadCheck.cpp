/*
 * Counts the AudioBlock objects alive on each thread and takes a count above zero to mean that the
 * thread is rendering. audio() and notAudio() test that count, while message() asks JUCE; a broken
 * rule ends in stop().
 */
#include "base/ThreadCheck.h"

namespace Kivo::ThreadCheck {
namespace {

/// Blocks nest when a headless processor renders inside another's block.
thread_local int audioBlocks = 0;

} // namespace

AudioBlock::AudioBlock() {
    ++audioBlocks;
}

AudioBlock::~AudioBlock() {
    --audioBlocks;
}

} // namespace Kivo::ThreadCheck

#ifndef NDEBUG

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>

namespace Kivo::ThreadCheck {
namespace {

[[noreturn]] void stop(const char* entryPoint, const char* rule) {
    // abort() need not flush streams, but stderr is never fully buffered, so the line gets out
    // first.
    std::fprintf(stderr, "%s runs %s\n", entryPoint, rule);
    std::abort();
}

} // namespace

void audio(const char* entryPoint) {
    if (audioBlocks == 0)
        stop(entryPoint, "only on the audio thread");
}

void notAudio(const char* entryPoint) {
    if (audioBlocks != 0)
        stop(entryPoint, "never on the audio thread");
}

void message(const char* entryPoint) {
    if (!juce::MessageManager::existsAndIsCurrentThread())
        stop(entryPoint, "only on the message thread");
}

} // namespace Kivo::ThreadCheck

#endif
