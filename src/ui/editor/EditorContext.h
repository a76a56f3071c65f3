/// What a page or panel of the editor may reach: the kit's widget context, the engine and what the
/// processor gives the editor, the front panel's operations, undo snapshots, command targets, the
/// editor's own action broadcaster, the two look-and-feels and a few window operations. The editor
/// implements it; pages include this and never the editor or another page. For the message thread.
#pragma once

#include "ui/editor/PageIds.h"
#include "ui/widgets/WidgetContext.h"

class AsyncPresetIO;
class FXGroupEffects;
class GUI_LumarLookAndFeel;
class GUI_RetroLookAndFeel;
class GeneratorClipboard;
class LayerClipboard;
class LumarAudioProcessor;
class OS;
class Preferences;
struct OS_PRESET;

namespace Kivo {
struct ContentCaches;
struct InstanceRecords;
class FilenameCachePool;
class FolderWatcher;
class GUI_Lib_History;
class PresetNameCache;
class PresetPreviews;
class Settings;
} // namespace Kivo

namespace juce {
class ActionBroadcaster;
class File;
class ApplicationCommandTarget;
class Component;
class MidiKeyboardState;
class String;
class StringArray;
} // namespace juce

class EditorContext : public Kivo::WidgetContext {
public:
    virtual OS& getOS() = 0;

    /// The engine's preset image, which the pages' controls edit.
    OS_PRESET& image();
    /// The instance's own records beside the preset.
    Kivo::InstanceRecords& instanceRecords();
    /// The live effects of group 0..16, for the displays that show them.
    FXGroupEffects& getFxGroupForDisplay(int group);
    /// The instance's keyboard state, which the editor's keyboards show and play.
    juce::MidiKeyboardState& getKeyboardState();
    /// The librarian's back and forward history, which outlives the editor.
    Kivo::GUI_Lib_History& getLibrarianHistory();
    /// The preset worker, which loads and saves files and announces on its own broadcaster.
    AsyncPresetIO& getPresetIO();
    /// Announces a preset or a bank that the host has set, as the preset worker announces its
    /// loads.
    juce::ActionBroadcaster& getHostStateBroadcaster();
    /// How the host reaches this instance, as the plug-in formats describe themselves: "VST3",
    /// "Standalone", "Undefined" where no format wraps it, and so on.
    juce::String getHostFormat();
    /// A note's name, "C3" or "F#-1", in the octave numbering that the user chose.
    juce::String getNoteName(int note);
    /// Tunes the instance to a scale's lines (none for equal temperament) from the note given;
    /// false, with the tuning as it was, for lines that are no scale.
    bool setTuningFromScale(const juce::String& name, bool fromUserFile,
                            const juce::StringArray& lines, int rootNote);

    // What every instance of the process shares.

    Preferences& getPreferences();
    Kivo::Settings& getSharedSettings();
    Kivo::FolderWatcher& getFolderWatcher();
    const Kivo::ContentCaches& getContentCaches();
    Kivo::PresetNameCache& getPresetCatalogue();
    /// The preview clips beside the presets, which follow a preset that is renamed or deleted.
    Kivo::PresetPreviews& getPresetPreviews();
    LayerClipboard& getLayerClipboard();
    GeneratorClipboard& getGeneratorClipboard();
    /// The shared file lists that the preset browsers filter.
    Kivo::FilenameCachePool& getFilenameCachePool();
    /// An installed pack lists the content folder of this name, so that it is not the user's to
    /// change.
    bool isPackContentFolder(const juce::String& name);
    /// A browser renamed or moved a preset file, or a folder of them: when it was the current
    /// preset, or held it, the current file follows, and the header shows a renamed preset's new
    /// name, under which it is saved from then on.
    void presetFileMoved(const juce::File& from, const juce::File& to);
    /// The user asked for displays that hold still.
    bool limitsAnimations();

    // The front panel.

    /// An id out of range changes nothing.
    virtual void showPage(PageId id) = 0;
    /// -1 is the preset's own (Main), 0..15 the layers; others are ignored.
    virtual void selectLayer(int layer) = 0;
    /// Shows the layers page on an oscillator (0..63): the layer selected there stays when it
    /// plays the oscillator, else the first layer that does is selected.
    virtual void showOscillator(int slot) = 0;
    /// After anything that changed the engine's state: refreshes the page that shows and marks
    /// the others to be refreshed when they are next shown.
    virtual void refreshAll() = 0;
    /// Refreshes the page at once when it shows, else when it is next shown.
    virtual void invalidatePage(PageId id) = 0;
    virtual PageId getCurrentPageId() = 0;
    /// A registered modulation target whose live value its panel works out itself: the editor
    /// hands it none while it is off, and a drop on it still writes a row.
    virtual void setModulationTargetEnabled(int index, Kivo::ModulationPage page, bool enabled) = 0;
    /// Exactly one folder of the content library is selected in the current librarian, so that
    /// the sound can be saved into it; the second also asks that no installed pack lists it.
    virtual bool isContentFolderSelected() = 0;
    virtual bool isEditableContentFolderSelected() = 0;
    /// Points the chain editor of the page that shows (the routing page's, else the one beside
    /// the librarian) at a position of its chain.
    virtual void highlightChainSlot(int position) = 0;
    /// Freezes the picture of the pages until the next load has been taken up.
    virtual void showLoadingOverlay() = 0;
    virtual void hideLoadingOverlay() = 0;

    /// After an edit that the binder does not see: a step is taken 250 ms (slow) or 50 ms after
    /// the last such request.
    virtual void requestUndoSnapshot(bool slow) = 0;
    /// Undo and redo of the engine's history; the preset file and the librarian selection follow.
    virtual void undo() = 0;
    virtual void redo() = 0;

    /// `shownBy` is the component whose focus lets the target take commands.
    virtual void registerCommandTarget(juce::ApplicationCommandTarget& target,
                                       juce::Component& shownBy) = 0;
    virtual void unregisterCommandTarget(juce::ApplicationCommandTarget& target) = 0;
    virtual juce::ApplicationCommandTarget*
    getNextCommandTargetAfter(juce::ApplicationCommandTarget& target) = 0;
    /// Binds the keys of the key-hook mode that the preferences now hold.
    virtual void setupKeyMappings() = 0;

    /// The shell's messages to itself, such as "sortOrder_changed".
    virtual juce::ActionBroadcaster& getActionBroadcaster() = 0;
    virtual GUI_LumarLookAndFeel& getMainLookAndFeel() = 0;
    virtual GUI_RetroLookAndFeel& getRetroLookAndFeel() = 0;

    virtual void showBackSide() = 0;
    virtual juce::Component* getComponentUnderMouse() = 0;
    virtual void showStartupNotices() = 0;

protected:
    ~EditorContext() override = default;

    /// Only what this context gives of the processor, above, reaches the pages.
    virtual LumarAudioProcessor& getProcessor() = 0;
};
