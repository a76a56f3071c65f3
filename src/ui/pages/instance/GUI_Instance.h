/// The page "instance": on the left the settings that belong to this instance and are stored with
/// the host's project (tuning, transpose, velocity curve, output gain, tempo sync, the
/// arpeggiator's velocity source and sync, microtuning and scale), on the right the preferences
/// that every instance shares. A preference is saved once for each real change, and an outside edit
/// of the preferences file shows at once. For the message thread.
#pragma once

#include "base/files/FolderWatcher.h"
#include "ui/dialogs/EditorChooser.h"
#include "ui/editor/FrontPage.h"
#include "ui/editor/GUI_Page.h"
#include "ui/layout/LayoutSupport.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/GUI_iOSToggle.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/labels/GUI_Label.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"
#include "ui/widgets/sliders/GUI_MultiSlider.h"
#include "ui/widgets/sliders/GUI_NumberSlider.h"

#include <functional>
#include <memory>
#include <vector>

class EditorContext;

class GUI_Instance final : public GUI_Page,
                           public FrontPage,
                           private Kivo::FolderWatcher::Listener {
public:
    explicit GUI_Instance(EditorContext& editor);
    ~GUI_Instance() override;

    juce::Component& getComponent() override { return *this; }
    /// Shows the preferences as they stand and rebuilds the microtuning list.
    void refresh() override;
    void refreshTuning();

    void resized() override;

    /// The preference switches, by the names that the layout document uses.
    Kivo::GUI_iOSToggle* findSwitch(const juce::String& name);

    // The instance's settings.
    Kivo::GUI_NumberSlider tuning{"Tuning"}, transpose{"Transpose"}, velocityCurve{"Vel-curve"};
    Kivo::GUI_MultiSlider outputGain{"Out-gain"}, tempoSync{"Tempo-sync"},
        arpVelocitySource{"Arp-vel-src"}, arpSync{"Arp sync"};
    Kivo::GUI_DropdownMenu microtuning{"Microtuning"}, scale{"Scale"}, scaleRoot{"Scale-root"},
        scaleMode{"Scale-mode"};
    Kivo::GUI_NumberSlider middleC{"Middle C Octave"};

    /// The ids of the microtuning list that stand for no tuning and for a file of the user's.
    static constexpr int noTuningId = 999999, customTuningId = 999998;

    /// A built-in tuning: its name and the lines of its file.
    struct Tuning {
        juce::String name;
        juce::StringArray lines;
    };
    static std::vector<Tuning> builtInTunings();

    /// Asks for a file of the user's; tests answer it themselves.
    std::function<void(std::function<void(const juce::File&)> chosen)> chooseTuningFile;

private:
    /// A preference that a switch shows. `apply` runs after a real change, before the save.
    struct Preference {
        std::unique_ptr<Kivo::GUI_iOSToggle> toggle;
        std::function<bool()> read;
        std::function<void(bool)> write;
        std::function<void()> apply;
        bool inSettings = false; ///< in "settings.json" rather than "preferences.json"
        bool lastKnown = false;  ///< as last saved or read
    };

    void addPreference(Kivo::GUI_Card& card, const juce::String& name, Preference preference);
    void preferenceClicked(Preference& preference);
    void followMidiSwitch();
    void chooseMicrotuning(int id);
    void setTuning(const juce::String& name, bool fromUserFile, const juce::StringArray& lines);
    void tellEveryComponentItsLookChanged();
    void fileChanged(const juce::File& file) override;

    EditorContext& editor;
    Kivo::GUI_Label instanceLabel, settingsLabel;
    Kivo::GUI_Card instanceCard, usabilityCard, midiCard, systemCard;
    std::vector<Preference> preferences;
    int lastMiddleC = 0;
    int lastArpMode = 0;
    std::unique_ptr<Kivo::EditorChooser> fileChooser;
    Kivo::LayoutSupport layout{*this};
    /// The instance's settings, each of which its watch commits at once. After the controls, so
    /// that it lets go of them first.
    Kivo::BindingSet bindings;
};
