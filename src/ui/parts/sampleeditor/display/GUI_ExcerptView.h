/// The magnified views under the sample editor's waveform: the first frames of the selected zone
/// ("in", where a drag moves the zone's start) and its loop seam ("loops": the frames before the
/// zone's end on the left, those from its loop start on the right, where a drag moves the end or
/// the loop start). The wheel sets how many frames show, Ctrl with the wheel how much they are
/// magnified. For the message thread.
#pragma once

#include "ui/parts/sampleeditor/display/GUI_BufferRenderer.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BindingSet.h"

#include <array>

namespace UserSamples {

class GUI_ExcerptView : public Kivo::SkinnedComponent, private juce::AsyncUpdater {
public:
    enum class Kind { start, loop };

    GUI_ExcerptView(Kind kind, EditorContext& editor, SampleEditorEngine& engine);

    /// Rebuilds the panes on the next message-loop turn.
    void triggerUpdate() { triggerAsyncUpdate(); }
    /// Rebuilds them now.
    void update();

    /// The pane of a channel: 0 and 1, then for the loop view the start side's 0 and 1.
    const GUI_BufferRenderer& pane(int index) const { return *panes[size_t(index)]; }

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void skinChanged() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;
    juce::MouseCursor getMouseCursor() override;

private:
    void handleAsyncUpdate() override { update(); }
    /// The selected zone, when it is one that this view shows.
    SAMPLE_PRESET* shownZone() const;
    int numPanes() const { return kind == Kind::start ? 2 : 4; }
    float& viewLength() const;
    float& viewGain() const;
    void clearPanes();
    /// Frames of the pane under x, in the pane's own view of 0 .. N - 1.
    double frameInPane(float x) const;

    const Kind kind;
    EditorContext& editor;
    SampleEditorEngine& engine;
    SAMPLE_SETTINGS& settings;
    std::array<std::unique_ptr<GUI_BufferRenderer>, 4> panes;
    double dragAnchor = -1.0;
    SAMPLE_PRESET dragSnapshot;
    bool endSide = false; ///< the loop view's press was on its left half
    /// The selection, the view's length and gain, and the zone table.
    Kivo::BindingSet watches;
};

} // namespace UserSamples
