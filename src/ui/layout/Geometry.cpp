/*
 * Turns the geometry keys of one layout entry into a rectangle and places components by it.
 * readGeometry runs a GeometryReader, which takes the keys in a fixed order and lets later ones
 * overwrite a shared result. Numbers and names are resolved through the LayoutContext, so parW,
 * prevX and the like must be pushed there first. Geometry::applyTo then moves one component, while
 * placeGrid uses the same reading for an area that it divides among several.
 */
#include "ui/layout/Geometry.h"

#include <algorithm>

namespace Kivo {
namespace {

using Bounds = juce::Rectangle<int>;

/// Reads the keys from the weakest to the strongest, each overriding those before it.
class GeometryReader {
public:
    GeometryReader(const Json& entryToRead, int idIndex, const LayoutContext& layout)
        : entry(entryToRead), index(idIndex), context(layout) {}

    Geometry read() {
        const auto x = value("x"), y = value("y"), r = value("r"), b = value("b");
        const auto w = value("w"), h = value("h"), cx = value("cx"), cy = value("cy");
        const bool hasSize = entry.contains("size");

        // Two opposite edges give an extent as well: x 10 and r 110 make w 100. One axis alone
        // does not make the size known here.
        result.sizeKnown = (w || hasSize || (x && r)) && (h || hasSize || (y && b));
        result.positionKnown = ((x || r || cx) && (y || b || cy)) || entry.contains("xy");
        if (x && r)
            result.w = *r - *x;
        if (y && b)
            result.h = *b - *y;

        // place() replaces the whole result, so this has to run before x, y and xy are written, or
        // it would wipe them out.
        readDistances();
        result.x = x.value_or(result.x);
        result.y = y.value_or(result.y);
        if (entry.contains("xy")) {
            const auto elements = splitAtCommas(text("xy"));
            result.x = element(elements, 0);
            result.y = element(elements, 1);
        }

        readInset();
        if (entry.contains("bounds")) {
            readBounds(text("bounds"));
        } else if (hasSize) {
            // A size of "knob" reads the names knob.w and knob.h, which readConstants pushes for a
            // constant that is an object.
            result.w = context.evaluateText(text("size") + ".w");
            result.h = context.evaluateText(text("size") + ".h");
        }
        result.w = w.value_or(result.w);
        result.h = h.value_or(result.h);

        // Right edge and centre need the final width, so they come last: with w 30, r 110 gives x
        // 80 and cx 50 gives x 35. r wins over cx, and both win over x.
        if (result.sizeKnown) {
            result.x = r ? *r - result.w : cx ? *cx - result.w / 2 : result.x;
            result.y = b ? *b - result.h : cy ? *cy - result.h / 2 : result.y;
        }
        return result;
    }

private:
    struct Distance {
        int pixels;
        Bounds from;
    };

    /// These keep the size of another component and move along one axis from it.
    void readDistances() {
        // Each place() starts again from the reference component, so of several distance keys in
        // one entry the last one read decides alone.
        if (const auto d = distance("xd"))
            place(d->from.translated(beyond(d->from.getWidth(), d->pixels), 0));
        if (const auto d = distance("cxd"))
            place(d->from.translated(d->pixels, 0));
        if (const auto d = distance("yd"))
            place(d->from.translated(0, beyond(d->from.getHeight(), d->pixels)));
        if (const auto d = distance("cyd"))
            place(d->from.translated(0, d->pixels));
    }

    // Adds the extent on the side that the gap's sign points to. From a component at x 100 that is
    // 40 wide, a gap of 5 gives 145; a gap of -5 gives 55, which leaves 5 pixels free on its left.
    static int beyond(int extent, int gap) { return gap < 0 ? gap - extent : gap + extent; }

    /// "5" counts from the previous component, "5, path" from that one.
    std::optional<Distance> distance(const char* key) const {
        const auto found = entry.find(key);
        if (found == entry.end())
            return std::nullopt;

        // The comma separates the distance from a path here, not the values of several ids, so the
        // index plays no part.
        if (found->is_string())
            if (const auto elements = splitAtCommas(text(key)); elements.size() > 1) {
                // A path that leads nowhere counts as an empty rectangle at 0, 0, whereas
                // readInset then leaves the result alone.
                const auto* reference = context.findComponent(trimmed(elements[1]));
                return Distance{element(elements, 0),
                                reference != nullptr ? reference->getBounds() : Bounds()};
            }
        return Distance{context.evaluateValue(*found, index), previousBounds()};
    }

