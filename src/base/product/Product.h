/// Who the product is: its names, version and codes. Constants, for any thread.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Kivo::Product {

inline constexpr char maker[] = "Kivo";
inline constexpr char name[] = "Lumar";
inline constexpr char family[] = "lumar"; ///< names the data folder and is sent to the servers
inline constexpr char id[] = "l5";        ///< this generation of the family

inline constexpr char version[] = "5.1.6";
inline constexpr uint32_t packedVersion = 0x05010600; ///< as packVersion() gives it
inline constexpr uint32_t pluginCode = 0x4C554D52;    ///< "LUMR"

/// The maker's reverse-domain prefix, from which every bundle identifier of the family is made.
inline constexpr std::string_view bundlePrefix = "com.kivo";

namespace detail {
/// `bundlePrefix`, a dot and the leaf, as a terminated text made at compile time.
template <std::size_t LeafSize>
constexpr auto bundleIdentifier(const char (&leaf)[LeafSize]) {
    std::array<char, bundlePrefix.size() + 1 + LeafSize> text{};
    auto end = std::copy(bundlePrefix.begin(), bundlePrefix.end(), text.begin());
    *end++ = '.';
    std::copy(leaf, leaf + LeafSize, end);
    return text;
}
inline constexpr auto bundleIdText = bundleIdentifier(family);
inline constexpr auto companionIdText = bundleIdentifier("cloud");
} // namespace detail

/// The plug-in's bundle identifier; also the prefix of the notifications that the plug-in and
/// the companion application exchange, with the companion's own.
inline constexpr const char* bundleId = detail::bundleIdText.data();
inline constexpr const char* companionId = detail::companionIdText.data();

} // namespace Kivo::Product
