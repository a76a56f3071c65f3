/// One cycle of an LFO as the engine's own module plays it, one tick per pixel column, and the
/// rules of the LFO display that need no window: the flat line, the live dot and the step edit.
/// For the message thread.
#pragma once

#include "model/Modulators.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
#include <vector>

struct FX_GROUP_LFO_PRESET;

namespace Kivo::lfo {

/// What the picture is drawn from, whichever record holds it; levels as stored, 0..127.
struct Settings {
    LfoShape shape = LfoShape::sine;
    bool flat = false; ///< a random shape: only a line at the live value
    bool markerOn = false;
    int startPhase = 0, granularity = 0, smoothing = 127, depth = 127;
    const std::array<int8_t, 16>* steps = nullptr; ///< of the user shape

    bool operator==(const Settings&) const = default;
};

Settings settingsOf(const LFO_PRESET& record);
Settings settingsOf(const USER_LFO_PRESET& record);
Settings settingsOf(const FX_GROUP_LFO_PRESET& record);

inline constexpr float margin = 3.0f;

/// The depth that the picture shows, 0..1.
float amountOf(const Settings& settings, float liveDepthOffset);

/// The y of each column: `innerWidth` columns, none when it is below 1.
std::vector<float> renderColumns(const Settings& settings, int innerWidth, float innerHeight,
                                 float amount);

/// Where the flat shapes draw their line.
float flatLineY(float innerHeight, float amount, float liveValue, bool live);

/// The column that the live dot sits on, or none when there are no columns.
std::optional<int> dotColumn(float livePhase, size_t numColumns);

/// The step and value that a click on the user shape sets, or none outside the inner area.
struct StepEdit {
    int step, value;
};
std::optional<StepEdit> stepAt(juce::Point<float> mouse, juce::Rectangle<float> bounds);

} // namespace Kivo::lfo
