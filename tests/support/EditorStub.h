/// What a page or panel asks of the editor beyond the widget context, answered by nothing: for the
/// tests and the gallery, which show pages and panels without an editor window. `Widgets` is the
/// widget context that answers the rest, over the processor that the stub hands out. For the
/// message thread.
#pragma once

#include "engine/LumarAudioProcessor.h"
#include "ui/editor/EditorContext.h"
#include "ui/skin/LumarLookAndFeel.h"

#include <utility>

namespace Kivo::test {

// `Widgets` comes first among the bases and supplies the widget context, so it must have every
// method that is called below as `Widgets::`. Calls into the editor proper end in the stub itself:
// most do nothing, a few return a fixed value or a member.
template <class Widgets>
class EditorStub : public Widgets, public EditorContext {
public:
    // The arguments go to the `Widgets` constructor untouched, and it runs before `played` is
    // bound, so it cannot rely on `getProcessor`. Only a reference to the processor is kept: it
    // must outlive the stub.
    template <class... Arguments>
    explicit EditorStub(LumarAudioProcessor& played, Arguments&&... arguments)
        : Widgets(std::forward<Arguments>(arguments)...), played(played) {}

    // The `Widgets::` in this and the next forwarders is needed: without it the name would find
    // this override again, and the call would recurse without end.
    MoraDirectMemory& getDirectMemory() override { return Widgets::getDirectMemory(); }
    void commit() override { Widgets::commit(); }
    Mora* getEngine() override { return Widgets::getEngine(); }
    void registerModulationTarget(GUI_ModulationValue& target, int index,
                                  ModulationPage page) override {
        Widgets::registerModulationTarget(target, index, page);
    }
    void unregisterModulationTarget(const GUI_ModulationValue* target,
                                    ModulationPage page) override {
        Widgets::unregisterModulationTarget(target, page);
    }
    DialogService& getDialogs() override { return Widgets::getDialogs(); }
    std::pair<juce::Colour, juce::Colour> getLayerColour(int layer, bool button, bool selected,
                                                         float intensity) override {
        return Widgets::getLayerColour(layer, button, selected, intensity);
    }
    std::pair<juce::Colour, juce::Colour> getOscillatorColour(int slot, bool button, bool selected,
                                                              float intensity) override {
        return Widgets::getOscillatorColour(slot, button, selected, intensity);
    }

    LumarAudioProcessor& getProcessor() override { return played; }
    // This comes from the processor, while `getEngine` answers from `Widgets`. Whoever builds the
    // stub must hand both the same engine if a page is to see one state.
    OS& getOS() override { return played.getEngine(); }
    void showPage(PageId) override {}
    void selectLayer(int) override {}
    void showOscillator(int) override {}
    // Not empty like its neighbours: it passes through the forwarder above to the memory that
    // `Widgets` holds.
    void refreshAll() override { getDirectMemory().refreshAll(); }
    void invalidatePage(PageId) override {}
    // Fixed, whatever `showPage` was asked for.
    PageId getCurrentPageId() override { return PageId::routing; }
    void setModulationTargetEnabled(int index, ModulationPage, bool on) override {
        // Erasing first keeps an index in the list at most once: switching 3 off twice leaves one
        // 3, and switching it on then leaves none. The page is not recorded, so the same index on
        // two pages shares one entry.
        std::erase(offTargets, index);
        if (!on)
            offTargets.push_back(index);
    }
    bool isContentFolderSelected() override { return false; }
    bool isEditableContentFolderSelected() override { return false; }
    void highlightChainSlot(int) override {}
    void showLoadingOverlay() override {}
    void hideLoadingOverlay() override {}
    void requestUndoSnapshot(bool) override {}
    void undo() override {}
    void redo() override {}
    void registerCommandTarget(juce::ApplicationCommandTarget&, juce::Component&) override {}
    void unregisterCommandTarget(juce::ApplicationCommandTarget&) override {}
    juce::ApplicationCommandTarget*
    getNextCommandTargetAfter(juce::ApplicationCommandTarget&) override {
        return nullptr;
    }
    void setupKeyMappings() override {}
    // A real broadcaster, so that listeners can register, though the stub itself sends nothing
    // through it.
    juce::ActionBroadcaster& getActionBroadcaster() override { return broadcaster; }
    GUI_LumarLookAndFeel& getMainLookAndFeel() override { return mainLook; }
    GUI_RetroLookAndFeel& getRetroLookAndFeel() override { return retroLook; }
    void showBackSide() override {}
    juce::Component* getComponentUnderMouse() override { return nullptr; }
    void showStartupNotices() override {}

    /// The modulation targets that the editor hands no live values.
    std::vector<int> offTargets;

private:
    LumarAudioProcessor& played;
    juce::ActionBroadcaster broadcaster;
    // Both looks are destroyed before the `Widgets` base, so components that use them must be gone
    // before the stub.
    GUI_LumarLookAndFeel mainLook;
    GUI_RetroLookAndFeel retroLook;
};

} // namespace Kivo::test
