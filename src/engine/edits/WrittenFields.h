/// The stretches of the preset image that an edit has written, so that the editor can show them
/// again in every control bound to them. Plain values, handed from the edit to its caller.
#pragma once

#include <cstddef>
#include <vector>

namespace Kivo {

struct WrittenField {
    const void* start;
    std::size_t size; ///< in bytes

    template <typename Field>
    static WrittenField of(const Field& field) {
        return {&field, sizeof field};
    }
};

/// In the order in which they were written.
using WrittenFields = std::vector<WrittenField>;

} // namespace Kivo
