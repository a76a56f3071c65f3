/// Shows an editable envelope in a view that scrolls and zooms horizontally: a scroll bar and a
/// zoom handle along the bottom, wheel zoom around the pointer, and panning by dragging the empty
/// part of the envelope. It does not own the envelope, which must outlive it. For the message
/// thread.
#pragma once

#include "ui/widgets/envelopes/GUI_Cursors.h"
#include "ui/widgets/envelopes/GUI_Envelope.h"
#include "ui/widgets/envelopes/LambdaMouseListener.h"

namespace Kivo {

class GUI_EnvelopeFrame : public juce::Component, private juce::ScrollBar::Listener {
public:
    /// The handle right of the scroll bar: dragging it left zooms in.
    class GUI_Zoom : public juce::Component {
    public:
        explicit GUI_Zoom(GUI_EnvelopeFrame& frame) : frame(frame) {}
        void paint(juce::Graphics& g) override;
        void mouseDown(const juce::MouseEvent& e) override;
        void mouseDrag(const juce::MouseEvent& e) override;

    private:
        GUI_EnvelopeFrame& frame;
        float centreTime = 0.0f, zoomAtPress = 1.0f;
    };

    explicit GUI_EnvelopeFrame(GUI_Envelope& envelope);
    ~GUI_EnvelopeFrame() override;

    virtual void setScrollPosition(float pixels);
    float getZoom() const { return zoom; }
    float getScroll() const { return scroll; }
    bool isPanning() const { return panStart >= 0.0f; }
    GUI_Zoom& getZoomHandle() { return zoomHandle; }
    juce::ScrollBar& getScrollBar() { return scrollBar; }

    /// The columns of the scroll bar and the handle: under the envelope's drawn frame, and
    /// only where the parent shows the frame.
    juce::Range<int> getStripColumns() const;

    void resized() override;
    void parentHierarchyChanged() override;
    void moved() override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    static constexpr float minZoom = 1.0f, maxZoom = 10.0f;
    static constexpr int barHeight = 8, zoomWidth = 25;

private:
    void scrollBarMoved(juce::ScrollBar*, double start) override;
    /// Keeps the scroll within what the zoomed envelope leaves.
    float limitScroll(float pixels) const;
    /// Moves the scroll so that `time` lies under `x` (frame pixels) again.
    void keepTimeAt(float time, float x);

    GUI_Zoom zoomHandle{*this};
    GUI_Envelope& envelope;
    float zoom = 1.0f, scroll = 0.0f, panStart = -1.0f;
    juce::ScrollBar scrollBar{false};
    std::shared_ptr<GUI_Cursors> cursors = GUI_Cursors::getInstance();
    LambdaMouseListener panning;
};

} // namespace Kivo
