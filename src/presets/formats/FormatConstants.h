/// The keys and scrambler constants of the preset formats. They are no secrets, but every saved
/// sound depends on them: never change one.
#pragma once

#include <cstdint>
#include <string_view>

namespace Kivo::formatKey {

inline constexpr std::string_view version5 = "Lumar format 5.0";
inline constexpr std::string_view version4_5 = "Lumar format 4.5";
inline constexpr std::string_view version4 = "Lumar format 4.0";
inline constexpr std::string_view version3_5 = "Lumar format 3.5";
inline constexpr std::string_view version3 = "Lumar format 3.0";

} // namespace Kivo::formatKey

namespace Kivo::scrambler {

inline constexpr uint32_t nameMask = 0x5AC3'96E1;

// A generator is derived from a text by adding its characters to three start values.
inline constexpr uint32_t incrementStart = 0x6A09'E667;
inline constexpr uint32_t keyStart = 0xBB67'AE85;
inline constexpr uint32_t wordKeyStart = 0xA54F'F53B; ///< of the word streams of arpeggiator files
inline constexpr uint32_t multiplierStart = 0x3C6E'F372;
inline constexpr uint32_t incrementBits = (1u << 22) - 1;
inline constexpr uint32_t multiplierBits = (1u << 18) - 1;

// These stand in when the text is empty.
inline constexpr uint32_t defaultIncrement = 1'013'904'223;
inline constexpr uint32_t defaultMultiplier = 1'664'525;

inline constexpr uint32_t oddWordPattern = 0xA54F'F53A;
inline constexpr uint32_t headerPattern = 0x510E'527F;

} // namespace Kivo::scrambler
