/// How a stored control and its modulation become an effect's parameter. Audio thread, or any other
/// under the engine lock.
#pragma once

#include "dsp/core/IEffect.h"
#include "modulation/ModulationTable.h"

#include <cstdint>
#include <optional>
#include <type_traits>

namespace Kivo {

/// Turns the stored number and the modulation into the value that the effect is given.
using Law = float (*)(int stored, float modulation);

namespace laws {

/// 0..127 as 0..1.
constexpr float unipolar(int stored, float modulation) {
    return clamp01(fromMidi(stored) + modulation);
}

/// 0..127 as 0..1, and any other byte in proportion: the unit takes care of its range.
constexpr float proportional(int stored, float) {
    return fromMidi(stored);
}

/// -127..127 as -1..1.
constexpr float bipolar(int stored, float modulation) {
    return limit(fromMidi(stored) + modulation, -1.0f, 1.0f);
}

/// -127..127 as 0..1.
constexpr float centred(int stored, float modulation) {
    return 0.5f * bipolar(stored, modulation) + 0.5f;
}

constexpr float verbatim(int stored, float) {
    return float(stored);
}

constexpr float onOff(int stored, float) {
    return stored != 0 ? 1.0f : 0.0f;
}

} // namespace laws

/// A number in a record, whichever its width.
template <class Record>
class Field {
public:
    constexpr Field(int8_t Record::* member) : control(member) {}
    constexpr Field(uint8_t Record::* member) : toggle(member) {}
    constexpr Field(int16_t Record::* member) : word(member) {}

    int in(const Record& record) const {
        return control ? record.*control : toggle ? record.*toggle : record.*word;
    }

    const void* addressIn(const Record& record) const {
        if (control)
            return &(record.*control);
        return toggle ? static_cast<const void*>(&(record.*toggle)) : &(record.*word);
    }

private:
    int8_t Record::* control = nullptr;
    uint8_t Record::* toggle = nullptr;
    int16_t Record::* word = nullptr;
};

/// One row of an effect's table, keyed by the effect's own parameter enum.
template <class Record, class Dest, class Param>
    requires std::is_enum_v<Param>
struct Binding {
    Param parameter;
    Field<Record> field;
    std::optional<Dest> destination = {};
    Law law = laws::unipolar;
    std::optional<Dest> sharedDestination = {}; ///< a second one, which moves several controls
};

/// The destination that the table names for the field at `address` of `record`; none for a field
/// that the table leaves unmodulated or does not list.
template <class Record, class Dest, class Param, size_t size>
std::optional<Dest> destinationAt(const Binding<Record, Dest, Param> (&bindings)[size],
                                  const Record& record, const void* address) {
    for (const auto& row : bindings)
        if (row.field.addressIn(record) == address)
            return row.destination;
    return std::nullopt;
}

enum class PushScope { everything, modulatedOnly };

template <class Record, class Dest, class Param, size_t size>
void pushBindings(IEffect& effect, const Binding<Record, Dest, Param> (&bindings)[size],
                  const Record& record, DestValues<Dest> values,
                  PushScope scope = PushScope::everything) {
    const auto valueOf = [&](std::optional<Dest> dest) { return dest ? values[*dest] : 0.0f; };
    for (const auto& row : bindings) {
        if (scope == PushScope::modulatedOnly && !row.destination)
            continue;
        const float modulation = valueOf(row.sharedDestination) + valueOf(row.destination);
        effect.setParameter(row.parameter, row.law(row.field.in(record), modulation));
    }
}

} // namespace Kivo
