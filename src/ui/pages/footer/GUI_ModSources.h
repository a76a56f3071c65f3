/// The footer's two free modulation sources: each shows one source chosen from a menu of the
/// global, layer and effect-group sources, with a handle that drags it onto a control and, where
/// the source has one, a dial for its rate or value. The choice lives only as long as the window.
/// For the message thread.
#pragma once

#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/labels/GUI_Filler.h"
#include "ui/widgets/labels/GUI_Label.h"
#include "ui/widgets/modulation/GUI_ModSourceDragger.h"

#include <array>
#include <memory>

class EditorContext;

class GUI_ModSources final : public juce::Component {
public:
    using Scope = Kivo::GUI_ModulationDragSource::Scope;

    struct Source {
        Scope scope = Scope::global;
        juce::String name;
        uint32_t unit = 0; ///< the layer or the effect group

        bool operator==(const Source&) const = default;
    };

    /// The field that a source's dial moves: a byte of 0..127 or a float of 0..1, or neither.
    struct ValueFields {
        int8_t* byte = nullptr;
        float* proportion = nullptr;
    };

    class GUI_ModSource final : public juce::Component {
    public:
        explicit GUI_ModSource(EditorContext& editor);

        /// Shows the source, gives the handle to it and binds the dial to its field.
        void setSource(const Source& source);
        const Source& getSource() const { return source; }

        void updateLabel();
        void updateDial();
        ValueFields getSourceValueFields() const;

        /// The menu of every source, by scope, as a click opens it.
        juce::PopupMenu buildMenu();

        void mouseUp(const juce::MouseEvent& event) override;
        void paint(juce::Graphics& g) override;

        Kivo::GUI_ModSourceDragger handle;
        Kivo::GUI_Filler divider;
        Kivo::GUI_Label label;
        Kivo::GUI_Dial dial{"dial", "macros"};

    private:
        EditorContext& editor;
        Source source;
        /// The dial's binding to the field of the source shown, which commits its edits: rates
        /// are taken up by the commit, values the engine reads as they are.
        Kivo::BindingSet dialBinding;
    };

    explicit GUI_ModSources(EditorContext& editor);

    GUI_ModSource& getSlot(int slot) { return *slots[size_t(slot)]; }

    static constexpr int numSlots = 2;
    static constexpr float labelAlpha = 0.7f;

private:
    std::array<std::unique_ptr<GUI_ModSource>, numSlots> slots;
};
