/// The life of the voices: start, theft, glide, release and end. Audio thread, and holders of the
/// engine lock.
#pragma once

#include "engine/sound/voices/VoiceRecord.h"

namespace Kivo {

class Voices {
public:
    static constexpr int any = -1;

    Voices(SoundContext& context, OscillatorSlots& slots) : context(context), slots(slots) {}

    /// Null when none of the layer's oscillators sounds at this key and velocity, or when the pool
    /// is exhausted. At the preset's polyphony the oldest voice is faded out to make room.
    VoiceRecord* startVoice(Layer& layer, TunedPitch pitch, int velocity);

    /// Sends the layer's held voices to a new pitch at the speed of its portamento, which must be
    /// on. False when it holds none.
    bool glideLayerVoices(Layer& layer, TunedPitch pitch, bool retrigger);

    /// These let held voices go into their release.
    void releaseLayerNote(const Layer& layer, TunedPitch pitch);
    void releaseLayerGatedVoices(const Layer& layer);

    /// These ramp voices out within some milliseconds, whatever their envelopes say.
    void fadeLayerNote(const Layer& layer, TunedPitch pitch);
    void fadeLayerVoices(const Layer& layer);
    void fadeGatedVoices();

    /// Gives a voice back to the pool; see `VoicePool::freeVoice`.
    void freeVoice(MoraVoice& voice);
    void clear();

    VoiceRecord& recordOf(const MoraVoice& voice) { return records[size_t(voice.number)]; }

    /// The number of the newest voice of `layer` that sounds `slot`; either may be `any`.
    /// Any thread.
    std::optional<int> findDisplayVoice(int layer, int slot) const;

    /// After a voice's control tick: what displays may know of how it is heard.
    void publish(const MoraVoice& voice);
    /// Calls `visit(voice number, left gain, right gain)` for each voice of the layer that is
    /// heard now. Any thread.
    template <typename Visit>
    void forEachHeardVoice(int layer, Visit visit) const {
        for (int voice = 0; voice < maxVoices; ++voice)
            if (const auto& listing = listings[size_t(voice)];
                listing.serial != 0 && listing.layer == layer && !listing.waiting)
                visit(voice, listing.left.get(), listing.right.get());
    }

private:
    /// What displays may know of a voice.
    struct Listing {
        Relaxed<uint64_t> serial; ///< rises from note to note; 0 while the voice is free
        Relaxed<int> layer;
        Relaxed<SlotMask> slots;
        Relaxed<bool> waiting = true; ///< a strum or an arpeggio holds it back
        Relaxed<float> left, right;   ///< its output gains
    };

    std::span<MoraVoice* const> active() const { return context.framework.voices().active(); }
    void forEachGated(const Layer& layer, auto action);
    void makeRoom();
    void drawOffsets(VoiceRecord& record, int note) const;
    void setGlide(MoraVoice& voice, Layer& layer, const PORTAMENTO_PRESET& portamento) const;
    void releaseVoice(MoraVoice& voice);
    void stopGenerators(int voice);

    SoundContext& context;
    OscillatorSlots& slots;
    std::array<VoiceRecord, maxVoices> records;
    std::array<Listing, maxVoices> listings;
    uint64_t notesStarted = 0;
};

} // namespace Kivo
