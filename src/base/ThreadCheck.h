/// Checks, in debug builds, that an entry point runs on the thread that its header names; a call
/// from the wrong thread stops the program there, with the entry point's name. In release builds
/// the checks cost nothing. Any thread.
#pragma once

namespace Kivo::ThreadCheck {

/// Marks the calling thread as the audio thread for the scope of one block. It touches the module's
/// thread-local variables in every block, in every build: a new host thread that finds no room
/// reserved for them has its share set up in its first block, whether that block carries events or
/// not (JUCE's VST3 wrapper may touch them earlier in the block, for its parameter changes).
class AudioBlock {
public:
    AudioBlock();
    ~AudioBlock();
    AudioBlock(const AudioBlock&) = delete;
    AudioBlock& operator=(const AudioBlock&) = delete;
};

#ifdef NDEBUG

inline void audio(const char*) {}
inline void notAudio(const char*) {}
inline void message(const char*) {}

#else

/// Inside an audio block.
void audio(const char* entryPoint);
/// Outside every audio block: the thread may wait.
void notAudio(const char* entryPoint);
/// On the message thread.
void message(const char* entryPoint);

#endif

} // namespace Kivo::ThreadCheck
