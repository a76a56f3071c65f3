/// The dialog in which the user sets the options of a batch run over presets: author, optimising,
/// unused samples and a dry run. For the message thread.
#pragma once

#include "tools/ProcessorOptions.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/widgets/buttons/IOSToggle.h"
#include "ui/widgets/text/TextEditorEx.h"

namespace Kivo {

class GUI_PresetProcessingDialog : public ModalDialog {
public:
    using Options = Preset_ProcessorOptions;

    /// The folders and switches under the title.
    class Controls final : public juce::Component {
    public:
        Controls(const juce::String& presetsFolder, const juce::String& samplesFolder);
        ~Controls() override;

        void paint(juce::Graphics& g) override;
        void resized() override;

        IOSToggle overwriteAuthor{"Overwrite author"}, optimize{"Optimize"},
            detectUnusedSamples{"detect unused samples"}, simulate{"Simulate"};
        TextEditorEx author;

        static constexpr int width = 500, height = 250;
        static constexpr juce::uint32 tickColour = 0xFF1AB188;
        static constexpr float disabledAlpha = 0.25f;

    private:
        LookAndFeel look;
        juce::String presets, samples;
    };

    /// Buttons: 0 "Cancel", 1 "Process".
    GUI_PresetProcessingDialog(const juce::String& presetsFolder,
                               const juce::String& samplesFolder);
    ~GUI_PresetProcessingDialog() override;

    Options getOptions() const;
    Controls& getControls() { return controls; }

    static constexpr int processButton = 1;

private:
    Controls controls;
};

} // namespace Kivo
