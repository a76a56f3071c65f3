/// Reads a user's "skin.json". For the message thread.
#pragma once

#include "base/Result.h"
#include "base/files/JsonFile.h"
#include "ui/layout/ComponentMap.h"
#include "ui/skin/ColourSyntax.h"

#include <string_view>

namespace Kivo {

/// Forgives comments, and a comma at the end of the last line of a list. Gives an object, or the
/// line for the log that says why it cannot.
Result<Json> parseUserSkin(std::string_view text);

/// An entry can refer to those whose names sort before its own.
Palette readPalette(const Json& userSkin);

/// Sets the theme and dial colours of the "colors" section; whatever is not a colour is skipped.
void applyUserColours(const Json& userSkin, const Palette& palette, juce::LookAndFeel& look,
                      const ComponentMap& components);

} // namespace Kivo
