/// A small JSON document on disk: read whole, queried and changed by JSON pointers, written back
/// whole. Takes no lock; for the message thread and the thread that creates plug-in instances.
#pragma once

#include "base/Result.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Kivo {

using Json = nlohmann::json;

enum class JsonComments { allowed, refused };

/// Parses without throwing; the error is the parser's own text.
Result<Json> parseJson(std::string_view text, JsonComments comments = JsonComments::allowed);
Result<Json> readJsonFile(const juce::File& file, JsonComments comments = JsonComments::allowed);

/// Writes the document safely, indented by four spaces, and creates the folders that lead to it.
Result<> writeJsonFile(const juce::File& file, const Json& document);

/// Keys are JSON pointers such as "/ui/limitAnimations". A getter gives its fallback when the key
/// is malformed, missing or of another type; numbers and booleans count as numbers. A setter
/// creates the objects that lead to its key, does nothing when another value is in the way, and
/// changes only the document in memory.
class JsonFile {
public:
    virtual ~JsonFile() = default;

    /// Binds the document to a file and loads it.
    virtual void setFile(const juce::File& newFile);
    const juce::File& getFile() const { return file; }

    /// A file that is missing, broken or not an object reads as the empty object.
    virtual void load();

    /// False without a file and when writing fails; the old file is then untouched.
    virtual bool save();

    virtual void clear() { json = nullptr; }

    bool getBool(const juce::String& key, bool fallback) const;
    int getInt(const juce::String& key, int fallback) const;
    int8_t getInt8(const juce::String& key, int8_t fallback) const;
    uint8_t getUInt8(const juce::String& key, uint8_t fallback) const;
    int64_t getInt64(const juce::String& key, int64_t fallback) const;
    float getFloat(const juce::String& key, float fallback) const;
    std::string getUtf8(const juce::String& key, std::string_view fallback) const;
    juce::String getString(const juce::String& key, const juce::String& fallback) const;
    Json getJson(const juce::String& key, const Json& fallback) const;

    void setBool(const juce::String& key, bool value) { setJson(key, value); }
    void setInt(const juce::String& key, int value) { setJson(key, value); }
    void setInt8(const juce::String& key, int8_t value) { setJson(key, value); }
    void setInt64(const juce::String& key, int64_t value) { setJson(key, value); }
    void setFloat(const juce::String& key, float value) { setJson(key, value); }
    void setUtf8(const juce::String& key, std::string_view value) { setJson(key, value); }
    void setString(const juce::String& key, const juce::String& value);
    void setJson(const juce::String& key, Json value);

private:
    const Json* find(const juce::String& key) const;

    juce::File file;
    Json json;
};

} // namespace Kivo
