/*
 * Builds lookups from a field's address to the destination that modulates it and to its MIDI learn
 * slot. Each factory wraps the engine's lookup functions in a lambda that captures the image or
 * the arpeggiator by reference, so those records must outlive the descriptor and its copies. A
 * row's query goes through the row's own modulation choice first and reaches the lambda only when
 * the row leaves the choice to its record. Learn slots take a separate path through the image and
 * the learn map.
 */
#include "ui/widgets/binding/FieldDescriptor.h"

#include "engine/effects/inserts/InsertBindings.h"
#include "engine/effects/units/UnitBindings.h"
#include "engine/midi/MidiMap.h"
#include "model/preset/Preset.h"
#include "modulation/DestIndex.h"
#include "modulation/FieldDests.h"

namespace Kivo {

FieldDescriptor::FieldDescriptor(OS_PRESET& preset, MIDILEARN_PRESET& map)
    : image(&preset), learnMap(&map) {}

FieldDescriptor::FieldDescriptor(Destinations fieldDestinations, OS_PRESET& preset,
                                 MIDILEARN_PRESET& map)
    : destinations(std::move(fieldDestinations)), image(&preset), learnMap(&map) {}

FieldDescriptor FieldDescriptor::ofLayer(OS_PRESET& image, MIDILEARN_PRESET& learnMap, int layer) {
    return {[&image, layer](const void* field) { return layerDestinationOf(image, layer, field); },
            image, learnMap};
}

FieldDescriptor FieldDescriptor::ofOscillator(OS_PRESET& image, MIDILEARN_PRESET& learnMap,
                                              int slot) {
    return {
        [&image, slot](const void* field) { return oscillatorDestinationOf(image, slot, field); },
        image, learnMap};
}

FieldDescriptor FieldDescriptor::ofEffectGroup(OS_PRESET& image, MIDILEARN_PRESET& learnMap,
                                               int group) {
    return {[&image, group](const void* field) {
                // Units win over inserts, and the group's own table is asked only when neither
                // knows the field.
                const auto& chain = image.fxGroups[size_t(group)].chain;
                for (const int destination : {unitDestinationOf(chain, group, field),
                                              insertDestinationOf(chain, group, field)})
                    if (destination != noDest)
                        return destination;
                return groupDestinationOf(image, group, field);
            },
            image, learnMap};
}

FieldDescriptor FieldDescriptor::ofArpeggiator(ARP_PRESET& arp, OS_PRESET& image,
                                               MIDILEARN_PRESET& learnMap) {
    return {[&arp](const void* field) { return arpeggiatorDestinationOf(arp, field); }, image,
            learnMap};
}

FieldDescriptor FieldDescriptor::ofPreset(OS_PRESET& image, MIDILEARN_PRESET& learnMap) {
    return {[&image](const void* field) { return globalDestinationOf(image, field); }, image,
            learnMap};
}

int FieldDescriptor::destinationOf(const BoundField& field) const {
    // A descriptor made without destinations holds an empty function, and calling one would throw,
    // so it is tested first.
    return destinations && field.isSet() ? destinations(field.address) : noDest;
}

int FieldDescriptor::destinationOf(const BoundRow& row) const {
    return row.modulation.resolve([&] { return destinationOf(row.field); });
}

uint8_t* FieldDescriptor::learnSlotOf(const BoundRow& row) const {
    // Testing `image` covers `learnMap` too: the constructors set both or neither.
    if (row.learn != RowLearn::record || image == nullptr || !row.field.isSet())
        return nullptr;
    return Kivo::learnSlotOf(*image, *learnMap, row.field.address);
}

} // namespace Kivo
