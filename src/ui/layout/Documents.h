/// The embedded layout and skin documents, each parsed once per process. For the message thread.
#pragma once

#include "base/files/JsonFile.h"

#include <memory>
#include <string_view>

namespace Kivo {

using JsonDocument = std::shared_ptr<const Json>;

/// Comments are allowed. A syntax error is logged under the name and gives null.
JsonDocument parseDocument(const juce::String& name, std::string_view text);

/// The same for a resource; null also when there is none of that name.
JsonDocument getEmbeddedDocument(const juce::String& fileName);

} // namespace Kivo
