/// The retro LCD's info area. Its left half shows the preset's name (editable, with previous and
/// next), the name and value of the knob under the mouse, or a loading bar; its right half CPU and
/// voices, the sample memory or the author, one at a time, chosen by clicking the title. For the
/// message thread.
#pragma once

#include "ui/pages/retro/widgets/RetroHeaders.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/labels/GUI_Label.h"
#include "ui/widgets/meters/LevelBars.h"
#include "ui/widgets/text/TextEditorEx.h"

class EditorContext;

namespace Kivo {
class GUI_Dial;
}

class GUI_RetroInfoArea : public juce::Component {
public:
    enum class RightPage { info, memory, author };

    explicit GUI_RetroInfoArea(EditorContext& editor);
    ~GUI_RetroInfoArea() override;

    void showLoading();
    void hideLoading();
    /// The author and the memory.
    void refreshPresetInfo();
    /// CPU, voices and, while it shows, the loading bar.
    void updateMeters();
    /// While a load runs, when the shell's tick does nothing else.
    void updateLoadingBar();
    void showDialInfo(Kivo::GUI_Dial& dial);

    /// The knob's name on the LCD: its section, a blank and its own name, or the table's text.
    static juce::String displayNameOf(const juce::Component& dial);

    RightPage getRightPage() const { return RightPage(rightPage); }

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseWheelMove(const juce::MouseEvent& event,
                        const juce::MouseWheelDetails& wheel) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    /// A row of the info page: icon, number, unit and bar.
    struct Meter {
        Meter(const juce::String& name, const char* icon, const juce::String& unitText);
        juce::Component row;
        Kivo::PathIcon icon;
        Kivo::GUI_Label display;
        Kivo::GUI_Label unit;
        Kivo::GUI_IndicatorBar bar;
    };

    /// A page of the right half with an icon and a line.
    struct Line {
        Line(const juce::String& name, const char* icon);
        juce::Component panel;
        retro::GUI_RetroHeader header;
        Kivo::PathIcon icon;
        Kivo::GUI_Label display;
    };

    juce::Component preset{"preset"};
    retro::GUI_RetroHeader presetHeader{"name"};
    retro::GUI_RetroHeaderButton_prev previous;
    retro::GUI_RetroHeaderButton_next next;
    Kivo::TextEditorEx name{"name"};

    juce::Component data{"data"};
    retro::GUI_RetroHeader dataHeader{"data"};
    Kivo::GUI_Label dataDisplay;

    juce::Component loading{"loading"};
    retro::GUI_RetroHeader loadingHeader{"loading preset"};
    Kivo::GUI_IndicatorBar loadingBar;

    juce::Component info{"info"};
    retro::GUI_RetroHeader infoHeader{"info"};
    Meter cpu, voices;

    Line memory, author;

private:
    void followDial(const juce::MouseEvent& event);
    void showLeft(juce::Component& shown);
    void nextRightPage();
    void listenTo(juce::Component* newParent);

    EditorContext& editor;
    Kivo::GUI_Dial* hovered = nullptr;
    int rightPage = 0;
    juce::Component* listenedParent = nullptr;
    /// The preset name's binding, let go with the area; the name commits on return and on leaving
    /// the field.
    Kivo::BindingSet bindings;
};
