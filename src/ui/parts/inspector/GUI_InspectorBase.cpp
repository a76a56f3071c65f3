/*
 * Lays a panel out from its stored document and passes the new size on: setLayout() applies the
 * document, lets applySize() adjust the result, and then has the enclosing column place its rows
 * again. That order matters, because the column reads the height that applySize() leaves.
 */
#include "ui/parts/inspector/GUI_InspectorBase.h"

#include "ui/editor/Decorations.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/lists/GUI_ComponentArranger.h"

GUI_InspectorBase::GUI_InspectorBase(EditorContext& context, const juce::String& name)
    : SkinnedComponent(name), editor(context), layout(*this, createDecoration) {
    // A press on the title strip starts a reorder; it hands the focus to none of the controls.
    setMouseClickGrabsKeyboardFocus(false);
    disabler.setMouseClickGrabsKeyboardFocus(false);
    addAndMakeVisible(disabler);
    addAndMakeVisible(enable);
    const auto white = juce::Colours::white;
    Kivo::setTextEditorColours(*this, white.withAlpha(0.5f), white.withAlpha(0.8f), white);
}

GUI_InspectorBase::~GUI_InspectorBase() = default;

void GUI_InspectorBase::setLayoutName(const juce::String& name) {
    document = name;
    setLayout();
}

void GUI_InspectorBase::setLayout() {
    // True for the whole pass, including resize callbacks that run inside it; the former value
    // comes back when the method is left.
    const juce::ScopedValueSetter<bool> inPass(layingOut, true);
    layout.setLayout({"constants.json", document});
    applySize();
    relayoutColumn();
    repaint();
}

void GUI_InspectorBase::relayoutColumn() {
    // Walks up to the nearest arranger and stops there. A panel without one, such as a header
    // outside the column, changes nothing.
    for (auto* above = getParentComponent(); above != nullptr; above = above->getParentComponent())
        if (auto* column = dynamic_cast<Kivo::GUI_ComponentArranger*>(above)) {
            column->resized();
            return;
        }
}

bool GUI_InspectorBase::hitTest(int x, int y) {
    // A middle-button drag pans what lies behind.
    if (juce::ModifierKeys::currentModifiers.isMiddleButtonDown())
        return false;
    return Component::hitTest(x, y);
}

void GUI_InspectorBase::resized() {
    disabler.setBounds(getLocalBounds());
}
