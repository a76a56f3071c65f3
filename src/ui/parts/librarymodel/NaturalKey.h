/// A name's natural order worked out once, so that sorting many names compares bytes only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kivo::Librarian {

/// Two keys compare in the order `Kivo::compareNatural` gives their names. A key reads its name
/// in place: the name must outlive it.
struct NaturalKey {
    explicit NaturalKey(std::string_view name);

    /// Negative, 0 or positive, as `Kivo::compareNatural` of the two names.
    int compare(const NaturalKey& other) const;

    std::string order; ///< the name's characters and numbers, white space left out
    /// The first 16 bytes of `order`, most significant first: most comparisons end here.
    std::array<uint64_t, 2> head{};
    std::string_view source; ///< the name, whose lower case breaks ties
};

} // namespace Kivo::Librarian
