/// The stored record of one insert slot: plain data, edited on the message thread and read by the
/// audio thread.
#pragma once

#include "model/FixedText.h"
#include "model/effects/InsertSettings.h"
#include "model/effects/InsertTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>

/// Whether a slot is on, and which effect it plays.
struct INSERT_FX_PROP {
    uint8_t enabled = 0;
    Kivo::InsertType type = Kivo::InsertType::chorus; ///< comes from files: see `Kivo::isValid`
};

/// One type's settings as bare bytes, for code that treats all types alike.
using INSERT_FX_TYPE_PRESET = std::span<int8_t, 34>;

/// An insert slot. It keeps the settings of all types, in type order, so that switching the type
/// loses nothing. Stored byte for byte, so the layout is frozen.
struct INSERT_FX_PRESET {
    INSERT_FX_PROP properties;

    Kivo::ChorusSettings chorus;
    Kivo::FlangerSettings flanger;
    Kivo::PhaserSettings phaser;
    Kivo::EnsembleSettings ensemble;
    Kivo::DegraderSettings degrader;
    Kivo::DistortionSettings distortion;
    Kivo::AnalogPhaserSettings analogPhaser;
    Kivo::StereoWidenerSettings stereoWidener;
    Kivo::RingModSettings ringMod;
    Kivo::GateSettings gate;
    Kivo::CompressorSettings compressor;
    Kivo::TalkboxSettings talkbox;
    Kivo::LimiterSettings limiter;
    Kivo::OverdriveSettings overdrive;
    Kivo::NoiseSettings noise;
    Kivo::RazorSettings razor;
    Kivo::MagneticSettings magnetic;
    Kivo::WideMonoSettings wideMono;
    Kivo::FuzzerSettings fuzzer;
    Kivo::TubeSettings tube;
    Kivo::WahWahSettings wahWah;
    Kivo::RotarySettings rotary;
    Kivo::AnalogChorusSettings analogChorus;
    Kivo::AnalogEnsemble1Settings analogEnsemble1;
    Kivo::AnalogEnsemble2Settings analogEnsemble2;
    Kivo::AnalogFlangerSettings analogFlanger;
    Kivo::AnalogPhaser2Settings analogPhaser2;
    Kivo::AnalogCompressorSettings analogCompressor;
    Kivo::ToolSettings tool;
    Kivo::PuncherSettings puncher;
    Kivo::AnalyzerSettings analyzer;

    Kivo::FixedText<32> name{"FX"};

    /// The settings of a valid type.
    INSERT_FX_TYPE_PRESET block(Kivo::InsertType type) {
        const auto first =
            offsetof(INSERT_FX_PRESET, chorus) + size_t(type) * INSERT_FX_TYPE_PRESET::extent;
        return INSERT_FX_TYPE_PRESET(reinterpret_cast<int8_t*>(this) + first,
                                     INSERT_FX_TYPE_PRESET::extent);
    }

    std::span<const int8_t, INSERT_FX_TYPE_PRESET::extent> block(Kivo::InsertType type) const {
        return const_cast<INSERT_FX_PRESET*>(this)->block(type);
    }
};
static_assert(Kivo::isStoredAs<INSERT_FX_PROP>(2));
static_assert(Kivo::isStoredAs<INSERT_FX_PRESET>(1088));
static_assert(offsetof(INSERT_FX_PRESET, chorus) == 2);
static_assert(offsetof(INSERT_FX_PRESET, limiter) == 410);
static_assert(offsetof(INSERT_FX_PRESET, wahWah) == 682);
static_assert(offsetof(INSERT_FX_PRESET, analyzer) == 1022);
static_assert(offsetof(INSERT_FX_PRESET, name) == 1056);
