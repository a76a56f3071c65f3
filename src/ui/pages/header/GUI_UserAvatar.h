/// The round button at the right end of the header that opens the user menu: the user's picture
/// when "avatar.png" exists in the product's data folder, else a ghost, inside a ring that pulses
/// orange while something is busy and red after an error. For the message thread.
#pragma once

#include "base/files/FolderWatcher.h"
#include "ui/pages/header/MidiMapBrowser.h"
#include "ui/skin/SkinSupport.h"
#include "ui/widgets/buttons/GUI_Button.h"

#include <functional>
#include <memory>
#include <thread>

class EditorContext;

namespace Kivo {

class ModalDialog;

class GUI_UserAvatar final : public GUI_Button,
                             private juce::Timer,
                             public FolderWatcher::Listener {
public:
    using Activity = SkinSupport::Activity;

    explicit GUI_UserAvatar(EditorContext& editor);
    ~GUI_UserAvatar() override;

    /// The picture is the child "avatar.png" of the folder; an empty path means none.
    void setAvatarFolder(const juce::String& folder);
    void loadAvatarImage();
    bool hasPicture() const { return avatarImage.isValid(); }

    void setBusy(Activity state);
    Activity getActivity() const { return activity; }
    /// The ring's colour now, with its pulse.
    juce::Colour getRingColour() const;

    /// The user menu as it would open now.
    juce::PopupMenu makeMenu();
    void showMenu();

    /// The window at the scale, which new windows also take.
    void setInterfaceScale(float scale);
    void showManual();
    /// Asks the version server on a worker; the reply or the failure opens a dialog.
    void showVersionHistory();
    bool isRequestRunning() const { return requestRunning; }
    ModalDialog* getInfoDialog() { return infoDialog.get(); }
    MidiMapBrowser& getMidiMaps() { return midiMaps; }

    /// Kept, but shown nowhere: the avatar has no tooltip.
    void setTooltip(const juce::String& text) override { ownTooltip = text; }
    juce::String getTooltip() override { return {}; }

    void fileChanged(const juce::File& file) override;
    void paintButton(juce::Graphics& g, bool isHighlighted, bool isDown) override;
    void parentHierarchyChanged() override;

    /// The milliseconds clock of the pulse; tests replace it.
    std::function<double()> clock;

private:
    void timerCallback() override;
    void showVersionReply(const juce::String& reply);
    void showInfoDialog(const juce::String& title, const juce::String& message,
                        std::unique_ptr<juce::Component> view);
    Kivo::SkinSupport* findContent();

    EditorContext& editor;
    juce::Image avatarImage, highlightImage;
    juce::File avatarFile;
    Activity activity = Activity::idle;
    double activityTime = 0.0; ///< milliseconds while not idle; never reset
    double lastTick = 0.0;
    juce::String ownTooltip;
    MidiMapBrowser midiMaps;
    /// The version history or its error; kept until its button has been pressed.
    std::unique_ptr<ModalDialog> infoDialog;
    bool requestRunning = false;
    Activity activityBeforeRequest = Activity::idle;
    std::jthread request; ///< last: stopped and joined before the rest goes
};

} // namespace Kivo
