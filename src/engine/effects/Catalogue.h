/// Which class plays each unit of a group and each insert type. Not for the audio thread.
#pragma once

#include "dsp/core/IEffect.h"
#include "model/effects/EffectUnits.h"

#include <memory>

struct FXGroupSetup;

namespace Kivo {

class GroupUnit;
class ImpulseLoader;

/// Null when the catalogue has no row for it; such a unit or insert lets the sound pass.
std::unique_ptr<GroupUnit> createGroupUnit(OSHelpers::FX::FXId id, const FXGroupSetup& setup,
                                           ImpulseLoader& impulses);
std::unique_ptr<IEffect> createInsertEffect(InsertType type);

} // namespace Kivo
