// The editor's dialog service: every request opens the one dialog on a later message-loop turn.

#include "base/product/Product.h"
#include "ui/editor/base/GUI_AudioProcessorEditor.h"
#include "ui/skin/SkinSupport.h"

namespace Kivo {
namespace {

const juce::String pluginPlaceholder("{plugin}");

juce::StringArray splitButtons(const juce::String& buttons) {
    if (buttons.isEmpty())
        return {};
    return juce::StringArray::fromTokens(buttons, "|", "");
}

} // namespace

juce::String GUI_AudioProcessorEditor::expandPlaceholders(const juce::String& message,
                                                          const Placeholders& placeholders) {
    juce::String expanded;
    int position = 0;
    while (position < message.length()) {
        const int open = message.indexOfChar(position, '{');
        const int close = open < 0 ? -1 : message.indexOfChar(open + 1, '}');
        if (close < 0) {
            expanded << message.substring(position);
            break;
        }
        const auto found = placeholders.find(message.substring(open + 1, close));
        if (found == placeholders.end()) {
            // Not a placeholder: keep the brace and look again after it.
            expanded << message.substring(position, open + 1);
            position = open + 1;
            continue;
        }
        expanded << message.substring(position, open) << found->second;
        position = close + 1;
    }
    return expanded.replace(pluginPlaceholder, Product::name);
}

void GUI_AudioProcessorEditor::showDialog(const juce::String& title, const juce::String& message,
                                          const juce::String& buttons, ResultHandler onResult,
                                          bool autoConfirm, const Placeholders& placeholders) {
    // Built after the handler that asked has returned.
    juce::MessageManager::callAsync([editor = juce::WeakReference<GUI_AudioProcessorEditor>(this),
                                     title, message, names = splitButtons(buttons),
                                     onResult = std::move(onResult), autoConfirm, placeholders] {
        if (editor == nullptr)
            return;
        if (autoConfirm) {
            if (onResult)
                onResult(names.size() - 1);
            return;
        }
        editor->openDialog(title, expandPlaceholders(message, placeholders), names, onResult);
    });
}

void GUI_AudioProcessorEditor::openDialog(const juce::String& title, const juce::String& message,
                                          const juce::StringArray& names, ResultHandler onResult) {
    dialog.clearComponents();
    if (names.isEmpty())
        dialog.addComponent(&spinner, true);
    dialog.setup(
        title, message, names,
        [editor = juce::WeakReference<GUI_AudioProcessorEditor>(this), onResult](int index) {
            if (editor == nullptr)
                return;
            // A copy, since closing may drop the handler that holds this one.
            const auto callback = onResult;
            editor->dialog.close();
            if (callback)
                callback(index);
        });
    if (content != nullptr)
        dialog.showIn(*content);
}

void GUI_AudioProcessorEditor::showLocalisedDialog(const juce::String& key,
                                                   const juce::String& buttons,
                                                   ResultHandler onResult, bool autoConfirm,
                                                   const Placeholders& placeholders) {
    showDialog(juce::translate(key + "_h"), juce::translate(key + "_b"), juce::translate(buttons),
               std::move(onResult), autoConfirm, placeholders);
}

void GUI_AudioProcessorEditor::showErrorDialog(const juce::String& title,
                                               const juce::String& message,
                                               const juce::String& buttons, ResultHandler onResult,
                                               bool autoConfirm, const Placeholders& placeholders) {
    if (content != nullptr)
        content->setBusy(SkinSupport::Activity::error);
    if (&placeholders != &lastError.placeholders)
        lastError.placeholders = placeholders;
    lastError.key = {};
    lastError.title = title;
    lastError.message = message;
    lastError.buttons = buttons;
    showDialog(title, message, buttons, std::move(onResult), autoConfirm, placeholders);
}

void GUI_AudioProcessorEditor::showLocalisedErrorDialog(const juce::String& key,
                                                        const juce::String& buttons,
                                                        ResultHandler onResult, bool autoConfirm,
                                                        const Placeholders& placeholders) {
    if (content != nullptr)
        content->setBusy(SkinSupport::Activity::error);
    if (&placeholders != &lastError.placeholders)
        lastError.placeholders = placeholders;
    lastError.key = key;
    lastError.title = {};
    lastError.message = {};
    lastError.buttons = buttons;
    showLocalisedDialog(key, buttons, std::move(onResult), autoConfirm, placeholders);
}

void GUI_AudioProcessorEditor::showLastError() {
    // Copies, since showing again records the same values.
    const auto error = lastError;
    if (error.key.isNotEmpty())
        showLocalisedErrorDialog(error.key, error.buttons, {}, false, error.placeholders);
    else if (error.title.isNotEmpty())
        showErrorDialog(error.title, error.message, error.buttons, {}, false, error.placeholders);
}

void GUI_AudioProcessorEditor::clearLastError() {
    if (lastError.key.isNotEmpty() && dialog.isOpen())
        dialog.close();
    lastError = {};
}

} // namespace Kivo
