/// The sample editor's waveform view of one audio file of the open set: a zoomable, scrollable
/// range of frames with, when asked, the zones of the selected variation cut from that file (their
/// spans, loop and crossfade handles, fade curves) and the playheads; and the mouse editing of
/// those zones. The same class draws the overview strip and the panes of the excerpt views. For
/// the message thread.
#pragma once

#include "samples/sets/SampleSettings.h"
#include "ui/widgets/binding/BindingSet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class EditorContext;
class SampleEditorEngine;

namespace UserSamples {

class GUI_BufferRenderer : public juce::Component {
public:
    /// What a press on a zone grabbed.
    enum class DragMode { none, start, end, loopStart, crossfade, fadeCurve };

    struct Hit {
        int zone = -1; ///< within the selected variation
        DragMode kind = DragMode::none;
        bool operator==(const Hit&) const = default;
    };

    struct Listener {
        virtual ~Listener() = default;
        /// After every change of the view range, the buffer or the size.
        virtual void viewChanged() = 0;
    };

    /// Shorter views are refused, and so is any view before a buffer is set.
    static constexpr double minViewLength = 10.0; ///< frames

    GUI_BufferRenderer(EditorContext& editor, SampleEditorEngine& engine);

    /// Shows a copy of this audio whole.
    void setBuffer(const juce::AudioBuffer<float>& audio);
    /// Shows the set's own decoded audio whole, without a copy; it is dropped, and nothing but the
    /// background drawn, once the set's audio is let go of (a load or a clear of the set).
    void showSetAudio(const juce::AudioBuffer<float>& audio);
    /// Forgets the audio and its file name; paints only the background until the next buffer.
    void clear();

    void setViewRange(double start, double end);
    void setViewStart(double start);
    void setViewEnd(double end);
    void zoomAround(double anchorFrame, double factor);
    void scrollBy(double frames);
    void setMaxViewLength(double frames);

    double getViewStart() const { return viewStart; }
    double getViewEnd() const { return viewStart + viewLength; }
    double getViewLength() const { return viewLength; }
    double getTotalLength() const { return totalLength; }
    double frameToX(double frame) const;
    double xToFrame(double x) const;

    /// Playheads, as frames of the file.
    void setMarkers(const std::vector<int>& frames);
    const std::vector<int>& getMarkers() const { return markers; }

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    Hit findHandleAt(juce::Point<float> position);
    int findZoneAt(float x);
    /// The nearest zero crossing within 128 frames, unless Shift is held in the drag.
    int snapToZeroCrossing(int frame) const;

    // What the owner sets.
    juce::String fileName; ///< of the shown audio, relative to the set's folder
    bool wheelEnabled = false;
    bool alwaysPeaks = false;
    bool showZones = false;
    juce::Colour waveformColour{0xFF31CC72};
    juce::Colour backgroundColour{0xFF23272A};

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;
    juce::MouseCursor getMouseCursor() override;

private:
    struct ChannelPaths {
        juce::Path outline;
    };

    /// Empty once the set's audio that it shares has gone.
    const juce::AudioBuffer<float>& audio() const;
    void takeBuffer(int numChannels, int numFrames);
    int numChannels() const { return audio().getNumChannels(); }
    double framesPerPixel() const;
    bool drawsPeaks() const;
    void viewUpdated();
    void rebuildPaths();
    void buildPeaks(int channel, ChannelPaths& paths) const;
    void buildLine(int channel, ChannelPaths& paths) const;
    void paintChannels(juce::Graphics& g, bool switchedOff) const;
    void paintZoneSpans(juce::Graphics& g);
    void paintHandles(juce::Graphics& g);

    /// The zones of the selected variation on the shown file, when zones may be drawn and hit.
    bool zonesShown() const;
    bool isShownFile(const SAMPLE_PRESET& zone) const;
    SAMPLE_SETTINGS::Variation& variation() const;
    SAMPLE_PRESET& zone(int index) const;
    void announce(const void* field);
    void createZoneAt(double frame);
    void dragZone(const juce::MouseEvent& event);

    EditorContext& editor;
    SampleEditorEngine& engine;
    SAMPLE_SETTINGS& settings;

    juce::AudioBuffer<float> owned;
    const juce::AudioBuffer<float>* shared = nullptr; ///< the set's; null while `owned` is shown
    uint64_t sharedGeneration = 0;                    ///< of the set's audio, when `shared` was set
    std::vector<ChannelPaths> channelPaths;
    std::vector<int> markers;
    double viewStart = 0.0, viewLength = 44100.0, totalLength = 44100.0, maxViewLength = 0.0;
    bool pathsDirty = true;

    DragMode dragMode = DragMode::none;
    int dragZoneIndex = -1;
    double dragAnchor = -1.0;
    SAMPLE_PRESET dragSnapshot;
    float fadeDragAnchor = 0.0f;
    bool panning = false;
    bool shiftHeld = false; ///< during the drag: no zero-crossing snap

    juce::ListenerList<Listener> listeners;
    /// The zone table, whose zones the waveform marks.
    Kivo::BindingSet watches;
};

/// The level of a fade-in at t (0 at its left edge, 1 at its right) for a stored fade curve
/// (-127..127); a fade-out's at t is this at 1 - t.
float fadeInLevel(float t, int fadeCurve);

} // namespace UserSamples
