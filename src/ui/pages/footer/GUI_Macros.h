/// The preset's four macros in the footer: each a renamable name, a dial for its value and a handle
/// that drags the macro onto any modulatable control. A macro's name dims while nothing uses it.
/// For the message thread.
#pragma once

#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/labels/GUI_Filler.h"
#include "ui/widgets/modulation/GUI_ModSourceDragger.h"
#include "ui/widgets/text/TextEditorEx.h"

#include <array>
#include <memory>

class EditorContext;

class GUI_Macros final : public juce::Component {
public:
    class GUI_Macro final : public juce::Component {
    public:
        GUI_Macro();

        void lookAndFeelChanged() override;
        void paint(juce::Graphics& g) override;

        Kivo::GUI_ModSourceDragger handle;
        Kivo::GUI_Filler divider;
        Kivo::TextEditorEx name{"label"};
        Kivo::GUI_Dial dial{"dial", "macros"};
    };

    explicit GUI_Macros(EditorContext& editor);

    /// Marks the macros that an enabled route of the preset or the vibrato uses.
    void updateActiveSources();
    bool isInUse(int macro) const { return inUse[size_t(macro)]; }

    GUI_Macro& getMacro(int macro) { return *macros[size_t(macro)]; }

    static constexpr int numMacros = 4;
    static constexpr int maxNameLength = 31;
    static constexpr char allowedNameCharacters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_- ";
    static constexpr float usedAlpha = 0.7f, idleAlpha = 0.3f; ///< of the colour "text"

private:
    EditorContext& editor;
    std::array<std::unique_ptr<GUI_Macro>, numMacros> macros;
    /// After the macros, so that it lets go of them first. Commits nothing: the engine reads the
    /// macros as it plays, and their names are not sound.
    Kivo::BindingSet bindings;
    std::array<bool, numMacros> inUse{};
};

/// What the footer's items paint behind themselves.
void paintFooterPill(juce::Component& item, juce::Graphics& g);
