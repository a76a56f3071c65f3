/*
 * Turns the values of layout documents into integers. evaluateValue() picks one element of a
 * comma-separated string, and evaluateText() tries the cheap cases, plain digits and a single
 * name, before it takes a compiled Parser from ParserCache. As layouts share these parsers,
 * evaluate() sets the context and refreshes the variables on each call before it runs the
 * equation.
 */
#include "ui/layout/Expressions.h"

#include "base/Logging.h"

#include <muParser.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

namespace Kivo {
namespace {

/// One expression, compiled at its first evaluation and shared by every layout that uses its text.
class Parser {
public:
    // The equation keeps pointers to this object and to its variable slots, so a Parser must stay
    // at one address for life.
    explicit Parser(std::string text) {
        using Bounds = juce::Rectangle<int>;
        try {
            define<&Bounds::getX>("getX");
            define<&Bounds::getY>("getY");
            define<&Bounds::getWidth>("getW");
            define<&Bounds::getHeight>("getH");
            define<&Bounds::getRight>("getR");
            define<&Bounds::getBottom>("getB");
            define<&Bounds::getCentreX>("getCX");
            define<&Bounds::getCentreY>("getCY");
            // Binds as tightly as "*" and "/": 10 + 7 % 4 is 13. The result takes the sign of the
            // dividend, so -7 % 4 is -3.
            equation.DefineOprt("%", remainder, mu::prMUL_DIV);
            // The "." lets a dotted name be read as a single variable.
            equation.DefineNameChars(
                "0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.");
        } catch (const mu::ParserError&) {
            Logging::log("Failed to set up parser", LogLevel::error);
        }

        // Documents write 'path', to spare the escapes that JSON needs for "path".
        std::ranges::replace(text, '\'', '"');
        // This only stores the text. Compiling waits for the first Eval(), because bindVariable()
        // needs a context.
        equation.SetExpr(text);
        equation.SetVarFactory(bindVariable, this);
    }

    double evaluate(const LayoutContext& layout) {
        context = &layout;
        // The compiled equation reads its variables through pointers, so new values must be in the
        // slots before Eval(). On the first call there are no names yet, and bindVariable() fills
        // the slots.
        for (size_t i = 0; i < variableNames.size(); ++i)
            if (const auto value = layout.namedValues.find(variableNames[i]))
                variableValues[i] = *value;

        try {
            return equation.Eval();
        } catch (const mu::ParserError&) {
            // A syntax error, or a name that the layout does not know, makes the whole expression
            // 0.
            return 0.0;
        }
    }

private:
    static constexpr size_t maxVariables = 9;

    static double remainder(double dividend, double divisor) {
        return std::fmod(dividend, divisor);
    }

    template <auto measure>
    void define(const char* name) {
        // The path is looked up at each evaluation in the current context; a component that is not
        // found measures 0.
        const auto function = [](void* parser, const char* path) -> double {
            const auto* component = static_cast<Parser*>(parser)->context->findComponent(path);
            return component != nullptr ? (component->getBounds().*measure)() : 0;
        };
        constexpr bool isConstant = false; // the component moves between evaluations
        equation.DefineFunUserData(name, +function, this, isConstant);
    }

    // Called by muParser while it compiles, for each name it does not know. Name and slot share an
    // index, which evaluate() relies on. A tenth variable is refused.
    static double* bindVariable(const char* name, void* parser) {
        auto& self = *static_cast<Parser*>(parser);
        const auto value = self.context->namedValues.find(name);
        if (!value || self.variableNames.size() == maxVariables)
            throw mu::ParserError(mu::ecUNASSIGNABLE_TOKEN);

        double& slot = self.variableValues[self.variableNames.size()];
        slot = *value;
        self.variableNames.emplace_back(name);
        return &slot;
    }

    const LayoutContext* context = nullptr; ///< of the evaluation under way
    std::vector<std::string> variableNames;
    // A fixed array, since muParser keeps the addresses of the slots; a growing vector would move
    // them.
    std::array<double, maxVariables> variableValues{};
    mu::Parser equation;

    JUCE_DECLARE_NON_COPYABLE(Parser)
};

class ParserCache final : private juce::DeletedAtShutdown {
public:
    ~ParserCache() override { clearSingletonInstance(); }

    Parser& getParser(const std::string& text) {
        // Builds the Parser in place, and map nodes do not move on a rehash, so its address stays
        // valid.
        return parsers.try_emplace(text, text).first->second;
    }

    JUCE_DECLARE_SINGLETON_INLINE(ParserCache, false)

private:
    std::unordered_map<std::string, Parser> parsers;
};

/// Not a number, infinite or too large gives 0.
int toInteger(double value) {
    // NaN fails the comparison and so gives 0 as well. The cast drops the fraction: 2.9 becomes 2
    // and -2.9 becomes -2.
    return std::abs(value) <= std::numeric_limits<int>::max() ? static_cast<int>(value) : 0;
}

int reportFailure() {
    Logging::log("Failed to parse equation", LogLevel::error);
    return 0;
}

} // namespace

// A JSON number is truncated but an expression is rounded: 2.7 gives 2, while the string "2.7"
// gives 3.
int LayoutContext::evaluateValue(const Json& value, int index) const {
    if (value.is_number())
        return toInteger(value.get<double>());
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (!value.is_string())
        return reportFailure();

    const auto elements = splitAtCommas(value.get_ref<const std::string&>());
    // An index past the end takes the last element: "10,20" with index 5 gives 20. A negative
    // index becomes huge in the cast and does the same.
    return evaluateText(elements[std::min(elements.size() - 1, static_cast<size_t>(index))]);
}

int LayoutContext::evaluateText(std::string_view text) const {
    text = trimmed(text);
    // Empty text also passes this test and gives 0.
    if (text.find_first_not_of("0123456789") == text.npos)
        return leadingInteger(text);
    // A lone name needs no parser. One that is not found goes on to muParser, which has constants
    // of its own.
    if (text.find_first_of("+-/*(% ") == text.npos)
        if (const auto value = namedValues.find(text))
            return *value;

    try {
        auto& parser = ParserCache::getInstance()->getParser(std::string(text));
        return toInteger(std::nearbyint(parser.evaluate(*this))); // halves go to the even side
    } catch (const mu::ParserError&) {
        return reportFailure();
    }
}

// Keeps empty elements: "10,,20" gives three. The result has at least one element, which
// evaluateValue() needs for its size() - 1. The views point into the given text.
std::vector<std::string_view> splitAtCommas(std::string_view text) {
    std::vector<std::string_view> elements;
    for (size_t comma; (comma = text.find(',')) != text.npos; text.remove_prefix(comma + 1))
        elements.push_back(text.substr(0, comma));
    elements.push_back(text);
    return elements;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view whiteSpace = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(whiteSpace), text.size()));
    // For text that is all white space, npos + 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(whiteSpace) + 1);
}

// Stops at the first character that is not a digit: "12px" gives 12 and "-4" gives -4. Without
// leading digits, or beyond the range of int, the value stays 0.
int leadingInteger(std::string_view text) {
    text = trimmed(text);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace Kivo
