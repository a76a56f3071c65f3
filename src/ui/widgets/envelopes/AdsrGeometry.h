/// Where the ADSR picture puts its corners, which corner lies under the mouse, how a drag changes
/// the fields and where the voices stand: the rules of `GUI_ADSRVisualizer` that need no window.
/// Plain functions, for the message thread.
#pragma once

#include "dsp/modulators/DAHDSR.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
#include <vector>

namespace Kivo::adsr {

/// The fields in the order the visualizer binds them; each holds 0..127.
enum Field { attack, hold, decay, sustain, release, start, peak, end, numFields };
/// An absent field is none; sustain is always given.
using Values = std::array<std::optional<int>, numFields>;

enum class Handle { none, start, attackEnd, peak, holdEnd, decayEnd, releaseEnd, end, count };

/// Seconds at a time value of 127: the layer's envelopes run to 15 s, while the FM generator
/// plays an operator's stage of 127 in its own longest stage time.
inline constexpr float layerLongestStage = 15.0f;

/// longest x (v / 127)^3.
float secondsOf(int value, float longest = layerLongestStage);
/// The nearest whole percentage, ties to even.
int percentOf(int level);

inline constexpr float inset = 7.0f;        ///< from the bounds to the curve's area
inline constexpr float minimumTotal = 0.1f; ///< seconds shown when all times are 0
inline constexpr float handleReach = 7.0f;  ///< half the side of a handle's hit box

struct Geometry {
    juce::Rectangle<float> area; ///< X0, Y0, W, H
    float totalSeconds = minimumTotal;
    float longestStage = layerLongestStage; ///< seconds at a time value of 127
    std::array<std::optional<juce::Point<float>>, size_t(Handle::count)> handles;

    float xAt(float seconds) const {
        return area.getX() + area.getWidth() * seconds / totalSeconds;
    }
    float yAt(int level) const { return area.getY() + area.getHeight() * (1.0f - level / 127.0f); }
    std::optional<juce::Point<float>> operator[](Handle h) const { return handles[size_t(h)]; }
};

Geometry layout(juce::Rectangle<int> bounds, const Values& values,
                float longest = layerLongestStage);

/// The first hit box in the order start, decay end, attack end or peak, hold end, release end.
Handle handleAt(const Geometry& geometry, juce::Point<float> point);

/// A falling stage as the engine plays it: 10^-1.5 of the way left after the whole stage, drawn
/// pixel by pixel when wider than 3 px. Adds lines from the path's current point.
void addFallingSegment(juce::Path& path, juce::Point<float> from, juce::Point<float> to);

/// The fields that a drag of the handle writes: the one that follows x, then the one that
/// follows y (each may be none).
struct Moves {
    std::optional<Field> byX, byY;
};
Moves movesOf(Handle handle);

/// The field's value after a drag of `distance` pixels over `span` pixels (a level rises as y
/// falls): truncated towards 0 and kept in 0..127.
int dragged(int atPress, int distance, float span, bool isLevel);

/// What the bubble says while the handle is dragged.
juce::String popupText(Handle handle, const Values& values, float longest = layerLongestStage);

/// Seconds from the start at which a voice in that stage stands.
float elapsedSeconds(const Values& values, DahdsrStage stage, float progress,
                     float longest = layerLongestStage);

struct Mark {
    float position; ///< pixels from the curve's left edge
    float strength;
    bool operator<(const Mark& other) const {
        return position != other.position ? position < other.position : strength < other.strength;
    }
};
/// Sorted; a voice's strength is sqrt(|left| + |right|).
struct VoiceState {
    DahdsrStage stage;
    float progress, left, right;
};
std::vector<Mark> voiceMarks(const Geometry& geometry, const Values& values,
                             const std::vector<VoiceState>& voices);
/// Within a float's rounding of each other, number for number.
bool sameMarks(const std::vector<Mark>& a, const std::vector<Mark>& b);

} // namespace Kivo::adsr
