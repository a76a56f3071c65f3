/// The modulation destinations by name, one enum for each block of the index space. Any thread.
///
/// Old presets store destinations by index, so the order within a block is frozen.
#pragma once

namespace Kivo {

// One line for each section or effect.
// clang-format off

/// Destinations that act on the whole preset.
enum class GlobalDest {
    // Positions 0 to 8. A value inserted here would move the start of every later block and trip
    // the static_assert on numModDests. Swapping two values leaves that total alone; inIndexOrder
    // rejects the swap only as long as the name table is not swapped too.
    filterEnvelope, filterCutoff, filterResonance, filterSaturation, filterVelocity, filterAttack,
        filterDecay, filterSustain, filterRelease,
    volume, pan, spread, spike, drive, ampAttack, ampDecay, ampSustain, ampRelease,
    randomPitch, pitch,
    // Speed and depth alternate, which gives the LFOs a stride of 2: forUnit(lfo1Depth, 3) is 21 +
    // 3 * 2 = 27, lfo4Depth.
    lfo1Speed, lfo1Depth, lfo2Speed, lfo2Depth, lfo3Speed, lfo3Depth, lfo4Speed, lfo4Depth,
    // Not a destination but the size of the block, here 28, so it has to stay last. The
    // oscillators begin right behind, at 1 + 28 = 29.
    count
};

/// Destinations shared by all arpeggiators and all trance gates.
enum class ArpGateDest {
    // The last block of the index space: growth here moves no other block, though it still changes
    // numModDests.
    arpGate, arpShift, arpSpeed,
    gateMix, gateContour, gateWidth, gateShift, gateSpeed,
    count
};

/// Destinations of one oscillator slot.
enum class OscDest {
    // Positions 0 to 9 apply to every oscillator type in the menu. For the second oscillator, pwm
    // has the index 29 + 1 * 72 + 9 = 110.
    volume, pan, drive, asymDrive, fold, detune, oneUp, transpose, shift, pwm,
    sync, teeth, rotation,
    unisonDetune, unisonWidth,
    wavetablePosition, wavetableSync, wavetableBend, wavetableFormant, wavetableRemix,
        wavetableMirror,
    stretchFactor,
    // Each operator has the same nine values in the same order, so forUnit(fm1Ratio, 3) is 24 + 3
    // * 9 = 51, fm4Ratio. A value added to one operator alone would send such steps to the wrong
    // destination.
    fm1Level, fm1Feedback, fm1Ratio, fm1Offset, fm1Attack, fm1Decay, fm1Sustain, fm1Release,
        fm1Phase,
    fm2Level, fm2Feedback, fm2Ratio, fm2Offset, fm2Attack, fm2Decay, fm2Sustain, fm2Release,
        fm2Phase,
    fm3Level, fm3Feedback, fm3Ratio, fm3Offset, fm3Attack, fm3Decay, fm3Sustain, fm3Release,
        fm3Phase,
    fm4Level, fm4Feedback, fm4Ratio, fm4Offset, fm4Attack, fm4Decay, fm4Sustain, fm4Release,
        fm4Phase,
    cloudDensity, cloudLength, cloudSpeed, cloudPitchVariation, cloudOctaveChance,
        cloudPanVariation, cloudVolumeVariation, cloudPositionVariation, cloudReverseChance,
        cloudPosition, cloudShape,
    grainPosition,
    retroBits, retroRate,
    count
};

/// Destinations of one layer. Those named after a generator act on all its oscillators.
enum class LayerDest {
    volume, ampAttack, ampHold, ampDecay, ampSustain, ampRelease, ampSpread, ampRandom, ampSpike,
        pan, drive,
    asymDrive, fold, pitch, transpose, detune, probability, pwm, sync,
    // unitStride tells the kinds of unit apart by range, testing from fm1Level downwards, and
    // takes whatever lies below env1Speed for an LFO. The LFOs, envelopes, step modulators,
    // filters and operators must therefore keep this rising order.
    lfo1Speed, lfo1Depth, lfo2Speed, lfo2Depth,
    env1Speed, env1Depth, env2Speed, env2Depth, env3Speed, env3Depth, env4Speed, env4Depth,
    // Three values to a unit, unlike the LFOs and envelopes: forUnit(step1Depth, 1) is 32 + 3 =
    // 35, step2Depth.
    step1Speed, step1Depth, step1Contour, step2Speed, step2Depth, step2Contour,
    // Both filters list the same ten values, so filter1Envelope at 40 leads to filter2Envelope at
    // 50.
    filter1Cutoff, filter1Resonance, filter1Saturation, filter1Envelope, filter1Attack, filter1Hold,
        filter1Decay, filter1Sustain, filter1Release, filter1Random,
    filter2Cutoff, filter2Resonance, filter2Saturation, filter2Envelope, filter2Attack, filter2Hold,
        filter2Decay, filter2Sustain, filter2Release, filter2Random,
    // From here to retroRate there is no second unit to step to. unitStride still answers with the
    // filters' 10, so forUnit must not be used on these values.
    filterMix, legacyCutoff, legacyResonance,
    wavetablePosition, wavetableSync, wavetableBend, wavetableFormant, wavetableRemix,
        wavetableMirror,
    stretchFactor,
    cloudDensity, cloudLength, cloudSpeed, cloudPitchVariation, cloudOctaveChance,
        cloudPanVariation, cloudVolumeVariation, cloudPositionVariation, cloudReverseChance,
        cloudPosition, cloudShape,
    grainPosition,
    retroBits, retroRate,
    // The operators stand last so that a list without FM can simply end at fm1Level, with 81
    // entries instead of 117. isLayerFmDest relies on this too: a value added behind fm4Phase
    // would be treated as FM.
    fm1Level, fm1Feedback, fm1Ratio, fm1Offset, fm1Attack, fm1Decay, fm1Sustain, fm1Release,
        fm1Phase,
    fm2Level, fm2Feedback, fm2Ratio, fm2Offset, fm2Attack, fm2Decay, fm2Sustain, fm2Release,
        fm2Phase,
    fm3Level, fm3Feedback, fm3Ratio, fm3Offset, fm3Attack, fm3Decay, fm3Sustain, fm3Release,
        fm3Phase,
    fm4Level, fm4Feedback, fm4Ratio, fm4Offset, fm4Attack, fm4Decay, fm4Sustain, fm4Release,
        fm4Phase,
    count
};

/// Destinations of one effect group's own units.
enum class GroupDest {
    // The LFOs come first so that a list can leave them out by starting at filterCutoff.
    lfo1Speed, lfo1Depth, lfo2Speed, lfo2Depth,
    filterCutoff, filterResonance,
    delayMix, delayModulation, delayFeedback, delayLowCut, delayHighCut,
    reverbMix, reverbModulation, reverbDecay, reverbLowCut, reverbHighCut, reverbDamping,
        reverbShimmer, reverbShift,
    impulseDry, impulseWet, impulseWidth, impulseLowCut, impulseHighCut, impulseMidBoost,
        impulseHighBoost, impulseInputWidth, impulseGain,
    glitchDry, glitchWet, glitchShift, glitchDepth,
    otterDry, otterWet, otterRatio, otterLowRatio, otterMidRatio, otterHighRatio, otterThreshold,
        otterLowThreshold, otterMidThreshold, otterHighThreshold, otterLowSplit, otterHighSplit,
        otterLowGain, otterMidGain, otterHighGain, otterEnvelope,
    // Four values to a band, with eq1LegacyFrequency as the point where unitStride changes from
    // the LFOs' 2 to 4. forUnit(eq1Gain, 2) is 50 + 2 * 4 = 58, eq3Gain.
    eq1LegacyFrequency, eq1Frequency, eq1Gain, eq1Q,
    eq2LegacyFrequency, eq2Frequency, eq2Gain, eq2Q,
    eq3LegacyFrequency, eq3Frequency, eq3Gain, eq3Q,
    eq4LegacyFrequency, eq4Frequency, eq4Gain, eq4Q,
    duckerDepth, duckerShape, duckerLength,
    vinylMix, vinylAuto, vinylInput, vinylHum, vinylScratch, vinylScratchCut, vinylCrackle,
        vinylCrackleCut, vinylTone, vinylToneHorn, vinylDistortion, vinylVintage, vinylNoise,
        vinylEngine, vinylEngineSpeed, vinylAge, vinylAgeOffset, vinylRumble,
    bbdMix, bbdTime, bbdLowCut, bbdHighCut, bbdFeedback, bbdDrive, bbdAge, bbdWidth,
    vowelMix, vowelFader, vowelOutput, vowelBrightness,
    particleMix, particleDensity, particleTime, particleFeedback, particleWidth, particleLowRange,
        particleHighRange, particleLowCut, particleHighCut, particleNoise, particleMotion,
        particleSpace, particleVariation, particlePreDelay,
    // Also the offset of the first insert slot, 111, since destIndex for a slot builds on
    // destIndex(group, GroupDest::count).
    count
};

/// Destinations of one insert slot, for every type that the slot can hold.
enum class InsertDest {
    // Every slot reserves places for all types, so an index keeps its meaning when the slot's type
    // changes. The values of one type must stay together, because insertMenu shows them as one
    // unbroken range.
    chorusDry, chorusWet, chorusSpeed, chorusDepth, chorusWidth,
    flangerDry, flangerWet, flangerSpeed, flangerDepth, flangerFeedback,
    phaserDry, phaserWet, phaserSpeed, phaserDepth, phaserFeedback,
    ensembleDry, ensembleWet, ensembleSpeed, ensembleDepth, ensembleWidth,
    degraderDry, degraderWet, degraderRate, degraderBits, degraderDistortion, degraderHigh,
    distortionDry, distortionWet, distortionFrequency, distortionDrive, distortionGain,
    analogPhaserDry, analogPhaserWet, analogPhaserFilter, analogPhaserLower, analogPhaserFeedback,
        analogPhaserUpper, analogPhaserLfo,
    stereoWidth, stereoGain,
    ringModDepth, ringModFrequency, ringModPhase, ringModTimbre,
    gateThreshold, gateFloor, gateAttack, gateRelease, gateGain,
    compressorRatio, compressorGain,
    talkboxDry, talkboxWet, talkboxFormant, talkboxSpeed, talkboxOffset,
    overdriveDry, overdriveWet, overdriveInputGain, overdriveDrive, overdriveModulation,
        overdriveOutputGain,
    magneticWow, magneticWowDepth, magneticFlutter, magneticFlutterDepth, magneticDrops,
        magneticDropsDepth, magneticDropsSmooth,
    noiseCrackle, noiseCrackleRate, noiseLevel, noiseDamping,
    razorDry, razorWet, razorHaas, razorSelf, razorDamping,
    wideMonoWidth, wideMonoInputBalance, wideMonoLow, wideMonoHigh,
    fuzzerDry, fuzzerWet, fuzzerLow, fuzzerHigh, fuzzerDistortion, fuzzerFuzz,
    tubeDry, tubeWet, tubeLow, tubeHigh, tubeDrive,
    wahDepth, wahSpeed, wahPedal, wahResonance, wahMix, wahHigh, wahWidth, wahPan, wahMinFrequency,
        wahMaxFrequency, wahSensitivity, wahInput, wahOutput, wahDrive,
    analogCompressorThreshold, analogCompressorRatio, analogCompressorMix, analogCompressorInput,
        analogCompressorOutput,
    analogChorusFeedback, analogChorusMix, analogChorusHighPass, analogChorusLfo,
        analogChorusWetLevel, analogChorusPan, analogChorusWidth,
    analogEnsemble1Depth, analogEnsemble1Lfo, analogEnsemble1Amount, analogEnsemble1Mix,
        analogEnsemble1Width, analogEnsemble1Pan,
    analogEnsemble2Depth, analogEnsemble2Lfo, analogEnsemble2Amount, analogEnsemble2Mix,
        analogEnsemble2Width, analogEnsemble2Pan,
    analogFlangerDepth, analogFlangerMix, analogFlangerFeedback, analogFlangerFilter,
        analogFlangerLfo, analogFlangerWidth, analogFlangerPan,
    // Ends in the width, whereas the analog ensembles and the analog flanger end in the pan.
    // insertMenu has to name the true last value; with the pan there, the width would slip into
    // the rotary section.
    analogPhaser2Feedback, analogPhaser2Mix, analogPhaser2Lower, analogPhaser2Upper,
        analogPhaser2Resonance, analogPhaser2Lfo, analogPhaser2Pan, analogPhaser2Width,
    rotarySpeed, rotaryDrive, rotaryLowHighMix, rotaryMix, rotaryCrossover, rotaryHorn, rotaryBoost,
        rotaryWidth, rotaryModulation, rotaryAttenuation,
    toolGain, toolPan,
    // 158, the distance between the same destination in neighbouring slots. A new value enlarges
    // every slot of every group, and so moves the later slots, the later groups and the
    // arpeggiator and gate block.
    count
};

// clang-format on

} // namespace Kivo
