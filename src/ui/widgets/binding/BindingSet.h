/// Everything that one page, section or panel has registered with the editor's binder: the bound
/// controls, the callbacks on fields and ranges, the modulation targets and the listeners that
/// commit its edits. It lets go of all of it when it goes, so that nobody unbinds by hand; make it
/// a member declared after whatever its callbacks touch. A control or target deleted before it is
/// forgotten. For the message thread.
///
/// Its commit is the editor's, of the whole sound, a moment after a burst of edits. Controls that
/// the engine takes up otherwise bind through a set made with `Commit::own`, which commits
/// nothing: the arpeggiator's, whose watches commit only the arpeggiators; the macros and the
/// wheels, which the engine reads as it plays; the chain rows, the modulation pop-up's rows, a
/// zone's switch, the header and the instance settings, which commit at once by themselves; the
/// layers' matrix rows, heard through the rebuild that their watches run; the filter routing,
/// whose `onEdit` hands the edit to the layer's filters; and fields that are no sound, as the
/// sample editor's and the import's settings.
#pragma once

#include "ui/widgets/WidgetContext.h"
#include "ui/widgets/binding/BoundField.h"
#include "ui/widgets/binding/MoraNumericComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace Kivo {

class GUI_ModulationValue;

class BindingSet : private juce::Slider::Listener,
                   private juce::Button::Listener,
                   private juce::ComboBox::Listener,
                   private MoraNumericComponent::Listener,
                   private juce::ComponentListener,
                   private juce::Timer {
public:
    using Callback = std::function<void()>;

    /// Who brings the sound in line after the user edited a bound control.
    enum class Commit : uint8_t {
        sound, ///< the set, by the editor's commit of the whole sound
        own,   ///< whoever owns the set, for what its controls change, or nobody
    };

    /// Modulation targets register under `page`. `onEdit` runs a moment after the last of a
    /// burst of edits of the bound controls, before the commit.
    BindingSet(WidgetContext& context, ModulationPage page, Callback onEdit = {});
    /// For a set that registers no modulation target.
    explicit BindingSet(WidgetContext& context, Callback onEdit = {});
    /// With `Commit::own`, `onEdit` alone runs after a burst of edits.
    BindingSet(WidgetContext& context, ModulationPage page, Commit commit, Callback onEdit = {});
    BindingSet(WidgetContext& context, Commit commit, Callback onEdit = {});
    ~BindingSet() override;

    BindingSet(const BindingSet&) = delete;
    BindingSet& operator=(const BindingSet&) = delete;

    /// Shows the field in the control and stores the user's edits there, then commits.
    void bind(juce::Component& control, BoundField field);
    /// Commits a moment after each edit of the control, bound or not, as after a bound control's:
    /// for a slider, a menu, a button or one of the kit's numeric controls.
    void commitEdits(juce::Component& control);
    /// Runs whenever the field is refreshed, by an edit, an undo or the host; with
    /// `alsoOnRefreshAll`, also at once and whenever everything is refreshed, as after a load.
    void watch(BoundField field, Callback callback, bool alsoOnRefreshAll = false);
    /// As above, for each of the fields.
    void watch(std::initializer_list<BoundField> fields, const Callback& callback,
               bool alsoOnRefreshAll = false);
    /// Runs only after a control stored into the field.
    void watchEdits(BoundField field, Callback callback, bool alsoOnRefreshAll = false);
    /// Runs for an edit or refresh of any byte of [start, start + length).
    void watchRange(const void* start, size_t length, Callback callback,
                    bool alsoOnRefreshAll = false);
    /// An index of 0 stands for no destination and registers nothing. The target is unregistered
    /// when the component that shows it goes, if that is first. A modulation slider's depth ring
    /// binds through the set from then on.
    void registerTarget(GUI_ModulationValue& target, int index);
    /// Shows and stores the depth of a registered target's modulation in its ring. An edit of the
    /// depth commits nothing: it is a row of a modulation matrix, which whoever shows the rows
    /// watches.
    void bindDepth(juce::Slider& ring, int8_t& depth);
    /// Lets go of one bound control; nothing for a control that the set does not hold.
    void unbind(juce::Component& control);

    /// After the owner stored into its fields itself, not through a bound control: `onEdit` and
    /// the commit follow as after an edit of a bound control, once for a burst.
    void editedByOwner() { edited(); }

    /// Shows the bound fields again.
    void refreshControls();
    /// Lets go of everything now, as the destructor does.
    void clear();

    int getNumTargets() const { return int(targets.size()); }

    /// Edits within this time make one commit.
    static constexpr int commitDelayMs = 5;

    /// Whether a set of any editor has a burst of edits still to commit, or with `Commit::own`
    /// still to hand to its `onEdit`.
    static bool isAnyCommitPending();

private:
    void edited();
    /// Forgets the burst of edits that waits for its commit, if one does.
    void cancelCommit();
    void timerCallback() override;
    void sliderValueChanged(juce::Slider*) override { edited(); }
    void buttonClicked(juce::Button*) override { edited(); }
    void comboBoxChanged(juce::ComboBox*) override { edited(); }
    void numericComponentChanged(MoraNumericComponent&) override { edited(); }
    void componentBeingDeleted(juce::Component& component) override;
    /// False for a control of no kind whose edits a set follows.
    bool startListening(juce::Component& control);
    void stopListening(juce::Component& control);

    WidgetContext& context;
    const std::optional<ModulationPage> page;
    Callback onEdit;
    const Commit commit = Commit::sound;
    std::vector<juce::Component::SafePointer<juce::Component>> bound, committing;
    std::vector<const void*> watchedFields, editedFields, watchedRanges;
    struct Target {
        GUI_ModulationValue* value;
        juce::Component* shownBy;
    };
    std::vector<Target> targets;
};

} // namespace Kivo
