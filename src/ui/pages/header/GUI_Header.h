/// The header bar of the front panel: `GUI_HeaderBase`'s controls placed by "header.json", bound
/// to the preset's category, name and output level, with the preset buttons' actions, their MIDI
/// learn and the preset menu. For the message thread.
#pragma once

#include "ui/layout/LayoutSupport.h"
#include "ui/pages/header/GUI_HeaderBase.h"
#include "ui/widgets/binding/BindingSet.h"

class GUI_Header final : public GUI_HeaderBase, private juce::AsyncUpdater {
public:
    explicit GUI_Header(EditorContext& editor);
    ~GUI_Header() override;

    /// The menu of saving, resets and templates, built as it would open now.
    juce::PopupMenu makePresetMenu();
    void showPresetMenu();

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void handleAsyncUpdate() override;

    Kivo::LayoutSupport layout{*this};
    /// Commits after an edit by itself, since the name is typed and not dialled.
    Kivo::BindingSet bindings;
};
