/// Who the product is: its names, version and codes. Constants, for any thread.
#pragma once

#include <cstdint>

namespace Kivo::Product {

inline constexpr char maker[] = "Kivo";
inline constexpr char name[] = "Lumar";
inline constexpr char family[] = "lumar"; ///< names the data folder and is sent to the servers
inline constexpr char id[] = "l5";        ///< this generation of the family

inline constexpr char version[] = "5.1.6";
inline constexpr uint32_t packedVersion = 0x05010600; ///< as packVersion() gives it
inline constexpr uint32_t pluginCode = 0x4C554D52;    ///< "LUMR"

/// Prefixes of the notifications that the plug-in and the companion application exchange.
inline constexpr char bundleId[] = "com.kivo.lumar";
inline constexpr char companionId[] = "com.kivo.cloud";

} // namespace Kivo::Product
