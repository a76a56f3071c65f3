/// Checks, in debug builds, that an entry point runs on the thread that its header names; a call
/// from the wrong thread stops the program there, with the entry point's name. In release builds
/// the checks cost nothing. Any thread.
#pragma once

namespace Kivo::ThreadCheck {

#ifdef NDEBUG

struct AudioBlock {
    AudioBlock() {} // not trivial, so that a scope may hold one without a warning
};
inline void audio(const char*) {}
inline void notAudio(const char*) {}
inline void message(const char*) {}

#else

/// Marks the calling thread as the audio thread for the scope of one block.
class AudioBlock {
public:
    AudioBlock();
    ~AudioBlock();
    AudioBlock(const AudioBlock&) = delete;
    AudioBlock& operator=(const AudioBlock&) = delete;
};

/// Inside an audio block.
void audio(const char* entryPoint);
/// Outside every audio block: the thread may wait.
void notAudio(const char* entryPoint);
/// On the message thread.
void message(const char* entryPoint);

#endif

} // namespace Kivo::ThreadCheck
