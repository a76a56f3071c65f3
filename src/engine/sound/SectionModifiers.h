/// The preset's "filter mod" and "amp mod" sections, which push a control of all layers towards one
/// of its limits. Worked out once per tick on the audio thread.
#pragma once

#include "engine/sound/SoundContext.h"

namespace Kivo {

struct Modifier {
    /// A stored control as 0..1, moved the share `push` of the way to 1, or to 0 when negative.
    float operator()(int8_t control) const { return applyTo(normalised(control)); }
    float applyTo(float value) const { return value + push * (push < 0.0f ? value : 1.0f - value); }

    /// The same for a control whose lower limit is -1.
    float bipolar(int8_t control) const {
        const float value = normalised(control);
        return value + push * (push < 0.0f ? 1.0f + value : 1.0f - value);
    }

    float push = 0.0f; ///< -1..1
};

/// A section that is off leaves every control as it is.
struct SectionModifiers {
    explicit SectionModifiers(const SoundContext& context);

    static bool isAmpSectionOn(const SoundContext& context) {
        return context.preset.ampMod.enabled && !context.instance.sound.ampModLock.globalOff();
    }

    /// The spike is the one modifier that a layer's own routes reach too.
    static Modifier spike(const SoundContext& context, float layerModulation);

    struct Envelope {
        Modifier attack, decay, sustain, release;
    };

    Envelope ampEnvelope, filterEnvelope;
    Modifier drive, pan;
    Modifier cutoff, resonance, filterVelocity, envelopeAmount;
};

} // namespace Kivo
