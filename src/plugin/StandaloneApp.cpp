// The standalone program: the plug-in played through the computer's audio and MIDI devices, its
// editor in the program's own window. The devices, the settings file and the state that the program
// keeps from one run to the next are the plug-in framework's; the window is ours. Built into the
// standalone alone.

#include <juce_core/system/juce_TargetPlatform.h>

#include <juce_audio_plugin_client/detail/juce_CheckSettingMacros.h>
#include <juce_audio_plugin_client/detail/juce_IncludeModuleHeaders.h>
#include <juce_audio_plugin_client/detail/juce_IncludeSystemHeaders.h>
#include <juce_audio_plugin_client/detail/juce_PluginUtilities.h>

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include "ui/editor/StandaloneWindow.h"

namespace {

/// Where the window stood when the program last ended, in the settings file.
constexpr char windowXKey[] = "windowX", windowYKey[] = "windowY";
constexpr int noPlace = -100;
/// The last state file, in the settings file.
constexpr char lastStateFileKey[] = "lastStateFile";

class StandaloneApplication final : public juce::JUCEApplication {
public:
    StandaloneApplication() {
        juce::PropertiesFile::Options options;
        options.applicationName = JucePlugin_Name;
        options.filenameSuffix = ".settings";
        options.folderName = "~/.config";
        settings.setStorageParameters(options);
    }

    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted(const juce::String&) override {}

    void initialise(const juce::String&) override {
        holder = std::make_unique<juce::StandalonePluginHolder>(settings.getUserSettings(), false);
        if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
            return; // nowhere to show a window: the program plays on
        window = std::make_unique<StandaloneWindow>(
            getApplicationName(),
            StandaloneWindow::Program{
                .devices = &holder->deviceManager,
                .lastStateFile = [this] { return lastStateFile(); },
                .keepStateFile = [this](const juce::File& chosen) { keepStateFile(chosen); },
                .resetState = [this] { resetToDefaultState(); },
                .close =
                    [this] {
                        holder->savePluginState();
                        quit();
                    },
            });
        window->showEditorOf(*holder->processor);
        placeWindow();
        window->keepOnScreen();
        window->setVisible(true);
    }

    void shutdown() override {
        if (window != nullptr)
            if (auto* stored = holder->settings.get()) {
                stored->setValue(windowXKey, window->getX());
                stored->setValue(windowYKey, window->getY());
            }
        if (holder != nullptr)
            holder->stopPlaying();
        window.reset();
        holder.reset();
        settings.saveIfNeeded();
    }

    void systemRequestedQuit() override {
        if (holder != nullptr)
            holder->savePluginState();
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents()) {
            constexpr int retryMilliseconds = 100;
            juce::Timer::callAfterDelay(retryMilliseconds, [] {
                if (auto* application = juce::JUCEApplicationBase::getInstance())
                    application->systemRequestedQuit();
            });
        } else {
            quit();
        }
    }

private:
    /// The state file last saved or loaded, in the settings under the framework's player's own key;
    /// none while none was. The player's own answer is the documents folder then, which need not
    /// be there.
    juce::File lastStateFile() const {
        auto* stored = holder->settings.get();
        const auto path = stored != nullptr ? stored->getValue(lastStateFileKey) : juce::String();
        return juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
    }
    void keepStateFile(const juce::File& chosen) {
        if (auto* stored = holder->settings.get())
            stored->setValue(lastStateFileKey, chosen.getFullPathName());
    }

    /// Where the window stood last time, or the middle of the main display.
    void placeWindow() {
        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        if (display == nullptr)
            return;
        auto* stored = holder->settings.get();
        const int x = stored != nullptr ? stored->getIntValue(windowXKey, noPlace) : noPlace;
        const int y = stored != nullptr ? stored->getIntValue(windowYKey, noPlace) : noPlace;
        if (x != noPlace && y != noPlace)
            window->setTopLeftPosition(x, y);
        else
            window->setTopLeftPosition(display->userArea.getCentreX() - window->getWidth() / 2,
                                       display->userArea.getCentreY() - window->getHeight() / 2);
    }

    void resetToDefaultState() {
        holder->stopPlaying();
        window->closeEditor();
        holder->deletePlugin();
        if (auto* stored = holder->settings.get())
            stored->removeValue("filterState");
        holder->createPlugin();
        window->showEditorOf(*holder->processor);
        holder->startPlaying();
    }

    juce::ApplicationProperties settings;
    std::unique_ptr<juce::StandalonePluginHolder> holder;
    std::unique_ptr<StandaloneWindow> window;
};

} // namespace

juce::JUCEApplicationBase* juce_CreateApplication() {
    return new StandaloneApplication;
}
