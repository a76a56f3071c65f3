/// The waveform area of the sample editor: the overview of the whole file with the frame that
/// marks, moves and sizes the main view, the strip of zone headers, the main waveform and the
/// magnified views of the zone's start and loop. It shows the file of the selected zone (or the
/// selected audio file), keeps the view range in the set, draws the playheads and, in follow
/// mode, moves to the zone being played. For the message thread.
#pragma once

#include "ui/parts/sampleeditor/display/GUI_ExcerptView.h"
#include "ui/parts/sampleeditor/display/GUI_SampleHeader.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/labels/GUI_Label.h"

namespace UserSamples {

/// The frame over the overview strip.
class GUI_OverviewFrame final : public Kivo::SkinnedComponent,
                                private GUI_BufferRenderer::Listener {
public:
    GUI_OverviewFrame(EditorContext& editor, SampleEditorEngine& engine,
                      GUI_BufferRenderer& mainWaveform, GUI_BufferRenderer& overview);
    ~GUI_OverviewFrame() override;

    /// The main view's range, in the frame's coordinates; empty without audio.
    juce::Rectangle<double> getViewArea() const;

    void paint(juce::Graphics& g) override;
    juce::MouseCursor getMouseCursor() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;

private:
    enum class Drag { none, leftEdge, move, rightEdge };

    void viewChanged() override { repaint(); }
    Drag zoneAt(juce::Point<float> position) const;
    double frameAt(float x) const;

    SAMPLE_SETTINGS& settings;
    GUI_BufferRenderer& waveform;
    GUI_BufferRenderer& overview;
    double dragAnchor = 0.0, dragStart = 0.0, dragEnd = 0.0;
    Drag drag = Drag::none;
    /// The number and the zones of the variations, whose edges the frame marks.
    Kivo::BindingSet watches;
};

class GUI_SampleDisplay final : public Kivo::SkinnedComponent,
                                private juce::AsyncUpdater,
                                private GUI_BufferRenderer::Listener {
public:
    GUI_SampleDisplay(EditorContext& editor, SampleEditorEngine& engine);
    ~GUI_SampleDisplay() override;

    /// What is shown, and the excerpt views, are brought up to date on the next message-loop turn.
    void triggerUpdates();
    /// From the page's meter timer while it shows: playheads, and follow mode.
    void updatePlayback();

    GUI_BufferRenderer& getWaveform() { return renderer; }
    GUI_BufferRenderer& getOverview() { return overview; }
    GUI_SampleHeader& getHeaders() { return headers; }
    GUI_ExcerptView& getLoopView() { return loops; }
    GUI_OverviewFrame& getFrame() { return frame; }

    void paint(juce::Graphics&) override {}
    void skinChanged() override;

private:
    void handleAsyncUpdate() override;
    void viewChanged() override;
    /// The zone chosen at a moment, so that a view stored later knows whether one was chosen since.
    struct Choice {
        int variation = 0, zone = 0;
        bool operator==(const Choice&) const = default;
    };
    Choice currentChoice() const;
    /// Stores the view in the set, and selects the zone that it mostly shows unless another was
    /// chosen since the view changed: a click that comes before the delay keeps its zone.
    void storeView(Choice whenViewChanged);
    void select(int variation, int zone);

    EditorContext& editor;
    SampleEditorEngine& engine;
    SAMPLE_SETTINGS& settings;
    Kivo::GUI_Label inLabel, loopLabel;
    GUI_BufferRenderer renderer, overview;
    GUI_SampleHeader headers;
    GUI_ExcerptView in, loops;
    GUI_OverviewFrame frame;
    uint64_t shownGeneration = 0; ///< of the set's audio that the renderers show
    juce::Range<double> lastView; ///< the main waveform's, at its last change
    /// Counts the view's changes: only the last one's delay stores the view that it settled on.
    uint64_t viewChanges = 0;
    /// The selection, which chooses what is shown, and the stored view range.
    Kivo::BindingSet watches;
    JUCE_DECLARE_WEAK_REFERENCEABLE(GUI_SampleDisplay)
};

} // namespace UserSamples
