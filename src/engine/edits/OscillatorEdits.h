/// The edits of an oscillator slot that the editor makes: its mute and solo switches, which layers
/// play it, and its type. Each writes the image, brings the engine in line and returns what it
/// wrote, so that the editor can show it. Message thread.
#pragma once

#include "engine/edits/WrittenFields.h"

class OS;

namespace OSHelpers::OSC {

/// These write single bytes while the sound plays on.
Kivo::WrittenFields setMuted(OS& engine, int slot, bool muted);
Kivo::WrittenFields setSoloed(OS& engine, int slot, bool soloed);
/// Leaves only this slot muted (soloed), or, for false, none.
Kivo::WrittenFields setMutedExclusive(OS& engine, int slot, bool muted);
Kivo::WrittenFields setSoloedExclusive(OS& engine, int slot, bool soloed);

/// Puts the slot into the layer or takes it out. The first layer to take a free slot gets a fresh
/// saw; the last to give it up leaves it at its defaults and releases its generators. Under the
/// engine lock, so the output fades meanwhile; held keys sound again afterwards.
Kivo::WrittenFields setOscillatorMembership(OS& engine, int layer, int slot, bool member);

/// Switches the slot to a type 0..7 with a source that suits it; see `Kivo::switchType`. Type,
/// settings and source change in one locked step, and the source is then loaded.
Kivo::WrittenFields setOscillatorType(OS& engine, int slot, int type);

/// The steps of a membership change, for edits that hold the engine lock and make several: the
/// change alone, and the refresh that must follow them once.
void changeMembership(OS& engine, int layer, int slot, bool member, Kivo::WrittenFields& written);
void takeUpMembership(OS& engine);

/// Pastes the process's copied oscillator into the slot, then reads its sample when the slot now
/// needs another, once the paste has let go of the engine. Nothing happens while none was copied.
void pasteOscillator(OS& engine, int slot);

/// Builds the slot's generators afresh for the type and source that the image holds.
void clearOscillator(OS& engine, int slot);

/// Builds the slot's generators afresh for the settings that they take only when they are made,
/// such as the time stretcher's mode and block value, keeping the sample that they play. Under the
/// engine lock; held keys sound again afterwards.
void rebuildGenerators(OS& engine, int slot);

} // namespace OSHelpers::OSC
