/// The strip of zone headers between the overview and the main waveform: every zone of the shown
/// file that is in view gets a header over its range, tinted in its colour, with its name and its
/// power, play and stop, loop, fade and close buttons. Pressing a header selects its zone. For
/// the message thread.
#pragma once

#include "ui/layout/LayoutSupport.h"
#include "ui/parts/sampleeditor/display/GUI_BufferRenderer.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/dials/GUI_DialLabel.h"

namespace UserSamples {

/// A header's icon button: its icon in the text colour, dimmed while off, and a separator on its
/// right edge.
class GUI_SampleHeaderButton final : public juce::Button {
public:
    GUI_SampleHeaderButton(const juce::String& name, juce::String icon, float iconSize);

    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;

    juce::String icon;
    float iconSize;
};

class GUI_SampleHeader final : public juce::Component,
                               private GUI_BufferRenderer::Listener,
                               private juce::AsyncUpdater {
public:
    class Header final : public Kivo::SkinnedComponent, private juce::Timer {
    public:
        Header(EditorContext& editor, SampleEditorEngine& engine);
        ~Header() override;

        /// Binds the buttons to the zone of the current variation, and always shows its name.
        void setZone(int index);
        int getZone() const { return zoneIndex; }
        const Kivo::GUI_DialLabel& getNameLabel() const { return name; }

        GUI_SampleHeaderButton power{"power", {}, 13.0f}, close{"close", {}, 12.0f},
            loop{"loop", {}, 13.0f}, fade{"fade", {}, 13.0f}, play{"play", {}, 11.0f},
            stop{"stop", {}, 11.0f};

        void mouseDown(const juce::MouseEvent& event) override;
        void resized() override;

    private:
        void timerCallback() override;
        SAMPLE_PRESET& zone() const;
        void unbind();
        void showPlayState();
        /// The name where it has room for a few letters, shortened to its room with an ellipsis.
        void fitName();

        EditorContext& editor;
        SampleEditorEngine& engine;
        SAMPLE_SETTINGS& settings;
        int zoneIndex = -1;
        const SAMPLE_PRESET* boundRecord = nullptr; ///< the record that the toggles are bound to
        Kivo::GUI_DialLabel name{"panel", {}};
        Kivo::LayoutSupport layout{*this};
        /// The toggles of the zone's record, which is no sound: nothing commits.
        Kivo::BindingSet toggles;
    };

    GUI_SampleHeader(EditorContext& editor, SampleEditorEngine& engine,
                     GUI_BufferRenderer& mainWaveform);
    ~GUI_SampleHeader() override;

    /// Places a header over each zone of the shown file that is in view.
    void updateHeaders();
    const juce::OwnedArray<Header>& getHeaders() const { return headers; }

    void paint(juce::Graphics& g) override;

private:
    void viewChanged() override;
    /// The set changed: the headers are placed again on the next message-loop turn, so that none
    /// is deleted or rebound inside its own handler.
    void handleAsyncUpdate() override;

    EditorContext& editor;
    SampleEditorEngine& engine;
    SAMPLE_SETTINGS& settings;
    GUI_BufferRenderer& waveform;
    juce::OwnedArray<Header> headers;
    /// Follows the selection and the set; goes before the headers.
    Kivo::BindingSet watches;
};

} // namespace UserSamples
