/// The base of every editor panel of an effect group's unit: who it edits (group, unit, the group's
/// engine object), the accent colour of the unit's kind, the set-up of its controls from one table,
/// the panel's colours and the hooks by which its owner drives it. The panels are built by unit id
/// through `EffectPanels.h`. For the message thread.
#pragma once

#include "model/effects/EffectUnits.h"
#include "model/effects/InsertTypes.h"
#include "ui/editor/PageIds.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/binding/BoundRow.h"
#include "ui/widgets/visuals/AccentColourSource.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>

class EditorContext;
class FXGroupEffects;
class OS;

namespace Kivo {
class GUI_AudioVisualization;
class GUI_Cursors;
class GUI_DropdownMenu;
class GUI_FX_Visualization;
} // namespace Kivo

class GUI_FX_Base : public Kivo::SkinnedComponent,
                    public juce::ComponentMovementWatcher,
                    public Kivo::AccentColourSource {
public:
    using FXId = OSHelpers::FX::FXId;

    /// One control of a panel, as the panel's table lists it: its destination and learn slot are
    /// those that the unit's descriptor names for its field, and its caption is the name's short
    /// form.
    using Control = Kivo::BoundRow;

    /// A menu's text for a value that a text field stores.
    struct ValueName {
        const char* shown;
        const char* stored;
    };

    GUI_FX_Base(EditorContext& context, PageId page, FXId unit, int group, const juce::String& name,
                int accentColourId);
    ~GUI_FX_Base() override;

    /// Re-reads the record into whatever is not a bound control: enabled states, selections.
    virtual void refreshFromRecord() {}
    /// The display tick, and the one while animations are limited.
    virtual void updateDisplay() {}
    virtual void updateDisplayLimited() { updateDisplay(); }
    /// After the owner has laid the panel out.
    virtual void afterLayout() {}
    virtual bool showsPresetButton() const { return true; }
    /// The insert type whose page an insert slot's panel shows; none for a stored byte that names
    /// no type, and for a unit's panel.
    virtual std::optional<Kivo::InsertType> getShownType() const { return std::nullopt; }
    /// Set by the owner; a panel whose kind can change calls it.
    std::function<void()> onKindChanged;

    bool isUnitEnabled() const;
    /// Binds the owner's on/off button to the unit's switch, whose edit takes the unit up.
    void bindUnitSwitch(juce::Button& button);

    int getAccentColourId() const override { return accentColourId; }
    int getGroup() const { return group; }
    FXId getUnit() const { return unit; }
    PageId getPageId() const { return page; }
    int getNumModulationTargets() const { return bindings.getNumTargets(); }

    juce::MouseCursor getMouseCursor() override;
    void skinChanged() override;

    /// The height of the strip at the top by which the owner lets the user drag the panel.
    static constexpr int titleStripHeight = 29;
    /// How far the card under the controls stays inside the panel's sides and bottom edge; a
    /// display that closes the card's row reaches this edge.
    static constexpr int cardInset = 4;

protected:
    void addControls(std::initializer_list<Control> controls);
    void addDropdown(Kivo::GUI_DropdownMenu& menu, const juce::String& name,
                     const juce::String& items, int columns);
    /// The same for a menu bound to a text field, whose items store other texts.
    void addDropdown(Kivo::GUI_DropdownMenu& menu, const juce::String& items,
                     std::span<const ValueName> names, Kivo::BoundField field);
    /// A spectrum behind a curve takes the curve's colour, by `alpha` fainter than its fill.
    void colourSpectrum(Kivo::GUI_AudioVisualization& spectrum,
                        const Kivo::GUI_FX_Visualization& curve, float alpha);
    void addVisualizer(juce::Component& display);
    /// Plain parts of the panel (pictures, labels) that the layout places.
    void addDecoration(juce::Component& component);
    void makeComboBoxTransparent();
    /// Where the controls added from now on go: the panel itself unless a panel of several
    /// pages says otherwise.
    void setContent(juce::Component& component) { content = &component; }
    juce::Component& getContent() { return *content; }

    /// Runs whenever the field is refreshed; with `alsoOnRefreshAll` also at once and after a
    /// load.
    void watch(Kivo::BoundField field, std::function<void()> callback,
               bool alsoOnRefreshAll = false) {
        bindings.watch(field, std::move(callback), alsoOnRefreshAll);
    }
    void bind(juce::Component& control, Kivo::BoundField field) { bindings.bind(control, field); }
    /// The engine takes the unit up again: its switch, type, mode or model.
    void updateUnit();
    /// What the engine does after an edit of a row that `reapplies`: by default, `updateUnit`.
    virtual void reapply() { updateUnit(); }

    FX_CHAIN_PRESET& chain();
    OS& os();
    FXGroupEffects& groupEngine();

    EditorContext& context;

    void componentMovedOrResized(bool, bool) override {}
    void componentPeerChanged() override {}
    void componentVisibilityChanged() override {}

private:
    void addControl(const Control& control);

    const PageId page;
    const FXId unit;
    const int group;
    const int accentColourId;
    juce::Component* content = this;
    /// The closed hand over the title strip, by which the chain is reordered.
    std::shared_ptr<Kivo::GUI_Cursors> cursors;
    Kivo::BindingSet bindings;
};
