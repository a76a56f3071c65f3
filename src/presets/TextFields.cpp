/*
 * Walks through the records and puts the closing zero into the text fields listed here. The
 * overload for a whole preset hands its layers and effect groups to the overloads for those, while
 * an effect group can also be done on its own. The fields are named by hand, so a text that is
 * added to a record stays without its zero until it is listed here too.
 */
#include "presets/TextFields.h"

namespace Kivo {
namespace {

// Folds over the comma operator, so texts of different types can share one call.
void terminateAll(auto&... texts) {
    (texts.terminate(), ...);
}

void terminateTexts(LAY_PRESET& layer) {
    terminateAll(layer.properties.name, layer.arp.name);
    for (auto& row : layer.functions)
        terminateAll(row.sourceA, row.sourceB);
    for (auto& row : layer.modSlots)
        terminateAll(row.source, row.destination);
}

} // namespace

void terminateTexts(FX_GROUP_PRESET& group) {
    auto& chain = group.chain;
    terminateAll(group.properties.name, chain.properties.rackName, chain.delay.mode,
                 chain.reverb.model, chain.impulse.name, chain.filter.type, chain.tranceGate.name);
    for (auto& slotId : chain.properties.slotIds)
        slotId.terminate();
    for (auto& insert : chain.inserts)
        insert.name.terminate();
    for (auto& row : group.modSlots)
        terminateAll(row.source, row.destination);
}

void terminateTexts(OS_PRESET& image) {
    auto& properties = image.properties;
    terminateAll(properties.legacyName, properties.author, properties.name, properties.folder,
                 properties.initialName, image.arp.name);
    for (auto& oscillator : image.oscillators)
        oscillator.legacyName.terminate();
    for (auto& name : image.oscillatorNames)
        name.path.terminate();
    for (auto& layer : image.layers)
        terminateTexts(layer);
    for (auto& row : image.modSlots)
        row.destination.terminate();
    for (auto& macro : image.macros)
        macro.name.terminate();
    for (auto& group : image.fxGroups)
        terminateTexts(group);
}

void terminateTexts(InstanceRecords& records) {
    terminateAll(records.ui.skin, records.ui.retroSkin, records.librarian.searchText,
                 records.retroLibrarian.searchText, records.tuning.name);
}

} // namespace Kivo
