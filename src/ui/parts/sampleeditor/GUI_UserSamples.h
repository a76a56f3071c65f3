/// The sample editor: the page that covers the layers page while the user edits a set of their own
/// audio files. Its left column lists the sets with their files and shows the selected zone; its
/// right column holds the toolbar, the variation tabs, the waveform display, the zone strip and the
/// keyboard. It owns the engine's open set while it shows, keeps the oscillator that plays it in
/// step (every edit is heard a moment later), saves the set when it is hidden or goes, and takes
/// audio and ".sample" files dropped on it. For the message thread.
#pragma once

#include "base/files/FolderWatcher.h"
#include "samples/sets/SampleEditorEngine.h"
#include "ui/editor/roles/SampleEditorRole.h"
#include "ui/layout/LayoutSupport.h"
#include "ui/parts/sampleeditor/GUI_Info.h"
#include "ui/parts/sampleeditor/GUI_Toolbar.h"
#include "ui/parts/sampleeditor/GUI_UserSamplesTree.h"
#include "ui/parts/sampleeditor/GUI_Variations.h"
#include "ui/parts/sampleeditor/display/GUI_SampleDisplay.h"
#include "ui/parts/sampleeditor/display/GUI_SampleKeyboard.h"
#include "ui/parts/sampleeditor/display/GUI_Zones.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/labels/GUI_DecorativeLine.h"
#include "ui/widgets/labels/GUI_Label.h"
#include "ui/widgets/selectors/GUI_TabFrame.h"

class OS;

namespace UserSamples {

class GUI_UserSamples final : public Kivo::SkinnedComponent,
                              public SampleEditorRole,
                              public juce::FileDragAndDropTarget,
                              public GUI_UserSamplesTree::Owner,
                              private Kivo::FolderWatcher::Listener,
                              private juce::Timer,
                              private SampleEditorEngine::Listener {
public:
    /// A rounded panel in a colour that the info panel gives it.
    class GUI_Background final : public juce::Component {
    public:
        explicit GUI_Background(const juce::String& name) : juce::Component(name) {}
        void paint(juce::Graphics& g) override;
        juce::Colour colour = juce::Colours::transparentBlack;
    };

    explicit GUI_UserSamples(EditorContext& editor);
    ~GUI_UserSamples() override;

    juce::Component& getComponent() override { return *this; }
    void openSample(int slot, const juce::String& sampleName) override;
    void setOscillator(int layer, int slot) override;
    void clearSelection() override;
    void setLiveUpdate(bool on) override;
    void refresh() override;
    void updateMeters() override;

    bool isLive() const { return liveUpdate; }
    /// An edit waits for the live update's delay to pass.
    bool hasPendingPush() const { return isTimerRunning(); }
    int getOscillator() const { return oscillator; }

    /// Saves the open set, and says so when that fails. True when there was nothing to save.
    bool saveOpenSet() override;
    /// Opens the set file in place of the open set, which is saved first, and loads it into the
    /// page's oscillator. A file that cannot be read is reported and leaves an empty set.
    void openSetFile(const juce::File& setFile) override;
    void startNewSet() override;
    void setRenamed(const juce::File& setFile) override;
    void setDeleting(const juce::File& setFile) override;

    GUI_UserSamplesTree& getTree() { return tree; }
    GUI_Info& getInfo() { return info; }
    GUI_Toolbar& getToolbar() { return toolbar; }
    GUI_Variations& getVariations() { return variations; }
    GUI_SampleDisplay& getDisplay() { return display; }
    GUI_SampleKeyboard& getKeyboard() { return keyboard; }

    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray& files, int x, int y) override;
    void fileDragExit(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;

private:
    void initLiveUpdate();
    /// `finish` also saves the set and reloads the slot from the file, whose loops then carry
    /// their rendered crossfades again.
    void endLiveUpdate(bool finish);
    void pushToEngine();
    void timerCallback() override;
    void fileChanged(SampleEditorEngine& engine) override;
    void fileChanged(const juce::File& file) override;
    void reloadOscillator(const juce::String& sampleName);
    void reportImport(const Kivo::Result<>& result, const juce::String& sampleName);

    EditorContext& editor;
    OS& os;
    SampleEditorEngine& engine;
    SAMPLE_SETTINGS& settings;

    Kivo::GUI_Card lOuter{"lOuter", Kivo::Colour::secondary, 7.0f, 1.0f};
    Kivo::GUI_Card lInner{"lInner", Kivo::Colour::containerBG, 5.0f, 1.0f};
    Kivo::GUI_Card rOuter{"rOuter", Kivo::Colour::secondary, 7.0f, 1.0f};
    Kivo::GUI_Card rInner{"rInner", Kivo::Colour::containerBG, 5.0f, 1.0f};
    GUI_UserSamplesTree tree;
    GUI_Background infoBack{"infoBack"};
    Kivo::GUI_Label audioFilesLabel{"Audio Files", "Audio Files", Kivo::Colour::text,
                                    Kivo::FontStyle::folders, juce::Justification::centredLeft};
    Kivo::GUI_Label sampleInfoLabel{"Sample Info", "Sample Info", Kivo::Colour::text,
                                    Kivo::FontStyle::folders, juce::Justification::centredLeft};
    Kivo::GUI_DecorativeLine line1{"line1", Kivo::Colour::text, 0.1f};
    Kivo::GUI_DecorativeLine line2{"line2", Kivo::Colour::text, 0.1f};
    GUI_Toolbar toolbar;
    Kivo::GUI_TabFrame tabs{"tabs"};
    GUI_Variations variations;
    GUI_SampleDisplay display;
    GUI_SampleKeyboard keyboard;
    GUI_Zones zones;
    GUI_Info info;
    Kivo::LayoutSupport layout{*this};

    int oscillator = 0;
    bool dragOver = false;
    bool liveUpdate = false;
    bool closing = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    /// The zones, while the oscillator follows their edits.
    Kivo::BindingSet liveEdits;
};

} // namespace UserSamples
