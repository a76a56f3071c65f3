/// A name's natural order worked out once, so that sorting many names compares bytes only.
#pragma once

#include <string>
#include <string_view>

namespace Kivo::Librarian {

/// Two keys compare in the order `Kivo::compareNatural` gives their names.
struct NaturalKey {
    explicit NaturalKey(std::string_view name);

    /// Negative, 0 or positive, as `Kivo::compareNatural` of the two names.
    int compare(const NaturalKey& other) const;

    std::string order;  ///< the name's characters and numbers, white space left out
    std::string folded; ///< the name in lower case, which breaks ties
};

} // namespace Kivo::Librarian
