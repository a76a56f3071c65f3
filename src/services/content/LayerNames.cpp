/*
 * Fills a map from preset name to layer names out of a comma-separated list, and answers a lookup
 * with a copy of the entry.
 */
#include "services/content/LayerNames.h"

#include "base/files/Paths.h"
#include "model/tables/DisplayNames.h"
#include "services/content/ListFiles.h"

using namespace Kivo;

namespace {

/// Unlike juce::String::unquoted(), leaves the apostrophe of a name such as "'80s Pad".
juce::String unquote(const juce::String& field) {
    const bool quoted = field.length() > 1 && field.startsWithChar('"') && field.endsWithChar('"');
    return quoted ? field.substring(1, field.length() - 1) : field;
}

} // namespace

void LayerNames::load() {
    namesByPreset.clear();
    for (const auto& line :
         readListFile(Paths::productDataFolder().getChildFile("layer-names.csv"))) {
        const auto fields = splitFields(line);
        // A usable line has the preset name and then a field for each layer. Shorter lines are
        // skipped, and further fields are ignored.
        if (fields.size() <= numLayers)
            continue;

        // A preset listed twice keeps the names of its later line.
        auto& names = namesByPreset[unquote(fields[0]).toStdString()];
        for (int layer = 0; layer < numLayers; ++layer) {
            // Field 0 is the preset, so layer 0 reads field 1.
            const auto& name = fields[layer + 1];
            names[size_t(layer)] =
                (name.isEmpty() ? getDefaultLayerName(layer) : name).toStdString();
        }
    }
}

std::optional<LayerNames::Names> LayerNames::find(const std::string& presetName) const {
    const auto entry = namesByPreset.find(presetName);
    return entry != namesByPreset.end() ? std::optional(entry->second) : std::nullopt;
}
