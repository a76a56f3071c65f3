/*
 * Owns at most one text field and leads Return, Escape, focus loss and reopening through finish,
 * which detaches the field before it calls anyone.
 */
#include "ui/widgets/sliders/InlineValueEditor.h"

namespace Kivo {

// The field is deleted after this body; a focus loss at that point must not call finish on an
// object half gone.
InlineValueEditor::~InlineValueEditor() {
    if (editor == nullptr)
        return;
    editor->onReturnKey = nullptr;
    editor->onEscapeKey = nullptr;
    editor->onFocusLost = nullptr;
}

TextEditorEx& InlineValueEditor::open(juce::Component& parent, const juce::String& text) {
    finish(false);
    editor = std::make_unique<TextEditorEx>();
    auto& field = *editor;
    field.setFontFollowsHeight(false);
    field.setText(text, false);
    startText = text;
    field.onReturnKey = [this] { finish(true); };
    field.onEscapeKey = [this] { finish(false); };
    field.onFocusLost = [this] { finish(commitOnFocusLost); };
    // Only a showing component can take the focus.
    parent.addAndMakeVisible(field);
    return field;
}

void InlineValueEditor::finish(bool commit) {
    if (editor == nullptr)
        return;
    // Taken first, so that the focus loss that the removal causes finds nothing to finish.
    std::shared_ptr<TextEditorEx> field(editor.release());
    field->onReturnKey = nullptr;
    field->onEscapeKey = nullptr;
    field->onFocusLost = nullptr;
    const auto text = field->getText();
    if (auto* parent = field->getParentComponent())
        parent->removeChildComponent(field.get());
    // The empty call holds a reference that outlives this function, so the field is deleted once
    // the message has been handled.
    juce::MessageManager::callAsync([field] {});
    if (commit && text != startText && onCommit)
        onCommit(text);
    if (onClosed)
        onClosed();
}

} // namespace Kivo
