/// Which picture each insert type shows, made with the slot's effect and the level of its place
/// in the chain, and what the panel's tick does with it; and the level pair of a group's unit.
/// For the message thread.
#pragma once

#include "dsp/core/taps/MotionTaps.h"
#include "model/effects/EffectUnits.h"
#include "model/effects/InsertTypes.h"

#include <functional>
#include <memory>

struct FXUnitTaps;
struct FX_CHAIN_PRESET;

namespace Kivo {

class GUI_FX_Visualization;
class GroupMeters;
class IEffect;
struct LevelPair;

struct InsertPicture {
    std::unique_ptr<GUI_FX_Visualization> picture;
    /// Runs on every display tick while the slot is on and shows this type.
    std::function<void()> tick;
};

/// None for the types that show something else (the dynamics' traces, the analyzer) or nothing.
/// `motion` holds the live positions of a type whose picture follows its core (`motionTapsOf`).
InsertPicture makeInsertPicture(InsertType type, IEffect* effect, LevelPair* levels,
                                FXUnitTaps* taps, MotionTaps motion = {});

/// The input level of the unit's place in its group's chain; null while it has none.
LevelPair* levelsOfUnit(GroupMeters& meters, const FX_CHAIN_PRESET& chain,
                        OSHelpers::FX::FXId unit);

} // namespace Kivo
