/// The editor's widget context for controls whose edits the engine takes up by a commit of their
/// own, or by none, rather than by the editor's commit of the whole sound: the arpeggiator's
/// controls commit only the arpeggiators, and a macro's dial none, since the engine reads a macro
/// as it plays. Everything else goes to the editor. For the message thread.
#pragma once

#include "ui/widgets/WidgetContext.h"

#include <functional>
#include <utility>

namespace Kivo {

class OwnCommitContext final : public WidgetContext {
public:
    /// An empty `commit` commits nothing.
    OwnCommitContext(WidgetContext& editorContext, std::function<void()> commit)
        : editor(editorContext), ownCommit(std::move(commit)) {}

    MoraDirectMemory& getDirectMemory() override { return editor.getDirectMemory(); }
    void commit() override {
        if (ownCommit)
            ownCommit();
    }
    Mora* getEngine() override { return editor.getEngine(); }
    void registerModulationTarget(GUI_ModulationValue& target, int index,
                                  ModulationPage page) override {
        editor.registerModulationTarget(target, index, page);
    }
    void unregisterModulationTarget(const GUI_ModulationValue* target,
                                    ModulationPage page) override {
        editor.unregisterModulationTarget(target, page);
    }
    DialogService& getDialogs() override { return editor.getDialogs(); }
    std::pair<juce::Colour, juce::Colour> getLayerColour(int layer, bool buttonForm, bool selected,
                                                         float intensity) override {
        return editor.getLayerColour(layer, buttonForm, selected, intensity);
    }
    std::pair<juce::Colour, juce::Colour>
    getOscillatorColour(int slot, bool buttonForm, bool selected, float intensity) override {
        return editor.getOscillatorColour(slot, buttonForm, selected, intensity);
    }

private:
    WidgetContext& editor;
    std::function<void()> ownCommit;
};

} // namespace Kivo
