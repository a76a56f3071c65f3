/*
 * Checks that in debug builds a call on the wrong thread ends the process with a message naming
 * the entry point, and that release builds let it pass. An AudioBlock marks the thread it is made
 * on for as long as it lives.
 */
#include "base/ThreadCheck.h"

#include <gtest/gtest.h>

#include <thread>

namespace Kivo {
namespace {

#ifndef NDEBUG

TEST(ThreadCheck, StopsAnEntryPointOnTheWrongSideOfTheAudioThread) {
    EXPECT_DEATH(ThreadCheck::audio("Engine::render"), "Engine::render runs only on the audio");
    {
        const ThreadCheck::AudioBlock block;
        ThreadCheck::audio("Engine::render");
        EXPECT_DEATH(ThreadCheck::notAudio("Engine::load"), "Engine::load runs never on the audio");
    }
    // The block ended with its scope, so the call that died inside it passes here.
    ThreadCheck::notAudio("Engine::load");
}

TEST(ThreadCheck, AnAudioBlockMarksOnlyItsOwnThread) {
    const ThreadCheck::AudioBlock block;
    std::thread([] { ThreadCheck::notAudio("Worker::load"); }).join();
    // A death test runs its statement in a child process, so the thread has to start within the
    // statement.
    EXPECT_DEATH(std::thread([] { ThreadCheck::message("Editor::paint"); }).join(),
                 "Editor::paint runs only on the message thread");
}

#else

TEST(ThreadCheck, CostsNothingInARelease) {
    ThreadCheck::audio("anything");
    ThreadCheck::message("anything");
    GTEST_SKIP() << "the checks run in debug builds";
}

#endif

} // namespace
} // namespace Kivo
