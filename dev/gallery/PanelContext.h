/// What an editor page asks of the editor, for sheets that show pages or panels without one: the
/// kit's context over a real engine, whose commits update it, and front-panel operations that go
/// nowhere. For the message thread.
#pragma once

#include "engine/LumarAudioProcessor.h"
#include "gallery/KitContext.h"
#include "ui/editor/EditorContext.h"
#include "ui/skin/LumarLookAndFeel.h"

namespace Kivo::gallery {

class PanelContext : public KitContext, public EditorContext {
public:
    explicit PanelContext(LumarAudioProcessor& played) : processor(played) {
        binder.addAutoParameters(processor);
    }

    MoraDirectMemory& getDirectMemory() override { return binder; }
    void commit() override { processor.getEngine().update(); }
    Mora* getEngine() override { return &processor.getEngine(); }
    void registerModulationTarget(GUI_ModulationValue&, int, ModulationPage) override {}
    void unregisterModulationTarget(const GUI_ModulationValue*, ModulationPage) override {}
    DialogService& getDialogs() override { return *this; }
    std::pair<juce::Colour, juce::Colour> getLayerColour(int layer, bool button, bool selected,
                                                         float intensity) override {
        return KitContext::getLayerColour(layer, button, selected, intensity);
    }
    std::pair<juce::Colour, juce::Colour> getOscillatorColour(int slot, bool button, bool selected,
                                                              float intensity) override {
        return KitContext::getOscillatorColour(slot, button, selected, intensity);
    }

    LumarAudioProcessor& getProcessor() override { return processor; }
    OS& getOS() override { return processor.getEngine(); }
    void showPage(PageId) override {}
    void selectLayer(int) override {}
    void refreshAll() override { binder.refreshAll(); }
    void invalidatePage(PageId) override {}
    PageId getCurrentPageId() override { return PageId::routing; }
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
    juce::ActionBroadcaster& getActionBroadcaster() override { return broadcaster; }
    GUI_LumarLookAndFeel& getMainLookAndFeel() override { return mainLook; }
    GUI_RetroLookAndFeel& getRetroLookAndFeel() override { return retroLook; }
    void showBackSide() override {}
    juce::Component* getComponentUnderMouse() override { return nullptr; }
    void showStartupNotices() override {}

private:
    LumarAudioProcessor& processor;
    juce::ActionBroadcaster broadcaster;
    GUI_LumarLookAndFeel mainLook;
    GUI_RetroLookAndFeel retroLook;
};

} // namespace Kivo::gallery
