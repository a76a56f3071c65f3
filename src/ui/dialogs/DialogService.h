/// How any part of the editor asks or tells the user something: one reusable dialog, the pressed
/// button reported through a callback. For the message thread.
#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <unordered_map>

namespace Kivo {

class DialogService {
public:
    /// "{name}" in a message becomes the value of "name"; "{plugin}" always the product's name.
    using Placeholders = std::unordered_map<juce::String, juce::String>;
    /// Gets the index of the pressed button, counted in the order of the button text.
    using ResultHandler = std::function<void(int)>;

    virtual ~DialogService() = default;

    /// `buttons` are names separated by "|"; none shows a spinner. With `autoConfirm` no dialog
    /// opens and the last button counts as pressed. The dialog opens on a later message-loop turn.
    virtual void showDialog(const juce::String& title, const juce::String& message,
                            const juce::String& buttons, ResultHandler onResult = {},
                            bool autoConfirm = false, const Placeholders& placeholders = {}) = 0;
    /// The texts are looked up: key + "_h" is the title, key + "_b" the message.
    virtual void showLocalisedDialog(const juce::String& key, const juce::String& buttons,
                                     ResultHandler onResult = {}, bool autoConfirm = false,
                                     const Placeholders& placeholders = {}) = 0;
    /// These also remember the dialog as the last error and show the error state.
    virtual void showErrorDialog(const juce::String& title, const juce::String& message,
                                 const juce::String& buttons, ResultHandler onResult = {},
                                 bool autoConfirm = false,
                                 const Placeholders& placeholders = {}) = 0;
    virtual void showLocalisedErrorDialog(const juce::String& key, const juce::String& buttons,
                                          ResultHandler onResult = {}, bool autoConfirm = false,
                                          const Placeholders& placeholders = {}) = 0;
    virtual void showLastError() = 0;
    virtual void clearLastError() = 0;
};

} // namespace Kivo
