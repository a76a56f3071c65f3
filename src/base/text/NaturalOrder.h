/// Sorting names as people do, with "Pad 2" before "Pad 10", and writing counts for them to read.
/// Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Kivo {

/// Negative, 0 or positive. Case and white space only break ties, and names that differ in nothing
/// but case are equal. A number with a leading zero compares like the digits of a fraction.
int compareNatural(std::string_view a, std::string_view b);

/// The same, except that only the space character counts as white space.
int compareSampleNames(std::string_view a, std::string_view b);

/// 1234567 with a comma gives "1,234,567".
std::string formatGroupedNumber(int64_t value, char separator);

} // namespace Kivo