    void readInset() {
        const auto inset = entry.find("inset");
        if (inset == entry.end() || !inset->is_string())
            return;
        if (const auto* reference = context.findComponent(text("inset")))
            place(reference->getBounds().reduced(entry.value("border", 0)));
    }

    void readBounds(std::string_view bounds) {
        const auto elements = splitAtCommas(bounds);
        // "reduced" is tested before the plain list, because "reduced,8,4" has commas too and
        // would be taken for coordinates.
        if (bounds == "parent")
            place(parentBounds());
        else if (bounds == "prev")
            place(previousBounds());
        else if (bounds.find("reduced") != bounds.npos)
            place(margins(elements).subtractedFrom(parentBounds()));
        else if (elements.size() > 1)
            place({element(elements, 0), element(elements, 1), element(elements, 2),
                   element(elements, 3)});
    }

    /// After "reduced" come one margin for all sides, one for each axis, or one for each side,
    /// clockwise from the left.
    static juce::BorderSize<int> margins(const std::vector<std::string_view>& elements) {
        // The first element is the word itself. With a count that is not handled, the margins are
        // zero and the whole parent is filled.
        const size_t count = elements.size() - 1;
        if (count != 1 && count != 2 && count != 4)
            return {};
        // The remainder repeats a short list: "reduced,8,4" gives left 8, top 4, right 8 and
        // bottom 4. Names are not looked up here.
        const auto side = [&](size_t i) { return leadingInteger(elements[1 + i % count]); };
        const int left = side(0), top = side(1), right = side(2), bottom = side(3);
        return {top, left, bottom, right};
    }

    void place(Bounds bounds) {
        result = {.x = bounds.getX(),
                  .y = bounds.getY(),
                  .w = bounds.getWidth(),
                  .h = bounds.getHeight(),
                  .positionKnown = true,
                  .sizeKnown = true};
    }

    Bounds parentBounds() const { return {named("parW"), named("parH")}; }

    Bounds previousBounds() const {
        return {named("prevX"), named("prevY"), named("prevW"), named("prevH")};
    }

    int named(std::string_view name) const { return context.namedValues.find(name).value_or(0); }

    std::optional<int> value(const char* key) const {
        const auto found = entry.find(key);
        if (found == entry.end())
            return std::nullopt;
        return context.evaluateValue(*found, index);
    }

    // Throws if the key is missing or holds no string, so callers check for the key first.
    const std::string& text(const char* key) const {
        return entry.at(key).get_ref<const std::string&>();
    }

    int element(const std::vector<std::string_view>& elements, size_t position) const {
        return position < elements.size() ? context.evaluateText(elements[position]) : 0;
    }

    const Json& entry;
    const int index;
    const LayoutContext& context;
    Geometry result;
};

} // namespace

// Starts from the present bounds, so that an unknown part keeps its value, and sets both parts in
// one call.
void Geometry::applyTo(juce::Component& component) const {
    auto bounds = component.getBounds();
    if (positionKnown)
        bounds.setPosition(x, y);
    if (sizeKnown)
        bounds.setSize(w, h);
    component.setBounds(bounds);
}

Geometry readGeometry(const Json& entry, int index, const LayoutContext& context) {
    return GeometryReader(entry, index, context).read();
}

void placeGrid(const Json& entry, const std::vector<juce::Component*>& items,
               const LayoutContext& context) {
    const auto area = readGeometry(entry, 0, context);
    if (!area.positionKnown || !area.sizeKnown)
        return;

    juce::Grid grid;
    const juce::Grid::TrackInfo equalShare(juce::Grid::Fr(1));
    // There is at least one track each way, even for 0. An area 310 wide with 3 columns and a
    // colGap of 5 gets columns of (310 - 10) / 3 = 100.
    grid.templateColumns.insertMultiple(0, equalShare, std::max(1, entry.value("cols", 1)));
    grid.templateRows.insertMultiple(0, equalShare, std::max(1, entry.value("rows", 1)));
    grid.columnGap = juce::Grid::Px(entry.value("colGap", 0));
    grid.rowGap = juce::Grid::Px(entry.value("rowGap", 0));
    for (auto* item : items)
        grid.items.add(juce::GridItem(item));
    grid.performLayout({area.x, area.y, area.w, area.h});
}

} // namespace Kivo
