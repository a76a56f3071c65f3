/// Which stored field of the preset, an oscillator slot or a layer each of their destinations
/// moves: the descriptor by which a section finds the destination of a control from the field that
/// the control shows. The tables never change; any thread.
#pragma once

struct ARP_PRESET;
struct OS_PRESET;

namespace Kivo {

/// The destination, in the global numbering, that moves the field at `field`, a byte of the records
/// of oscillator slot `slot` in `image` (its own, its FM operators', its cloud's, grain's and
/// retro's); `noDest` for any other byte and for a field that only routes move.
int oscillatorDestinationOf(const OS_PRESET& image, int slot, const void* field);

/// The same for the record of layer `layer`: its amplifier, filters, LFOs, envelopes and step
/// modulators and the note probability.
int layerDestinationOf(const OS_PRESET& image, int layer, const void* field);

/// The same for the records of effect group `group` that are not its chain's: its two LFOs.
int groupDestinationOf(const OS_PRESET& image, int group, const void* field);

/// The same for the record of an arpeggiator, the preset's or a layer's: all share their
/// destinations.
int arpeggiatorDestinationOf(const ARP_PRESET& arp, const void* field);

/// The same for the preset's own records: the filter and amplifier modifiers and the preset's LFOs.
int globalDestinationOf(const OS_PRESET& image, const void* field);

} // namespace Kivo
