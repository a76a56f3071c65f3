/*
 * Turns a sound's routing into card rectangles and wire paths, and holds the arithmetic for
 * zooming, hit tests, drag texts and stored selections. RoutingInput::of reduces the preset to
 * what the canvas needs, and layOutCanvas places the rows from top to bottom on that alone. It
 * runs routeWires twice: first to learn how much room the lanes take, then, with the rows moved
 * apart, for the final paths. Nothing is kept between calls; the functions after the layout work
 * on their arguments and can be called in any order.
 */
#include "ui/parts/routing/RoutingGeometry.h"

#include "model/preset/Queries.h"

#include <algorithm>
#include <cmath>

namespace Routing {

namespace {

using Rect = juce::Rectangle<int>;

/// Where a card centred on the cards between `left` and `right` starts.
int centredStart(int left, int right) {
    // Cards at 10..149 and 165..304 give 10 + 147 - 69 = 88. A lone card at 10..149 gives 10 + 69
    // - 69 = 10, so a card over a single other one lines up with it exactly.
    return left + (right - left) / 2 - halfCard;
}

/// The same over a set of rectangles; none when the set is empty.
template <typename Range>
std::optional<int> centredOver(const Range& rects) {
    std::optional<int> left, right;
    for (const auto& rect : rects) {
        left = std::min(left.value_or(rect.getX()), rect.getX());
        right = std::max(right.value_or(rect.getRight()), rect.getRight());
    }
    if (!left)
        return std::nullopt;
    return centredStart(*left, *right);
}

// The first lane lies 16 below the band's top, the middle of the 32 pixel row gap; each further
// lane is 10 lower.
constexpr int firstLaneDrop = 16, laneStep = 10, cornerRadius = 15;
constexpr float fanWidth = cardWidth - 5, maxFanSpacing = 10.0f;

// A wire still to be drawn. The band top is the bottom edge of the row of cards above its
// horizontal run, and index and count give its place among the wires that share its card at either
// end. The routed flag keeps the second pass of routeWires from drawing a wire of the first again.
struct WireRoute {
    WireKind kind;
    CardRef source, destination;
    int bandTop = 0;
    bool routed = false;
    int sourceIndex = 0, sourceCount = 1;
    int destinationIndex = 0, destinationCount = 1;
};

// Spreads the wires that share a card evenly about its centre. Three wires get -10, 0 and 10. From
// 14 wires on the spacing drops below 10 (134 / 14 is about 9.6), which keeps the outermost ends
// within the card's width.
float fanOffset(int index, int count) {
    if (count < 2)
        return 0.0f;
    const float spacing = std::min(fanWidth / float(count), maxFanSpacing);
    return (float(index) - float(count - 1) * 0.5f) * spacing;
}

// Rectangles that merely share an edge don't count, so two runs that meet end to end may lie in
// one lane.
bool overlapsStrictly(const juce::Rectangle<float>& a, const juce::Rectangle<float>& b) {
    return std::min(a.getRight(), b.getRight()) > std::max(a.getX(), b.getX()) &&
           std::min(a.getBottom(), b.getBottom()) > std::max(a.getY(), b.getY());
}

// Remembers the horizontal run of each wire it has drawn and keeps later ones off it. The order of
// the calls therefore decides who gets the upper lanes. It appends to the layout's own wire list
// while reading the card bounds from the same layout, so the cards must not move during its life.
class WireRouter {
public:
    WireRouter(const CanvasLayout& layout, std::vector<Wire>& wires)
        : layout(layout), wires(wires) {}

