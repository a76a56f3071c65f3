#include "base/files/JsonFile.h"

#include "base/files/Files.h"
#include "base/text/Text.h"

#include <cmath>
#include <limits>

namespace Kivo {
namespace {

constexpr size_t maxFileSize = 64 * mebibyte;
constexpr int indent = 4;

/// The place for a key's value, made if need be; null when something other than an object is in
/// the way. Nothing is made in that case, because whatever follows a new object is new too.
Json* placeFor(Json& document, const Json::json_pointer& key) {
    if (key.empty())
        return &document;
    auto* parent = placeFor(document, key.parent_pointer());
    if (parent == nullptr || !(parent->is_object() || parent->is_null()))
        return nullptr;
    return &(*parent)[key.back()];
}

bool isNumeric(const Json* value) {
    return value != nullptr && (value->is_number() || value->is_boolean());
}

} // namespace

Result<Json> parseJson(std::string_view text, JsonComments comments) {
    try {
        return Json::parse(text, nullptr, true, comments == JsonComments::allowed);
    } catch (const Json::exception& exception) {
        return Error{decodeText(exception.what())};
    }
}

Result<Json> readJsonFile(const juce::File& file, JsonComments comments) {
    const auto content = readFile(file, maxFileSize);
    if (!content)
        return Error{content.error()};
    return parseJson(asText(*content), comments);
}

Result<> writeJsonFile(const juce::File& file, const Json& document) {
    try {
        const auto text = document.dump(indent);
        if (file != juce::File())
            file.getParentDirectory().createDirectory();
        return writeFileSafely(file, text);
    } catch (const Json::exception& exception) { // a string that is not UTF-8
        return Error{decodeText(exception.what())};
    }
}

void JsonFile::setFile(const juce::File& newFile) {
    file = newFile;
    load();
}

void JsonFile::load() {
    auto document = readJsonFile(file);
    json = document.ok() && document->is_object() ? std::move(*document) : Json::object();
}

bool JsonFile::save() {
    return writeJsonFile(file, json).ok();
}

const Json* JsonFile::find(const juce::String& key) const {
    try {
        const Json::json_pointer pointer(key.toStdString());
        return json.is_object() && json.contains(pointer) ? &json.at(pointer) : nullptr;
    } catch (const Json::exception&) {
        return nullptr;
    }
}

bool JsonFile::getBool(const juce::String& key, bool fallback) const {
    const auto* value = find(key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

int64_t JsonFile::getInt64(const juce::String& key, int64_t fallback) const {
    const auto* value = find(key);
    if (!isNumeric(value))
        return fallback;
    if (value->is_boolean())
        return value->get<bool>();

    constexpr auto limit = static_cast<double>(std::numeric_limits<int64_t>::max());
    const bool fits = value->is_number_integer() || std::abs(value->get<double>()) < limit;
    return fits ? value->get<int64_t>() : fallback;
}

int JsonFile::getInt(const juce::String& key, int fallback) const {
    return static_cast<int>(getInt64(key, fallback));
}

int8_t JsonFile::getInt8(const juce::String& key, int8_t fallback) const {
    return static_cast<int8_t>(getInt64(key, fallback));
}

uint8_t JsonFile::getUInt8(const juce::String& key, uint8_t fallback) const {
    return static_cast<uint8_t>(getInt64(key, fallback));
}

float JsonFile::getFloat(const juce::String& key, float fallback) const {
    const auto* value = find(key);
    return isNumeric(value) && std::isfinite(value->get<float>()) ? value->get<float>() : fallback;
}

std::string JsonFile::getUtf8(const juce::String& key, std::string_view fallback) const {
    const auto* value = find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>()
                                                  : std::string(fallback);
}

juce::String JsonFile::getString(const juce::String& key, const juce::String& fallback) const {
    return decodeText(getUtf8(key, utf8View(fallback)));
}

Json JsonFile::getJson(const juce::String& key, const Json& fallback) const {
    const auto* value = find(key);
    return value != nullptr ? *value : fallback;
}

void JsonFile::setString(const juce::String& key, const juce::String& value) {
    setUtf8(key, utf8View(value));
}

void JsonFile::setJson(const juce::String& key, Json value) {
    try {
        if (auto* place = placeFor(json, Json::json_pointer(key.toStdString())))
            *place = std::move(value);
    } catch (const Json::exception&) {
        // A malformed key names no place.
    }
}

} // namespace Kivo
