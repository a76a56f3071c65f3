#include "base/product/Resources.h"

#include <algorithm>

// Defined in the assembler source that cmake/EmbedResources.cmake generates.
extern "C" {
extern const Kivo::Resource lumarResources[], lumarAssets[];
extern const size_t lumarResourcesCount, lumarAssetsCount;
}

namespace Kivo {
namespace {

static_assert(sizeof(Resource) == 3 * sizeof(uint64_t));

template <typename Projection>
const Resource* findIn(std::span<const Resource> table, std::string_view name, Projection nameOf) {
    const auto found = std::ranges::find(table, name, nameOf);
    return found != table.end() ? &*found : nullptr;
}

std::string_view fileNameOf(const Resource& resource) {
    return resource.fileName;
}

bool isIdentifierCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

std::span<const Resource> getResources() {
    return {lumarResources, lumarResourcesCount};
}

std::vector<Resource> getResourcesWithExtension(std::string_view extension) {
    std::vector<Resource> matching;
    for (const auto& resource : getResources())
        if (fileNameOf(resource).ends_with(extension))
            matching.push_back(resource);
    return matching;
}

const Resource* findResource(std::string_view fileName) {
    return findIn(getResources(), fileName, fileNameOf);
}

const Resource* getNamedResource(std::string_view resourceName) {
    return findIn(getResources(), resourceName,
                  [](const Resource& resource) { return toResourceName(resource.fileName); });
}

std::string toResourceName(std::string_view fileName) {
    std::string name;
    for (const char c : fileName) {
        if (c == ' ' || c == '.')
            name += '_';
        else if (isIdentifierCharacter(c))
            name += c;
    }
    return name;
}

std::span<const Resource> getEmbeddedAssets() {
    return {lumarAssets, lumarAssetsCount};
}

const Resource* findEmbeddedAsset(std::string_view path) {
    return findIn(getEmbeddedAssets(), path, fileNameOf);
}

} // namespace Kivo
