/*
 * Turns the text of a CSS gradient into a juce::ColourGradient. parseGradient tells the kind, lets
 * the linear or radial reader try the first argument as geometry, and hands what is left to
 * readStops. An empty list of stops is the sign of a fault and ends the parse; otherwise
 * completePositions must run before the colours are added, since it gives a start to the stops
 * written without one. loadGradients guards each text by itself, so a faulty one is left out and
 * those after it are still read.
 */
#include "ui/skin/Gradients.h"

#include "ui/layout/JsonErrors.h"
#include "ui/skin/SkinText.h"

#include <algorithm>

namespace Kivo {
namespace {

using namespace SkinText;

/// JUCE sorts each stop in from the front, so a skin with a million would stall the editor.
constexpr int maxStops = 1000;

struct Stop {
    juce::Colour colour;
    std::optional<float> start; ///< left out, it is spaced evenly between its neighbours
    std::optional<float> end;   ///< given, the colour holds from start to here
};

juce::String inBrackets(const juce::String& arguments) {
    return " [" + arguments + "]";
}

/// The first argument as a CSS angle (0 is upwards, 90 to the right); nothing when it is a stop.
std::optional<float> readDirection(const juce::String& first, float fallback) {
    // Clockwise from the top in steps of 45 degrees, the words of each in alphabetical order. The
    // words of the text are sorted likewise, so "to top right" and "to right top" both find index
    // 1, thus 45 degrees. An unknown side gives the fallback.
    constexpr const char* sides[] = {"top",    "right top",   "right", "bottom right",
                                     "bottom", "bottom left", "left",  "left top"};
    if (first.startsWith("to ")) {
        auto words = split(after(first, "to "), " ");
        words.sort(false);
        const auto side = std::ranges::find(sides, words.joinIntoString(" "),
                                            [](auto* name) { return juce::String(name); });
        return side != std::end(sides) ? 45.0f * static_cast<float>(side - sides) : fallback;
    }

    // The unit may be left out: "90deg" and "90" are the same angle. With it, a faulty number such
    // as "-45deg" gives the fallback; without it, the argument is taken for a stop, as "red" is.
    const bool hasUnit = first.endsWith("deg");
    const auto digits = hasUnit ? first.dropLastCharacters(3) : first;
    if (digits.isNotEmpty() && digits.containsOnly("0123456789."))
        return number(digits);
    return hasUnit ? std::optional(fallback) : std::nullopt;
}

/// Both return whether the first argument told the geometry, rather than being a stop.
bool readLinearGeometry(const juce::String& first, juce::ColourGradient& gradient) {
    constexpr float downwards = 180.0f;
    const auto direction = readDirection(first, downwards);
    gradient.isRadial = false;
    // Adds 270 degrees, to count from the right: 90 becomes 0, 180 becomes 90 and 0 becomes 270.
    gradient.point1 = {std::fmod(direction.value_or(downwards) + 270.0f, 360.0f), 0.0f};
    gradient.point2 = {};
    return direction.has_value();
}

bool readRadialGeometry(const juce::String& first, const juce::String& arguments,
                        juce::ColourGradient& gradient) {
    const bool hasShape = first.startsWith("circle");
    const auto rest = hasShape ? after(first, "circle") : first;
    const bool hasCentre = rest.contains(" at ") || rest.startsWith("at ");

    juce::Point centre(0.5f, 0.5f);
    if (hasCentre) {
        const auto words = split(after(rest, "at"), " ");
        // A single word sets X and leaves Y at 0.5. With none, or more than two, the fault is
        // logged and the centre stays in the middle.
        if (words.size() == 1 || words.size() == 2)
            centre = {percentage(words[0]), words.size() == 2 ? percentage(words[1]) : centre.y};
        else
            report("need to provide X and Y positions:" + inBrackets(arguments));
    }

    gradient.isRadial = true;
    gradient.point1 = centre;
    // On each axis the side away from the centre: a centre at (0.25, 0.75) gives (1, 0).
    gradient.point2 = {centre.x > 0.5f ? 0.0f : 1.0f, centre.y > 0.5f ? 0.0f : 1.0f};
    // A faulty centre counts as geometry too, or the caller would read it as a stop.
    return hasShape || hasCentre;
}

/// Empty when any of them is faulty.
std::vector<Stop> readStops(const juce::String& arguments, const Palette* palette) {
    const auto fail = [&](const juce::String& fault) {
        report(fault + inBrackets(arguments));
        return std::vector<Stop>();
    };

    // As quotes, the brackets of "rgb(1, 2, 3)" keep it in one piece.
    const auto parts = split(arguments.replaceCharacters("()", "\"\""), ",", "\"");
    if (parts.size() < 2)
        return fail("gradient too small (at least two colors required): ");
    if (parts.size() > maxStops)
        return fail("gradient too large: ");

    std::vector<Stop> stops;
    for (const auto& part : parts) {
        const auto words = split(part, " ", "\"");
        // Puts back the brackets of the colour, as parseColour needs them.
        const auto text =
            words[0].replaceFirstOccurrenceOf("\"", "(").replaceFirstOccurrenceOf("\"", ")");
        const auto colour = parseColour(text, palette);
        if (!colour)
            return fail("unknown color: " + text);
        if (words.size() > 3)
            return fail("can't parse colors: " + part);

        const auto position = [&](int i) {
            return i < words.size() ? std::optional(clampToUnit(percentage(words[i])))
                                    : std::nullopt;
        };
        stops.push_back({*colour, position(1), position(2)});
    }
    return stops;
}

/// Makes the stops reach from 0 to 1, and gives each a position.
void completePositions(std::vector<Stop>& stops) {
    // An outer stop set inwards is doubled at the edge: "red 20%, blue 60%" becomes red at 0 and
    // 0.2, and blue at 0.6 and 1.
    if (stops.front().start.value_or(0.0f) > 0.0f)
        stops.insert(stops.begin(), {stops.front().colour, {}, {}});
    if (stops.back().start.value_or(1.0f) < 1.0f)
        stops.push_back({stops.back().colour, {}, {}});
    stops.front().start = 0.0f;
    stops.back().start = 1.0f;

    // `last` is the nearest stop before `next` that has a position; those between share the gap
    // evenly. For "red, lime, blue 60%" the step is 0.6 / 2, which puts lime at 0.3. As both ends
    // are set above, no stop is left without a start.
    for (size_t last = 0, next = 1; next < stops.size(); ++next) {
        if (!stops[next].start)
            continue;
        const float from = stops[last].end.value_or(*stops[last].start);
        const float step = (*stops[next].start - from) / static_cast<float>(next - last);
        for (size_t i = last + 1; i < next; ++i)
            stops[i].start = from + step * static_cast<float>(i - last);
        last = next;
    }
}

} // namespace

std::optional<juce::ColourGradient> parseGradient(const juce::String& text,
                                                  const Palette* palette) {
    const auto call = text.toLowerCase();
    const auto kind = before(call, "(").trim();
    if (kind != "linear-gradient" && kind != "radial-gradient")
        return std::nullopt;

    const auto arguments = argumentsOf(call).trim();
    const auto first = before(arguments, ",").trim();
    juce::ColourGradient gradient;
    const bool hasGeometry = kind == "linear-gradient"
                                 ? readLinearGeometry(first, gradient)
                                 : readRadialGeometry(first, arguments, gradient);

    auto stops = readStops(hasGeometry ? after(arguments, ",").trim() : arguments, palette);
    if (stops.empty())
        return std::nullopt;

    completePositions(stops);
    for (const auto& stop : stops) {
        // A stop with an end goes in twice, which keeps its colour flat in between: "red 20% 40%"
        // is plain red from 0.2 to 0.4.
        gradient.addColour(*stop.start, stop.colour);
        if (stop.end)
            gradient.addColour(*stop.end, stop.colour);
    }
    return gradient;
}

std::vector<juce::ColourGradient> loadGradients(const Json& document, const Palette& palette) {
    std::vector<juce::ColourGradient> gradients;
    // Asked first, because operator[] of a const document must not be given a missing key.
    if (!document.contains("gradients"))
        return gradients;

    // The outer guard is for a "gradients" that is no array, the inner one for an entry that is no
    // string.
    loggingJsonErrors([&] {
        for (const auto& text : document["gradients"].get_ref<const Json::array_t&>())
            loggingJsonErrors([&] {
                if (auto gradient = parseGradient(text.get<std::string>(), &palette))
                    gradients.push_back(std::move(*gradient));
            });
    });
    return gradients;
}

} // namespace Kivo
