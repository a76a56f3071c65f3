/// The editor of a free-form periodic curve: up to 256 points over one period, each with a shape
/// that makes the curve pass near it, closer or through it, drawn as a periodic cubic B-spline over
/// three periods with a grid, handles and a playhead. It draws points with the pencil, selects
/// them with a rubber band, moves them with snapping and deletes them. It holds no record: the
/// owner gives it points and stores what `onChange` reports. For the message thread.
#pragma once

#include "model/CurveRenderer.h"
#include "ui/graphics/CachedLayer.h"
#include "ui/widgets/visuals/GUI_FX_Visualization.h"
#include "ui/widgets/waveforms/GUI_PlaybackPositionMarker.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kivo {
class GUI_Cursors;
}

class GUI_EnvelopeEditor : public Kivo::GUI_FX_Visualization {
public:
    /// A point as the editor works on it.
    struct Point {
        float x = 0.0f, y = 0.0f, z = EnvelopeNode::corner;
        /// Where a drag started.
        float originX = 0.0f, originY = 0.0f, originZ = EnvelopeNode::corner;
        bool hovered = false, selected = false;

        EnvelopeNode node() const { return {x, y, z}; }
    };

    /// How the editor shows and snaps its values.
    struct ViewSettings {
        float snapX = 1.0f / 64.0f;
        float snapY = 1.0f / 16.0f;
        float thickness = 1.0f; ///< a factor on the curve's line
        float unused = 0.5f;
        float handleSize = 10.0f; ///< pixels; also the distance within which a point is hit
        int maxPoints = int(Kivo::maxEnvelopeNodes);
        float outline = 1.5f; ///< of the handles
        float minX = -0.03125f, maxX = 1.03125f;
        float minY = -0.0625f, maxY = 1.0625f;
        bool fillUnitArea = true;
    };

    enum Tool { pencil, select, erase };

    static constexpr int tableSize = 512;

    GUI_EnvelopeEditor();
    ~GUI_EnvelopeEditor() override;

    /// After every edit that changed points: added, deleted, moved or reshaped.
    std::function<void(const Point* points, int count)> onChange;

    void setTool(int tool) { this->tool = tool; }
    /// While a gesture is in progress; the owner does not reload points meanwhile.
    bool hasSelection() const { return gesture != Gesture::none; }
    void setRange(const ViewSettings& settings);
    const ViewSettings& getRange() const { return view; }
    /// Keeps at most 256 points, each within 0..1, sorted by x.
    void setPoints(const EnvelopeNode* points, int count);
    const std::vector<Point>& getPoints() const { return points; }
    /// Negative hides it.
    void setPlayhead(float position);
    float getPlayhead() const { return playhead; }
    const Kivo::GUI_PlaybackPositionMarker& getPlayheadMarker() const { return marker; }
    /// The owner's offset and scale of the curve, shown while the mouse is away.
    void setGridX(float offset);
    void setGridY(float scale);
    /// The curve as it is displayed, rendered when the points change.
    const std::array<float, tableSize>& getTable() const { return table; }

    /// The value under a pixel, and back.
    juce::Point<float> toValue(juce::Point<float> pixel) const;
    juce::Point<float> toPixel(float x, float y) const;
    /// The nearest point within the hit distance.
    std::optional<size_t> nearestPoint(juce::Point<float> pixel) const;
    /// The value snapped to the grid unless `free`.
    juce::Point<float> snapped(juce::Point<float> value, bool free) const;

    /// Renders `count` points into `n` values, sorting a copy of the points first.
    static void drawEnvelope(const EnvelopeNode* nodes, int count, float* out, int n);
    /// A path through `count` samples per period, for the periods -periodsBefore..lastPeriod.
    static void buildPath(juce::Path& out, const float* samples, int count, int periodsBefore,
                          int lastPeriod, float offset, float scale);

    void refresh() override;
    juce::MouseCursor getMouseCursor() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseMove(const juce::MouseEvent& event) override;

    static constexpr int playheadWidth = 20;

private:
    enum class Gesture { none, move, lasso };

    void sortPoints();
    void renderTable();
    void changed();
    void setOrigins();
    void selectOnly(size_t index);
    juce::Rectangle<float> unitArea() const;
    void placeMarker();

    /// What the stroked curve was made from; it is made again only when one of these changes.
    struct CurveKey {
        uint32_t tableVersion = 0;
        float offset = 0.0f, scale = 0.0f, weight = 0.0f, pixelScale = 0.0f;
        float minX = 0.0f, maxX = 0.0f;
        juce::Point<float> origin, unit;
        bool operator==(const CurveKey&) const = default;
    };
    void strokeCurve(const CurveKey& key);

    std::shared_ptr<Kivo::GUI_Cursors> cursors;
    int tool = pencil;
    Gesture gesture = Gesture::none;
    juce::Path grid;
    /// The unit area's tint and the grid, which change only with the size, the snap and colours.
    Kivo::CachedLayer background;
    uint32_t gridVersion = 0;
    ViewSettings view;
    std::vector<Point> points;
    std::array<float, tableSize> table{};
    uint32_t tableVersion = 1;
    std::optional<CurveKey> curveKey;
    juce::Path strokedCurve;
    juce::Rectangle<float> lasso{-1.0f, -1.0f, -1.0f, -1.0f};
    juce::Point<float> pressedAt;
    float playhead = -1.0f;
    Kivo::GUI_PlaybackPositionMarker marker;
    float gridOffset = 0.0f, gridScale = 1.0f;
    float hoverFade = 0.0f;
};
