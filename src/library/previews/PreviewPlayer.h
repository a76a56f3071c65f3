/// Plays the preview of the preset that the librarian points at. The message thread asks for a
/// preview, the player's own thread decodes it, and the audio thread mixes it into the engine's
/// output without waiting or allocating.
#pragma once

#include "dsp/core/StereoBlock.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <mutex>

namespace Kivo {

class MoraNSKpreviewPlayer final : private juce::Thread {
public:
    MoraNSKpreviewPlayer();
    ~MoraNSKpreviewPlayer() override;

    /// The content library's "NKS" folder, below which the ".previews" folders lie.
    void setContentFolder(const juce::String& folder);
    /// The user presets folder, where a user preset's ".ogg" lies beside it.
    void setUserFolder(const juce::String& folder);
    /// The rate of the blocks that the preview is mixed into. Previews at another rate are
    /// converted as they are decoded, so they sound at the preset's pitch.
    void setSampleRate(double rate) { mixRate = rate; }

    /// Ends what plays and starts decoding the preview of a preset, named by its folder, "/" and
    /// its name. Message thread.
    void play(const juce::String& relativePath);
    /// Ends decoding and playing. Message thread.
    void stop();
    /// Ends playing at once, leaving a decoder to finish. Audio thread.
    void stopFromAudioThread() { position = idle; }
    bool isPlaying() const { return position >= 0; }

    /// Adds the next part of the preview, its gain gliding towards the target. Audio thread.
    void mixInto(StereoBlock output);
    /// Audio thread, like the two below.
    void setTargetGain(float gain) { targetGain = gain; }
    /// The louder of the two channel gains that the glide has reached.
    float getCurrentGain() const { return std::max(leftGain, rightGain); }

    /// The longest preview that is decoded.
    static constexpr double longestSeconds = 60.0;
    /// How far the gain moves towards its target per sample.
    static constexpr float gainGlide = 0.0075f;

private:
    /// One decoded preview. The audio thread reads it but never frees it.
    struct Clip {
        juce::AudioBuffer<float> audio;
    };

    static constexpr int idle = -1;

    void run() override;
    juce::File findPreview(const juce::String& relativePath) const;
    std::unique_ptr<Clip> decode(const juce::File& file) const;
    /// Puts a clip in the place of the current one, and frees that once no mix can read it.
    void replaceClip(std::unique_ptr<Clip> clip);

    mutable std::mutex textMutex; ///< the folders and the preset, which the decoder reads
    juce::String contentFolder, userFolder, preset;
    std::atomic<double> mixRate = Kivo::referenceRate;

    std::atomic<Clip*> clip = nullptr;
    std::atomic<int> position = idle; ///< the next sample to play
    std::atomic<bool> mixing = false; ///< while a mix call may read the clip

    float targetGain = 1.0f;
    float leftGain = 0.0f, rightGain = 0.0f;
};

} // namespace Kivo
