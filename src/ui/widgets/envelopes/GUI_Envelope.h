/// Draws and edits a multi-point envelope: breakpoints over a time axis of 0..1 joined by
/// straight or bent segments, with loop markers, a grid, snapping and a play-position dot. It
/// owns no data: its owner's `Delegate` hands it the points and takes every change. The layer's
/// modulation envelopes and the impulse editor of the reverb use it. For the message thread.
#pragma once

#include "ui/widgets/envelopes/EnvelopeCurve.h"
#include "ui/widgets/envelopes/ValueBubble.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace Kivo {

class GUI_Envelope : public juce::Component {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual envelope::Points getPoints() = 0;
        /// On every step of a drag.
        virtual void setPoints(const envelope::Points& points) = 0;
        /// A gesture ended: a release, a wheel step, a point added or deleted.
        virtual void editFinished() = 0;
        /// In grid units; 0 or less draws no time grid.
        virtual float getGridLength() = 0;
        virtual bool isLoopEnabled() = 0;
        virtual int getLoopStart() = 0;
        virtual int getLoopEnd() = 0;
        virtual void setLoopStart(int index) = 0;
        virtual void setLoopEnd(int index) = 0;
        /// What a time of 0..1 reads as in the bubble.
        virtual juce::String getTimeText(float time) = 0;
    };

    /// Draws and drags the loop start and end markers; covers the whole envelope.
    class Flags : public juce::Component {
    public:
        explicit Flags(GUI_Envelope& owner);
        void paint(juce::Graphics& g) override;
        bool hitTest(int x, int y) override;
        void mouseDown(const juce::MouseEvent& e) override;
        void mouseDrag(const juce::MouseEvent& e) override;
        void mouseUp(const juce::MouseEvent& e) override;

        static constexpr float flagSize = 8.0f, reach = 8.0f, grab = 5.0f;

    private:
        /// The marker's x, or none when its index lies outside the list.
        std::optional<float> markerX(int index) const;
        GUI_Envelope& owner;
        bool startTaken = false, endTaken = false;
    };

    GUI_Envelope(Delegate& delegate, int minPoints, int maxPoints);
    ~GUI_Envelope() override;

    /// After the data changed from outside: a load, an undo.
    void refreshPoints();
    void setCurveColour(juce::Colour colour);
    juce::Colour getCurveColour() const { return curveColour; }
    /// A negative time hides the dot.
    void setPlayPosition(float time);
    float getPlayPosition() const { return playPosition; }
    void setLastPointFixed(int fixed) { lastPointFixed = fixed; }
    void setSnapToGrid(bool snap) { snapToGrid = snap; }
    void setFramed(bool frame) { framed = frame; }
    bool isFramed() const { return framed; }
    /// Divisions of a grid unit in time, and of the level; below 2 means 1.
    void setGrid(int horizontal, int vertical);
    void setLoopMarkersVisible(bool visible) { flags.setVisible(visible); }
    /// Set by a frame while it pans.
    void setCursorOverride(std::optional<juce::MouseCursor> cursor) { cursorOverride = cursor; }

    const envelope::Points& getPointList() const { return points; }
    const juce::Path& getPath() const { return path; }
    /// Where the play-position dot is drawn, if anywhere.
    std::optional<juce::Point<float>> getPlayDot() const;
    const ValueBubble& getBubble() const { return bubble; }

    int getPointAt(juce::Point<float> position) const;
    int getSegmentAt(juce::Point<float> position) const;
    float pixelToTime(float x) const;
    float timeToWidth(float time) const;
    juce::Point<float> toScreen(float time, float level) const;

    void paint(juce::Graphics& g) override;
    void resized() override { rebuildPath(); }
    juce::MouseCursor getMouseCursor() override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseEnter(const juce::MouseEvent&) override { repaint(); }
    void mouseExit(const juce::MouseEvent&) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    static constexpr float margin = 10.0f, pointReach = 5.0f, snapReach = 5.0f;
    /// The outer edge of the drawn frame's line, in from the edges, and its thickness inwards.
    static constexpr float frameLine = margin - 3.5f, frameThickness = 1.5f;
    static constexpr int axisDecisionDistance = 6;

private:
    void rebuildPath();
    void addOrDelete(juce::Point<float> position);
    void dragPoint(const juce::MouseEvent& e);
    void dragBend(const juce::MouseEvent& e);
    float innerWidth() const { return float(getWidth()) - 2 * margin; }
    float innerHeight() const { return float(getHeight()) - 2 * margin; }
    float levelOfY(float y) const;
    juce::Colour shown(juce::Colour colour) const;

    const int minPoints, maxPoints;
    juce::Path path;
    juce::Colour curveColour = juce::Colours::orange;
    std::vector<juce::Line<float>> segments;
    Delegate& delegate;
    float playPosition = -1.0f;
    int lastPointFixed = 1;
    Flags flags{*this};
    int grabbedPoint = -1, bentSegment = -1;
    float pressY = 0.0f;
    int hoveredPoint = -1, hoveredSegment = -1;
    float pressTime = 0.0f, pressLevel = 0.0f;
    int hGrid = 1, vGrid = 1;
    bool snapToGrid = false, framed = false;
    std::optional<juce::MouseCursor> cursorOverride;
    enum class Axis { undecided, vertical, horizontal } axisLock = Axis::undecided;
    envelope::Points points, pressPoints;
    ValueBubble bubble;
};

} // namespace Kivo
