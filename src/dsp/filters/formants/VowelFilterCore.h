/// A formant filter whose fader morphs through up to five vowels. It is the effect groups' vowel
/// unit and each voice of the layer filter "vowel". Threads as `FX`.
#pragma once

#include "dsp/core/analog/FX.h"
#include "dsp/filters/formants/Formants.h"

#include <memory>

enum class VowelFilterParam {
    vowel1,
    vowel2,
    vowel3,
    vowel4,
    vowel5,
    fader,
    mix,
    output,
    brightness,
    count
};

/// A change of vowel fades the filtered sound out, swaps the tables, and fades it in again.
class VFX_VowelFilter final : public FX<VowelFilterParam> {
public:
    VFX_VowelFilter();
    /// Plays from a table that it neither owns nor rebuilds, whatever its vowels and sample rate.
    explicit VFX_VowelFilter(const Kivo::FormantTable& sharedTable);

    void process(Kivo::StereoBlock block) override;
    void snapSmoothers() override;

private:
    void prepare() override;
    void parameterChanged(Param name, float value) override;
    void updateControls(float position);
    void rebuildTable();

    std::unique_ptr<Kivo::FormantTable> ownTable;
    const Kivo::FormantTable* table;
    float tableRate = Kivo::referenceRate;
    Kivo::VowelPath path, pendingPath;
    bool fadingOut = false;
    float fade = 1.0f;

    FXSmoother fader, mix, output;

    // Renewed every millisecond, and whenever the fader has moved.
    Kivo::FormantTable::Entry coefficients;
    float vowelGain = 1.0f;
    float lowPassAmount = 1.0f;
    float lastPosition = 0.0f;
    int controlCountdown = 0;

    Kivo::VowelSections<Kivo::BiquadState<Kivo::Stereo>> sections;
};
