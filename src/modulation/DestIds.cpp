#include "modulation/DestIds.h"

#include "base/Logging.h"
#include "base/codec/Hashes.h"
#include "base/text/Text.h"
#include "model/ModulationSlots.h"
#include "modulation/DestNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Kivo {
namespace {

/// Where an index lies.
struct Location {
    DestOwner owner;
    DestName name;
    int insertNumber = 0; ///< from 1; what replaces "{}" in the name
};

template <class Dest>
DestName nameAt(int position) {
    return destNames<Dest>()[static_cast<size_t>(position)];
}

template <class Dest>
Location locateInBlocks(DestOwner::Kind kind, int offset) {
    return {{kind, offset / destCount<Dest>}, nameAt<Dest>(offset % destCount<Dest>)};
}

Location locateInGroups(int offset) {
    const DestOwner owner{DestOwner::Kind::group, offset / DestBlock::groupSize};
    const int position = offset % DestBlock::groupSize;
    if (position < destCount<GroupDest>)
        return {owner, nameAt<GroupDest>(position)};

    const auto [slot, inSlot] = std::div(position - destCount<GroupDest>, destCount<InsertDest>);
    return {owner, nameAt<InsertDest>(inSlot), slot + 1};
}

Location locate(int index) {
    using namespace DestBlock;
    using enum DestOwner::Kind;

    if (index >= firstArpGate)
        return {{}, nameAt<ArpGateDest>(index - firstArpGate)};
    if (index >= firstGroup)
        return locateInGroups(index - firstGroup);
    if (index >= firstLayer)
        return locateInBlocks<LayerDest>(layer, index - firstLayer);
    if (index >= firstOsc)
        return locateInBlocks<OscDest>(oscillator, index - firstOsc);
    if (index >= firstGlobal)
        return {{}, nameAt<GlobalDest>(index - firstGlobal)};
    return {{}, {noRouteName, noRouteName}};
}

/// The ids of a run of destinations by their hashes, no two of which are equal.
class IdMap {
public:
    IdMap(int firstIndex, int count, std::string (*idOf)(int index)) {
        entries.reserve(static_cast<size_t>(count));
        for (int position = 0; position < count; ++position)
            entries.push_back({crc32IgnoringCase(idOf(firstIndex + position)), position});
        std::ranges::sort(entries, {}, &Entry::hash);
    }

    /// The id's position in the run.
    std::optional<int> find(std::string_view id) const {
        const auto hash = crc32IgnoringCase(id);
        const auto found = std::ranges::lower_bound(entries, hash, {}, &Entry::hash);
        if (found == entries.end() || found->hash != hash)
            return std::nullopt;
        return found->position;
    }

private:
    struct Entry {
        uint32_t hash;
        int position;
    };
    std::vector<Entry> entries;
};

void warnNotFound(const juce::String& where, std::string_view id) {
    Logging::log(where + "mod dest not found: " + decodeText(id), LogLevel::warning);
}

} // namespace

std::string DestOwner::idPrefix() const {
    switch (kind) {
    case Kind::oscillator:
        return fmt::format("osc{}", number + 1);
    case Kind::layer:
        return fmt::format("l{}", number + 1);
    case Kind::group:
        return number == mainFxGroup ? "xM" : fmt::format("x{}", number + 1);
    case Kind::preset:
        break;
    }
    return {};
}

DestOwner ownerOfDest(int index) {
    return locate(index).owner;
}

std::string localDestId(int index) {
    const auto location = locate(index);
    return fmt::format(fmt::runtime(location.name.code), location.insertNumber);
}

std::string localDestText(int index) {
    const auto location = locate(index);
    return fmt::format(fmt::runtime(location.name.text), location.insertNumber);
}

std::optional<std::string> modDestId(int index) {
    if (index != noDest && !isModDest(index))
        return std::nullopt;
    return ownerOfDest(index).idPrefix() + localDestId(index);
}

std::optional<int> lookUpModDest(std::string_view id) {
    static const IdMap map(noDest, numModDests, [](int index) { return *modDestId(index); });
    return map.find(id);
}

int findModDest(std::string_view id) {
    if (const auto index = lookUpModDest(id))
        return *index;
    warnNotFound({}, id);
    return noDest;
}

int findFxGroupModDest(int group, std::string_view id) {
    static const IdMap map(DestBlock::firstGroup, DestBlock::groupSize, localDestId);
    if (const auto position = map.find(id))
        return destIndex(group, GroupDest{}) + *position;
    warnNotFound(fmt::format("fx-group (#{}) ", group), id);
    return -1;
}

} // namespace Kivo

int OSHelpers::Layer::findModDest(std::string_view id, int layer) {
    using namespace Kivo;

    static const IdMap map(DestBlock::firstLayer, destCount<LayerDest>, localDestId);
    if (const auto position = map.find(id))
        return destIndex(layer, LayerDest{}) + *position;
    warnNotFound(fmt::format("layer (#{}) ", layer), id);
    return -1;
}
