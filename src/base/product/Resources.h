/// The files compiled into the plug-in (see resources/README.md). They are constant and live as
/// long as the program; for any thread.
#pragma once

#include "base/codec/Bytes.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kivo {

/// One row of a table that cmake/EmbedResources.cmake writes, so the layout is fixed.
struct Resource {
    const char* fileName; ///< for an asset, its path below the asset folder
    const uint8_t* data;  ///< 16-byte aligned, and followed by a zero that `size` does not count
    size_t size;

    ByteSpan bytes() const { return {data, size}; }
    std::string_view text() const { return asText(bytes()); }
};

/// Layouts, skins, icons, scales, patterns, clips and templates, in the order that menus list them.
std::span<const Resource> getResources();

/// Those of one kind, such as ".scl".
std::vector<Resource> getResourcesWithExtension(std::string_view extension);

/// By exact file name, such as "skin-definitions.json"; null when there is none.
const Resource* findResource(std::string_view fileName);

/// By resource name, such as "skindefinitions_json"; null when there is none.
const Resource* getNamedResource(std::string_view resourceName);

/// A file name as an identifier: spaces and dots become "_", other punctuation goes.
std::string toResourceName(std::string_view fileName);

/// The built-in content of the asset folder: fonts, icons and noise loops.
std::span<const Resource> getEmbeddedAssets();

/// By path below the asset folder, such as "svg/power.svg"; null when there is none.
const Resource* findEmbeddedAsset(std::string_view path);

} // namespace Kivo
