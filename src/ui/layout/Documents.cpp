/*
 * Parses JSON documents and keeps those from resources in a process-wide cache, by file name.
 * getEmbeddedDocument() looks there first and sends a miss through parseDocument(). Callers share
 * ownership, so a document they hold outlives the cache.
 */
#include "ui/layout/Documents.h"

#include "base/product/Resources.h"
#include "ui/layout/JsonErrors.h"

#include <unordered_map>

namespace Kivo {
namespace {

struct DocumentCache final : private juce::DeletedAtShutdown {
    ~DocumentCache() override { clearSingletonInstance(); }

    std::unordered_map<juce::String, JsonDocument> byName;

    JUCE_DECLARE_SINGLETON_INLINE(DocumentCache, false)
};

} // namespace

JsonDocument parseDocument(const juce::String& name, std::string_view text) {
    auto document = parseJson(text);
    if (document)
        return std::make_shared<const Json>(*std::move(document));
    logJsonError(document.error(), name);
    return nullptr;
}

JsonDocument getEmbeddedDocument(const juce::String& fileName) {
    // A failure leaves a null entry here, so the next call tries again.
    auto& document = DocumentCache::getInstance()->byName[fileName];
    if (document == nullptr)
        if (const auto* resource = findResource(utf8View(fileName)))
            document = parseDocument(fileName, resource->text());
    return document;
}

} // namespace Kivo
