/// A widget context without an editor: a binder of its own, and a record of commits, modulation
/// targets and dialogs.
#pragma once

#include "ui/dialogs/DialogService.h"
#include "ui/widgets/WidgetContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Kivo::test {

// Widgets see one object in both roles: `getDialogs` returns the context itself, so what a widget
// asks through either interface ends up in the same record.
struct TestContext : WidgetContext, DialogService {
    struct Target {
        // Kept as an address to compare by; nothing here reads through it, so an entry may outlast
        // its target without harm.
        const GUI_ModulationValue* target;
        int index;
        ModulationPage page;
    };

    MoraDirectMemory& getDirectMemory() override { return binder; }
    void commit() override { ++commits; }
    Mora* getEngine() override { return nullptr; }

    void registerModulationTarget(GUI_ModulationValue& target, int index,
                                  ModulationPage page) override {
        // Index 0 leaves no entry, so a dial registered with 42 and then with 0 counts as one
        // target.
        if (index != 0)
            targets.push_back({&target, index, page});
    }
    void unregisterModulationTarget(const GUI_ModulationValue* target,
                                    ModulationPage page) override {
        // Target and page must both match: the same control registered for another page keeps its
        // entry. Removing what was not registered changes nothing.
        std::erase_if(targets,
                      [&](const Target& t) { return t.target == target && t.page == page; });
    }

    DialogService& getDialogs() override { return *this; }
    std::pair<juce::Colour, juce::Colour> getLayerColour(int, bool, bool, float) override {
        return {juce::Colours::orange, juce::Colours::darkorange};
    }
    std::pair<juce::Colour, juce::Colour> getOscillatorColour(int, bool, bool, float) override {
        return {juce::Colours::teal, juce::Colours::darkcyan};
    }

    void showDialog(const juce::String& title, const juce::String& message, const juce::String&,
                    ResultHandler onResult, bool, const Placeholders&) override {
        dialogs.push_back(title);
        lastMessage = message;
        // Replaces a handler that was not answered yet, so `answer` reaches the newest question.
        lastHandler = std::move(onResult);
    }
    void showLocalisedDialog(const juce::String& key, const juce::String&, ResultHandler onResult,
                             bool, const Placeholders&) override {
        dialogs.push_back(key);
        lastHandler = std::move(onResult);
    }
    /// Answers the last dialog that took a handler, as the user would.
    void answer(int button) {
        // The handler is taken out before it runs. One that opens a further dialog can then store
        // its own handler, and a second answer without a new dialog does nothing.
        if (auto handler = std::exchange(lastHandler, {}))
            handler(button);
    }
    void showErrorDialog(const juce::String& title, const juce::String&, const juce::String&,
                         ResultHandler, bool, const Placeholders&) override {
        // The title is recorded but the handler is dropped, so `answer` still goes to the question
        // asked before the error.
        dialogs.push_back(title);
    }
    void showLocalisedErrorDialog(const juce::String& key, const juce::String&, ResultHandler, bool,
                                  const Placeholders&) override {
        dialogs.push_back(key);
    }
    void showLastError() override {}
    void clearLastError() override {}

    MoraDirectMemory binder;
    int commits = 0;
    std::vector<Target> targets;
    std::vector<juce::String> dialogs;
    juce::String lastMessage; ///< of the last question that `showDialog` asked
    ResultHandler lastHandler;
};

} // namespace Kivo::test
