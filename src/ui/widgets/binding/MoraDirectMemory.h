/// Binds the editor's controls to typed fields of the engine's memory: shows a field in the
/// controls bound to it, stores their edits, runs the callbacks that pages attach to fields, and
/// carries edits and gestures of fields that are host parameters to the host. One per editor, for
/// the message thread. It takes no lock and commits nothing: the page commits after an edit.
#pragma once

#include "engine/edits/WrittenFields.h"
#include "ui/widgets/binding/FieldTransfer.h"
#include "ui/widgets/binding/MoraListener.h"

#include <functional>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace juce {
class AudioProcessor;
}

namespace Kivo {

class MoraAutoParameter;

class MoraDirectMemory : public MoraListener,
                         public juce::ChangeListener,
                         private juce::ComponentListener {
public:
    using Callback = std::function<void()>;

    MoraDirectMemory() = default;
    /// Lets go of the controls that are still bound and of every host parameter.
    ~MoraDirectMemory() override;

    /// Binds or rebinds the control, shows the field in it and listens to it. A control that is
    /// deleted while bound is forgotten.
    void add(juce::Component& control, BoundField field);
    void remove(juce::Component& control);

    /// As the binder listens to each kind that the control is; nothing is added twice.
    void attachListener(juce::Component& control);
    void detachListener(juce::Component& control);

    void mapToDisplay(juce::Component& control);
    /// Stores the control's value, shows it in the other controls of the field and runs the
    /// field's callbacks and the change callback.
    void mapFromDisplay(juce::Component& control);

    /// After the engine changed a field.
    void refresh(const void* address);
    /// After the engine changed these bytes: every field that overlaps them, once.
    void refreshRange(const void* start, size_t size);
    /// The same for several stretches in one pass over the bindings: a field that overlaps more
    /// than one of them is shown once.
    void refreshRanges(const WrittenFields& ranges);
    /// After the engine changed many fields.
    void refreshAll();

    /// `owner` only tells entries apart for removal. With `runOnRefreshAll` the function also runs
    /// once at once.
    void addEditCallback(Callback function, const void* owner, BoundField field,
                         bool runOnRefreshAll);
    void removeEditCallback(const void* owner, const void* address);
    void addRefreshCallback(Callback function, const void* owner, BoundField field,
                            bool runOnRefreshAll);
    void removeRefreshCallback(const void* owner, const void* address);
    /// Fires for an edit or refresh of any field in [start, start + length).
    void addComponentCallback(Callback function, const void* owner, const void* start,
                              uint32_t length, bool runOnRefreshAll);
    void removeComponentCallbacks(const void* owner, const void* start);

    /// From now on edits of the parameter's field reach the host, and the host's changes reach
    /// the field's controls. Lasts as long as the binder, whatever is bound.
    void addAutoParameter(MoraAutoParameter& parameter);
    /// Every parameter of the processor that stands for a field.
    void addAutoParameters(juce::AudioProcessor& processor);

    /// Told of every edit and refresh, but not of the host's changes.
    std::function<void(const void* address)> onFieldChanged;
    /// Told only of what a control stored, after it was stored.
    std::function<void(const void* address)> onUserEdit;

    void componentChanged(juce::Component& control) override;
    void sliderDragStarted(juce::Slider* slider) override;
    void sliderDragEnded(juce::Slider* slider) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    struct CallbackEntry {
        const void* owner;
        Callback function;
        BoundField field;
        bool runOnRefreshAll;
    };

    struct ComponentCallbackEntry {
        const void* owner;
        Callback function;
        const char* start;
        uint32_t length;
        bool runOnRefreshAll;

        bool covers(const void* address) const {
            const auto* byte = static_cast<const char*>(address);
            return byte >= start && byte < start + length;
        }
    };

    using CallbackMap = std::unordered_map<const void*, std::vector<CallbackEntry>>;

    void componentBeingDeleted(juce::Component& control) override;
    void forget(juce::Component& control);
    void leaveAddress(juce::Component& control, const void* address);
    MoraAutoParameter* findHostParameter(const void* address) const;

    /// Shows the field in its controls but `except`, and runs its refresh and component callbacks.
    void spread(const void* address, const juce::Component* except);
    void spreadToControls(const void* address, const juce::Component* except);
    static void addEntry(CallbackMap& map, CallbackEntry entry, const void* address);
    static void removeEntry(CallbackMap& map, const void* owner, const void* address);
    static void run(const CallbackMap& map, const void* address);

    std::unordered_map<juce::Component*, FieldBinding> bindings;
    std::unordered_map<const void*, std::vector<juce::Component*>> controlsByAddress;
    CallbackMap editCallbacks, refreshCallbacks;
    std::vector<ComponentCallbackEntry> componentCallbacks;
    std::unordered_map<const void*, MoraAutoParameter*> hostParameters;
};

/// The engine's render lock while the control lies in an editor of an engine, for a store into
/// the image: the audio thread reads the fields while it renders a block, and a store waits for
/// the block's end, well under a block's time. A control that stores a whole block holds it around
/// its own copy, and lets go before it refreshes the controls bound to the block's parts.
std::unique_lock<std::recursive_mutex> holdRenderFor(juce::Component& control);

} // namespace Kivo
