/// The text field in which a control's value is typed in place. It ends exactly once, whichever of
/// Return, Escape and focus loss comes first, and is deleted on a later turn of the message loop,
/// since it may be inside its own key or focus handler then. For the message thread.
#pragma once

#include "ui/widgets/text/TextEditorEx.h"

#include <functional>
#include <memory>

namespace Kivo {

class InlineValueEditor {
public:
    InlineValueEditor() = default;
    ~InlineValueEditor();

    /// Replaces a field that is open, which then commits nothing. The field is added to `parent`,
    /// made visible and given the text; the caller places it and gives it the focus.
    TextEditorEx& open(juce::Component& parent, const juce::String& text);

    bool isOpen() const { return editor != nullptr; }
    TextEditorEx* getEditor() const { return editor.get(); }

    /// Ends the edit; `commit` hands a changed text to `onCommit`.
    void finish(bool commit);

    /// Gets the typed text, only when it differs from the one shown at the start.
    std::function<void(const juce::String&)> onCommit;
    /// After every end, committed or not.
    std::function<void()> onClosed;
    /// Whether losing the focus commits; otherwise it only ends the edit.
    bool commitOnFocusLost = true;

private:
    std::unique_ptr<TextEditorEx> editor;
    juce::String startText;
};

} // namespace Kivo
