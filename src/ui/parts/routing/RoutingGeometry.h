/// Where the routing canvas puts its cards and wires, and the arithmetic of its zoom, worked out
/// from the routing alone: plain functions on rectangles and paths, for any thread.
#pragma once

#include "model/Limits.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <bitset>
#include <optional>
#include <vector>

struct OS_PRESET;

namespace Routing {

inline constexpr int numGroupCards = Kivo::numFxGroups - 1; ///< the main card comes apart
inline constexpr int mainGroup = numGroupCards;

inline constexpr int cardWidth = 139;
inline constexpr int cardPitch = 155; ///< the card and the gap to the next one
inline constexpr int margin = 10;     ///< around the content, and above the first row
inline constexpr int rowGap = 32;
inline constexpr int halfCard = 69;

inline constexpr float maxZoom = 2.0f;
inline constexpr float zoomInStep = 1.175f, zoomOutStep = 0.825f;
inline constexpr int fitMargin = 50;

/// What the canvas shows of a sound.
struct RoutingInput {
    std::vector<int> layerOrder; ///< the enabled layers, in display order
    std::array<std::bitset<Kivo::numOscillators>, Kivo::numLayers> plays{};
    std::array<int, Kivo::numLayers> group{}; ///< 0..15, or 16 for the main effects

    static RoutingInput of(const OS_PRESET& image);
};

/// The group that a stored output byte sends a layer to: one outside 0..16 counts as the main
/// effects, as it does in the engine.
int outputGroupOf(int storedByte);

struct CardHeights {
    int oscillator = 134;
    int layer = 134;
    std::array<int, Kivo::numFxGroups> group{}; ///< 16 is the main card
};

enum class CardKind { oscillator, layer, group };

struct CardRef {
    CardKind kind = CardKind::group;
    int index = mainGroup;
    bool operator==(const CardRef&) const = default;
};

enum class WireKind { oscillatorToLayer, layerToGroup, layerToMain, groupToMain };

struct Wire {
    WireKind kind;
    CardRef source, destination;
    juce::Path path;
};

struct CanvasLayout {
    std::array<std::optional<juce::Rectangle<int>>, Kivo::numOscillators> oscillators;
    std::array<std::optional<juce::Rectangle<int>>, Kivo::numLayers> layers;
    std::array<std::optional<juce::Rectangle<int>>, numGroupCards> groups;
    juce::Rectangle<int> main;
    int width = 0, height = 0;
    std::vector<Wire> wires;

    std::optional<juce::Rectangle<int>> boundsOf(CardRef card) const;
};

/// Places every card in its row, centred as the rows ask, routes the wires on separate lanes and
/// moves the rows apart by the room their lanes need.
CanvasLayout layOutCanvas(const RoutingInput& input, const CardHeights& heights);

/// The extra room of the three bands (oscillators to layers, then also layers to groups, then also
/// the band above the main card), each the sum of those before; fills `wires`.
std::array<int, 3> routeWires(const RoutingInput& input, CanvasLayout& layout);

// Zoom.

/// Where the card of a group proposed for a layer goes: in the row of group cards when there is
/// room above the layer, else beside the group card nearest to the layer, else beside the main
/// card. `groups` holds the shown group cards with their indexes, the main card as 16.
juce::Point<int> placeProposedCard(juce::Rectangle<int> layerCard, int height,
                                   const std::vector<std::pair<int, juce::Rectangle<int>>>& groups);

/// A stored zoom that is not a number, or not above 0, counts as 1; one above the maximum as it.
float sanitizeZoom(float stored);
/// The zoom at which the content fits the visible area with a margin, never above 1.
float fitZoom(juce::Point<int> visible, juce::Point<int> content);
/// A user zoom, kept between the fit zoom and the maximum.
float clampZoom(float zoom, float fit);

// Wires.

/// Whether the wire passes within 3 pixels of the point, horizontally or vertically.
bool wireHits(const juce::Path& path, juce::Point<float> point);
/// The first wire of the list that passes there.
const Wire* findWireAt(const std::vector<Wire>& wires, juce::Point<float> point);

/// Whether a click may cut the wire: the last oscillator of the only layer and a layer's wire to
/// the main effects stay.
bool canCutWire(const Wire& wire, const OS_PRESET& image);

/// The index at the end of a drag description such as "layer3" or "osc12", when the text begins
/// with the prefix and the index is in 0..count - 1.
std::optional<int> parseDragIndex(const juce::String& description, const char* prefix, int count);

// The inspector's selection.

enum class SelectionKind { nothing, fxGroup, oscillator, layer };

struct Selection {
    SelectionKind kind = SelectionKind::nothing;
    int index = -1;
};

/// A stored kind and index as a selection; an unknown kind or an index outside its kind's range
/// counts as nothing selected, and a negative group index as the main effects.
Selection validSelection(int storedKind, int storedIndex);

} // namespace Routing
