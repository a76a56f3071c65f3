/// Turns the values of a layout document into integers: "12", "headerH", "getR('logo') + 5". For
/// the message thread, because all layouts share the compiled expressions.
#pragma once

#include "base/files/JsonFile.h"
#include "ui/layout/ComponentMap.h"
#include "ui/layout/NamedValues.h"

#include <string_view>
#include <vector>

namespace Kivo {

/// All that an expression can see.
struct LayoutContext {
    explicit LayoutContext(juce::Component& owner) : componentMap(owner) {}

    /// A number, or a text that holds an integer, a name or an expression. From a comma list it
    /// takes the element at `index`, or the last. What cannot be evaluated counts as 0.
    int evaluateValue(const Json& value, int index = 0) const;

    /// One element of such a list.
    int evaluateText(std::string_view text) const;

    juce::Component* findComponent(std::string_view path) const {
        return componentMap.findFrom(currentComponent, path);
    }

    NamedValues namedValues;
    ComponentMap componentMap;
    juce::Component* currentComponent = nullptr; ///< where relative paths start
};

/// Keeps empty elements, and so gives at least one.
std::vector<std::string_view> splitAtCommas(std::string_view text);
std::string_view trimmed(std::string_view text);

/// The integer that a text starts with, or 0.
int leadingInteger(std::string_view text);

} // namespace Kivo