    // Draws one wire and returns how far below the first lane it had to go. If the lanes at 16 and
    // 26 under the band's top are taken, it runs at 36 and returns 20. When either card isn't
    // shown it adds no wire and returns 0.
    int route(const WireRoute& record) {
        const auto source = layout.boundsOf(record.source);
        const auto destination = layout.boundsOf(record.destination);
        if (!source || !destination)
            return 0;
        const float startX = float(source->getX()) + float(source->getWidth()) * 0.5f +
                             fanOffset(record.sourceIndex, record.sourceCount);
        const float startY = float(source->getBottom());
        const float endX = float(destination->getX()) + float(destination->getWidth()) * 0.5f +
                           fanOffset(record.destinationIndex, record.destinationCount);
        const float endY = float(destination->getY());

        float y = float(record.bandTop + firstLaneDrop);
        int offset = 0;
        const auto runAt = [&](float laneY) {
            return juce::Rectangle<float>(std::min(startX, endX), laneY, std::abs(endX - startX),
                                          1.0f);
        };
        // A wire that goes straight down has no horizontal run and takes the first lane. The strip
        // it leaves behind has no width, and the isEmpty test below keeps it from blocking others.
        if (!obstacles.empty() && endX != startX) {
            const auto blocked = [&](float laneY) {
                const auto run = runAt(laneY);
                return std::any_of(obstacles.begin(), obstacles.end(), [&](const auto& strip) {
                    return !strip.isEmpty() && overlapsStrictly(strip, run);
                });
            };
            while (blocked(y)) {
                y += laneStep;
                offset += laneStep;
            }
        }
        juce::Path path;
        path.startNewSubPath(startX, startY);
        path.lineTo(startX, y);
        path.lineTo(endX, y);
        path.lineTo(endX, endY);
        obstacles.push_back(runAt(y));
        wires.push_back({record.kind, record.source, record.destination,
                         path.createPathWithRoundedCorners(float(cornerRadius))});
        return offset;
    }

private:
    const CanvasLayout& layout;
    std::vector<Wire>& wires;
    std::vector<juce::Rectangle<float>> obstacles;
};

// A card that isn't shown counts as 0; the result serves only to order the wires by length.
int centreX(const std::optional<Rect>& rect) {
    return rect ? rect->getX() + rect->getWidth() / 2 : 0;
}

// Gives 0 for a row without cards, so that a later maximum with another row ignores it.
int maxBottom(const auto& cards) {
    int bottom = 0;
    for (const auto& card : cards)
        if (card)
            bottom = std::max(bottom, card->getBottom());
    return bottom;
}

} // namespace

int outputGroupOf(int storedByte) {
    return storedByte >= 0 && storedByte <= mainGroup ? storedByte : mainGroup;
}

// Fills the plays and group entries of disabled layers as well. Code that reads them has to go
// through layerOrder, as the layout does, or it would show layers that are off.
RoutingInput RoutingInput::of(const OS_PRESET& image) {
    RoutingInput input;
    input.layerOrder = OSHelpers::Layer::getLayerList(image);
    for (int layer = 0; layer < Kivo::numLayers; ++layer) {
        const auto& record = image.layers[size_t(layer)];
        for (int slot = 0; slot < Kivo::numOscillators; ++slot)
            input.plays[size_t(layer)][size_t(slot)] = record.sources.plays[size_t(slot)] != 0;
        input.group[size_t(layer)] = outputGroupOf(record.properties.fxGroup);
    }
    return input;
}

// The main card is a plain rectangle and so is present at any time; the others are empty until
// placed. An index outside its array makes at() throw.
std::optional<juce::Rectangle<int>> CanvasLayout::boundsOf(CardRef card) const {
    switch (card.kind) {
    case CardKind::oscillator:
        return oscillators.at(size_t(card.index));
    case CardKind::layer:
        return layers.at(size_t(card.index));
    case CardKind::group:
        return card.index == mainGroup ? std::optional(main) : groups.at(size_t(card.index));
    }
    return std::nullopt;
}

// Lists the wires, numbers them at their cards and then routes them in two passes: first those of
// oscillators that play several layers, then the rest by destination. The cards must have been
// placed before. The wire list is cleared first, so a repeated call replaces the paths, and
// pointers to the old wires become invalid.
std::array<int, 3> routeWires(const RoutingInput& input, CanvasLayout& layout) {
    layout.wires.clear();
    const int oscillatorBand = maxBottom(layout.oscillators);
    const int layerBand = maxBottom(layout.layers);
    const int groupBand = maxBottom(layout.groups);
    // A layer's wire to the main card turns below the group cards too, not just below the layers.
    // Without groups their bottom is 0 and the layers' bottom is taken.
    const int mainBand = std::max(layerBand, groupBand);

    std::vector<WireRoute> records;
    for (const int layer : input.layerOrder)
        for (int slot = 0; slot < Kivo::numOscillators; ++slot)
            if (input.plays[size_t(layer)][size_t(slot)])
                records.push_back({WireKind::oscillatorToLayer,
                                   {CardKind::oscillator, slot},
                                   {CardKind::layer, layer},
                                   oscillatorBand});
    // Gives each used group one wire to the main card however many layers feed it: two layers on
    // group 3 make two wires into it and one out of it.
    std::bitset<numGroupCards> toMain;
    for (const int layer : input.layerOrder) {
        const int group = input.group[size_t(layer)];
        if (group == mainGroup) {
            // The empty braces are a default CardRef, which means the main card.
            records.push_back({WireKind::layerToMain, {CardKind::layer, layer}, {}, mainBand});
            continue;
        }
        records.push_back({WireKind::layerToGroup,
                           {CardKind::layer, layer},
                           {CardKind::group, group},
                           layerBand});
        if (!toMain[size_t(group)]) {
            toMain.set(size_t(group));
            records.push_back({WireKind::groupToMain, {CardKind::group, group}, {}, mainBand});
        }
    }

    // A wire's index is the number of earlier records with the same card at that end, so the wires
    // leave a card in record order. The counts restart at 0 because the inner loop meets the
    // record itself too. The address comparison stands for "earlier in the vector".
    for (auto& record : records) {
        record.sourceCount = record.destinationCount = 0;
        for (const auto& other : records) {
            if (other.source == record.source) {
                if (&other < &record)
                    ++record.sourceIndex;
                ++record.sourceCount;
            }
            if (other.destination == record.destination) {
                if (&other < &record)
                    ++record.destinationIndex;
                ++record.destinationCount;
            }
        }
    }

    const auto distance = [&](const WireRoute& record) {
        return std::abs(centreX(layout.boundsOf(record.source)) -
                        centreX(layout.boundsOf(record.destination)));
    };
    // From here on the passes hold pointers into the records, so the vector must not grow any
    // more.
    WireRouter router(layout, layout.wires);
    int oscillatorRoom = 0, groupRoom = 0, mainRoom = 0;

    // Wires that fan out from one oscillator go first, while the upper lanes are free.
    for (int slot = 0; slot < Kivo::numOscillators; ++slot) {
        std::vector<WireRoute*> shared;
        for (auto& record : records)
            if (record.source == CardRef{CardKind::oscillator, slot})
                shared.push_back(&record);
        if (shared.size() < 2)
            continue;
        // The longest wire goes first and takes the highest free lane. Equal distances fall back
        // to the address, thus to record order, which keeps the result the same for the same
        // routing.
        std::sort(shared.begin(), shared.end(), [&](auto* a, auto* b) {
            return std::pair(-distance(*a), a) < std::pair(-distance(*b), b);
        });
        for (auto* record : shared) {
            oscillatorRoom = std::max(oscillatorRoom, router.route(*record));
            record->routed = true;
        }
    }

    // The destinations in the order of their bands: layers, groups 0..15, and the main card last
    // as 16.
    std::vector<CardRef> destinations;
    for (int layer = 0; layer < Kivo::numLayers; ++layer)
        destinations.push_back({CardKind::layer, layer});
    for (int group = 0; group <= mainGroup; ++group)
        destinations.push_back({CardKind::group, group});
    for (const auto& destination : destinations) {
        std::vector<WireRoute*> entering;
        for (auto& record : records)
            if (record.destination == destination && !record.routed)
                entering.push_back(&record);
        // Here the shortest wire goes first, the reverse of the fan-out pass, so longer ones pass
        // beneath it when their runs overlap.
        std::sort(entering.begin(), entering.end(), [&](auto* a, auto* b) {
            return std::pair(distance(*a), a) < std::pair(distance(*b), b);
        });
        for (auto* record : entering) {
            const int offset = router.route(*record);
            record->routed = true;
            if (destination.kind == CardKind::layer)
                oscillatorRoom = std::max(oscillatorRoom, offset);
            else if (destination.index == mainGroup)
                mainRoom = std::max(mainRoom, offset);
            else
                groupRoom = std::max(groupRoom, offset);
        }
    }
    // The sums are cumulative because a row that moves pushes all rows below it. Rooms of 10, 20
    // and 0 give 10, 30 and 30.
    return {oscillatorRoom, oscillatorRoom + groupRoom, oscillatorRoom + groupRoom + mainRoom};
}

// Places the rows downwards, each from the bottom of the one before, with a running x that only
// moves right within a row. Centring may push a card right of that x but not left of it, so
// neighbours can't overlap.
CanvasLayout layOutCanvas(const RoutingInput& input, const CardHeights& heights) {
    CanvasLayout layout;
    const auto& order = input.layerOrder;
    std::array<std::vector<int>, Kivo::numOscillators> layersOf;
    for (const int layer : order)
        for (int slot = 0; slot < Kivo::numOscillators; ++slot)
            if (input.plays[size_t(layer)][size_t(slot)])
                layersOf[size_t(slot)].push_back(layer);
    const int numShownLayers = int(order.size());
    const int numShownOscillators = int(
        std::count_if(layersOf.begin(), layersOf.end(), [](auto& set) { return !set.empty(); }));

    const auto raiseWidth = [&](const Rect& card) {
        layout.width = std::max(layout.width, card.getRight());
    };

    // Oscillators, in the order of the first layer that plays each.
    std::vector<int> placed;
    // Without a shown oscillator the bottom stays 0 and the layer row starts at 32.
    int x = margin, bottom = 0;
    for (const int layer : order)
        for (int slot = 0; slot < Kivo::numOscillators; ++slot) {
            auto& card = layout.oscillators[size_t(slot)];
            if (!input.plays[size_t(layer)][size_t(slot)] || card)
                continue;
            placed.push_back(slot);
            card = Rect(x, margin, cardWidth, heights.oscillator);
            x += cardPitch;
            bottom = std::max(bottom, card->getBottom());
            raiseWidth(*card);
        }

    // Layers, each centred under its oscillators while there are fewer layers than oscillators.
    const int layerTop = bottom + rowGap;
    x = margin;
    for (const int layer : order) {
        if (numShownLayers < numShownOscillators) {
            std::vector<Rect> own;
            for (int slot = 0; slot < Kivo::numOscillators; ++slot)
                if (input.plays[size_t(layer)][size_t(slot)])
                    own.push_back(*layout.oscillators[size_t(slot)]);
            // A layer that plays the oscillators at 10 and 165 starts at 88, and the next one at
            // 243 or further right. A layer without oscillators keeps the running x.
            x = std::max(x, centredOver(own).value_or(x));
        }
        auto& card = layout.layers[size_t(layer)];
        card = Rect(x, layerTop, cardWidth, heights.layer);
        x += cardPitch;
        bottom = std::max(bottom, card->getBottom());
        raiseWidth(*card);
    }

    // Or the oscillators centred over their layers, while there are more layers.
    if (numShownLayers > numShownOscillators) {
        // Only layers from the display order are in these lists, and all of them have been placed
        // above, so the optionals hold a value. With equal numbers of layers and oscillators
        // neither row is centred and both keep the plain pitch from the margin.
        x = margin;
        for (const int slot : placed) {
            std::vector<Rect> players;
            for (const int layer : layersOf[size_t(slot)])
                players.push_back(*layout.layers[size_t(layer)]);
            x = std::max(x, centredOver(players).value_or(x));
            auto& card = *layout.oscillators[size_t(slot)];
            card.setX(x);
            raiseWidth(card);
            x += cardPitch;
        }
    }

    // Groups, each centred under the layers that feed it.
    const int groupTop = bottom + rowGap;
    x = margin;
    // The groups come in the order of the first layer that feeds each; a group that already has a
    // card is skipped.
    for (const int layer : order) {
        const int group = input.group[size_t(layer)];
        if (group == mainGroup || layout.groups[size_t(group)])
            continue;
        std::vector<Rect> feeders;
        for (const int other : order)
            if (input.group[size_t(other)] == group)
                feeders.push_back(*layout.layers[size_t(other)]);
        x = std::max(x, centredOver(feeders).value_or(x));
        auto& card = layout.groups[size_t(group)];
        card = Rect(x, groupTop, cardWidth, heights.group[size_t(group)]);
        x += cardPitch;
        bottom = std::max(bottom, card->getBottom());
        raiseWidth(*card);
    }

    // The main effects, centred under all layers and groups.
    std::vector<Rect> above;
    for (const auto& card : layout.layers)
        if (card)
            above.push_back(*card);
    for (const auto& card : layout.groups)
        if (card)
            above.push_back(*card);
    // With neither layers nor groups the main card starts at the left margin.
    layout.main = Rect(centredOver(above).value_or(margin), bottom + rowGap, cardWidth,
                       heights.group[size_t(mainGroup)]);
    raiseWidth(layout.main);

    // Each band grows by the lanes that its wires need.
    const auto room = routeWires(input, layout);
    // The oscillators stay where they are; the rows below move by the sums so far.
    for (auto& card : layout.layers)
        if (card)
            card->translate(0, room[0]);
    for (auto& card : layout.groups)
        if (card)
            card->translate(0, room[1]);
    layout.main.translate(0, room[2]);
    layout.height = layout.main.getBottom() + margin;
    layout.width += margin;
    // The paths of the first pass still end at the old card positions, and their lower lanes may
    // lie beneath the tops of the next row, so they are drawn anew.
    routeWires(input, layout);
    return layout;
}

juce::Point<int> placeProposedCard(juce::Rectangle<int> layerCard, int height,
                                   const std::vector<std::pair<int, Rect>>& groups) {
    const auto overlapsAny = [&](const Rect& candidate) {
        return std::any_of(groups.begin(), groups.end(),
                           [&](const auto& group) { return group.second.intersects(candidate); });
    };
    // The row's height is the top of the highest card in the list. If the main card is the only
    // one, the proposed card is tried level with it.
    if (!groups.empty()) {
        int top = groups.front().second.getY();
        for (const auto& group : groups)
            top = std::min(top, group.second.getY());
        if (const Rect above(layerCard.getX(), top, cardWidth, height); !overlapsAny(above))
            return above.getPosition();
    }
    const int layerCentre = layerCard.getX() + layerCard.getWidth() / 2;
    std::optional<Rect> best;
    for (const auto& [index, card] : groups) {
        if (index == mainGroup)
            continue;
        // Right side first, then left, each with the usual gap of 16: beside a card at 165..304
        // the candidates start at 320 and at 10.
        for (const int x : {card.getRight() + cardPitch - cardWidth, card.getX() - cardPitch}) {
            const Rect candidate(x, card.getY(), card.getWidth(), card.getHeight());
            if (overlapsAny(candidate))
                continue;
            // The comparison is strict, so of two places equally far from the layer the one found
            // first stays.
            if (!best || std::abs(layerCentre - (x + halfCard)) <
                             std::abs(layerCentre - (best->getX() + halfCard)))
                best = candidate;
        }
    }
    if (best)
        return best->getPosition();
    // The last resort goes to the side of the main card on which the layer lies, with no test for
    // overlap. An empty list gives 0, 0.
    for (const auto& [index, card] : groups)
        if (index == mainGroup)
            return {layerCard.getX() < card.getX() ? card.getX() - cardPitch
                                                   : card.getRight() + cardPitch - cardWidth,
                    card.getY()};
    return {};
}

float sanitizeZoom(float stored) {
    if (!std::isfinite(stored) || stored <= 0.0f)
        return 1.0f;
    return std::min(stored, maxZoom);
}

float fitZoom(juce::Point<int> visible, juce::Point<int> content) {
    if (content.x <= 0 || content.y <= 0)
        return 1.0f;
    // A visible area of 850 by 450 and content of 1000 by 400 give min(0.8, 1) = 0.8. An area
    // smaller than the 50 pixel margin makes the quotient negative, and the clamp below lifts it
    // to 0.01.
    const float fit = std::min(float(visible.x - fitMargin) / float(content.x),
                               float(visible.y - fitMargin) / float(content.y));
    return std::clamp(fit, 0.01f, 1.0f);
}

float clampZoom(float zoom, float fit) {
    // Positive infinity gives the fit zoom as well, not the maximum.
    if (!std::isfinite(zoom) || zoom < fit)
        return fit;
    return std::min(zoom, maxZoom);
}

bool wireHits(const juce::Path& path, juce::Point<float> point) {
    constexpr float reach = 3.0f, tolerance = 1.0f;
    // Spares most wires the costlier path test. The bounds have to be widened, since those of a
    // straight vertical wire have no width and would contain no point.
    if (!path.getBounds().expanded(reach).contains(point))
        return false;
    return path.intersectsLine({point.x - reach, point.y, point.x + reach, point.y}, tolerance) ||
           path.intersectsLine({point.x, point.y - reach, point.x, point.y + reach}, tolerance);
}

// The result points into the list and is valid until the wires are routed again. Where wires
// cross, the one routed first wins.
const Wire* findWireAt(const std::vector<Wire>& wires, juce::Point<float> point) {
    for (const auto& wire : wires)
        if (wireHits(wire.path, point))
            return &wire;
    return nullptr;
}

bool canCutWire(const Wire& wire, const OS_PRESET& image) {
    switch (wire.kind) {
    case WireKind::oscillatorToLayer:
        // A layer's only oscillator may go while another layer remains; in the only layer, one of
        // two may go but not the last.
        return OSHelpers::Layer::getOscillators(image, wire.destination.index).size() > 1 ||
               OSHelpers::Layer::getSortedLayers(image).size() != 1;
    case WireKind::layerToGroup:
    case WireKind::groupToMain:
        return true;
    case WireKind::layerToMain:
        return false;
    }
    return false;
}

std::optional<int> parseDragIndex(const juce::String& description, const char* prefix, int count) {
    if (!description.startsWith(prefix))
        return std::nullopt;
    const auto digits = description.substring(juce::String(prefix).length());
    // Checks the digits first because getIntValue would read "3x" as 3 and a text without digits
    // as 0. Three digits at most keep the number below 1000, so it can't overflow, and a minus
    // sign is refused.
    if (digits.isEmpty() || digits.length() > 3 || !digits.containsOnly("0123456789"))
        return std::nullopt;
    const int index = digits.getIntValue();
    if (index >= count)
        return std::nullopt;
    return index;
}

Selection validSelection(int storedKind, int storedIndex) {
    // An unknown stored kind matches no case and falls through to the empty selection at the end.
    // For groups -1 gives the main effects, while 17 gives nothing selected.
    switch (SelectionKind(storedKind)) {
    case SelectionKind::fxGroup:
        if (storedIndex < 0)
            return {SelectionKind::fxGroup, mainGroup};
        if (storedIndex <= mainGroup)
            return {SelectionKind::fxGroup, storedIndex};
        break;
    case SelectionKind::oscillator:
        if (storedIndex >= 0 && storedIndex < Kivo::numOscillators)
            return {SelectionKind::oscillator, storedIndex};
        break;
    case SelectionKind::layer:
        if (storedIndex >= 0 && storedIndex < Kivo::numLayers)
            return {SelectionKind::layer, storedIndex};
        break;
    case SelectionKind::nothing:
        break;
    }
    return {};
}

} // namespace Routing
