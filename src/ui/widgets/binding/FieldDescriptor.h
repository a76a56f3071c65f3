/// What the engine's tables say of the fields of one record: the destination that modulates each
/// field and the controller slot that MIDI learn assigns to it, found by the field's address. A
/// row names neither; whoever adds it asks the descriptor of the record that its field lies in.
/// For the message thread.
///
///     const auto fields = FieldDescriptor::ofLayer(image, learnMap, layer);
///     bindings.registerTarget(dial, fields.destinationOf(row));
#pragma once

#include "ui/widgets/binding/BoundRow.h"

#include <cstdint>
#include <functional>

struct ARP_PRESET;
struct OS_PRESET;
struct MIDILEARN_PRESET;

namespace Kivo {

class FieldDescriptor {
public:
    /// The destination, in the global numbering, that moves a field; 0 for none.
    using Destinations = std::function<int(const void* field)>;

    /// Describes nothing: no row is modulated or learnt.
    FieldDescriptor() = default;
    /// Learn slots alone, for controls that nothing modulates.
    FieldDescriptor(OS_PRESET& image, MIDILEARN_PRESET& learnMap);
    /// Destinations among records of the caller's choosing; the learn slots are those of the host
    /// parameters of `image` in `learnMap`.
    FieldDescriptor(Destinations destinations, OS_PRESET& image, MIDILEARN_PRESET& learnMap);

    /// The records of layer `layer` of `image`.
    static FieldDescriptor ofLayer(OS_PRESET& image, MIDILEARN_PRESET& learnMap, int layer);
    /// The records of oscillator slot `slot` of `image`.
    static FieldDescriptor ofOscillator(OS_PRESET& image, MIDILEARN_PRESET& learnMap, int slot);
    /// The engine's effect group `group` of `image`: its chain's units and inserts and its LFOs.
    static FieldDescriptor ofEffectGroup(OS_PRESET& image, MIDILEARN_PRESET& learnMap, int group);
    /// The record of an arpeggiator of `image`, the preset's or a layer's.
    static FieldDescriptor ofArpeggiator(ARP_PRESET& arp, OS_PRESET& image,
                                         MIDILEARN_PRESET& learnMap);
    /// The preset's own records: the filter and amplifier modifiers and the preset's LFOs.
    static FieldDescriptor ofPreset(OS_PRESET& image, MIDILEARN_PRESET& learnMap);

    /// The destination that the record's descriptor names for the field; 0 for none.
    int destinationOf(const BoundField& field) const;
    /// The destination that modulates the row's control, as the row asks for it; 0 for none.
    int destinationOf(const BoundRow& row) const;
    /// The controller byte of the learn map that MIDI learn assigns to the row's control: that of
    /// the host parameter that holds its field, unless the row takes none; null for none.
    uint8_t* learnSlotOf(const BoundRow& row) const;

private:
    Destinations destinations;
    OS_PRESET* image = nullptr;
    MIDILEARN_PRESET* learnMap = nullptr;
};

} // namespace Kivo
