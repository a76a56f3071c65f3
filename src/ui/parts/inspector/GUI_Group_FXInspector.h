/// The panel of one unit in the routing inspector's column: a title strip with the unit's switch,
/// its name, its presets and a close button, over the unit's editor panel, which the table of
/// effect panels makes. An entry that names no unit shows its strip alone. For the message thread.
#pragma once

#include "model/effects/EffectUnits.h"
#include "ui/editor/PageIds.h"
#include "ui/parts/inspector/GUI_InspectorBase.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/labels/GUI_Label.h"

#include <memory>
#include <optional>

class GUI_FX_Base;
class OS;

namespace Kivo {
class FilenameCacheFilter;
class GUI_PresetListboxFrame;
} // namespace Kivo

class GUI_Group_FXInspector : public GUI_InspectorBase, private juce::ComponentListener {
public:
    using FXId = OSHelpers::FX::FXId;

    /// `entry` is the chain's text at `position`; `unit` the unit it names, if any.
    GUI_Group_FXInspector(EditorContext& editor, PageId page, std::optional<FXId> unit,
                          const juce::String& entry, int group, int position, bool withClose);
    ~GUI_Group_FXInspector() override;

    std::optional<FXId> getUnit() const { return unit; }
    /// The chain's text that the panel stands for.
    const juce::String& getEntry() const { return entry; }
    int getPosition() const { return position; }
    void setPosition(int newPosition) { position = newPosition; }
    GUI_FX_Base* getPanel() { return panel.get(); }
    const juce::String& getTitleText() const { return title.getText(); }

    /// What the close button does; the inspector sets it.
    std::function<void()> onRemove;

    /// Opens the unit's preset browser beside the anchor, or closes it when it shows.
    void showFXPresetsMenu(juce::Button& anchor);
    Kivo::GUI_PresetListboxFrame* getPresetBrowser() { return browser.get(); }
    juce::Button& getPresetsButton() { return presets; }
    juce::Button& getCloseButton() { return close; }

    void setLayout() override;
    void refreshDisplay() override;
    void paint(juce::Graphics& g) override;
    void skinChanged() override;

    /// The title strip's icons, from the right edge.
    static constexpr int switchSide = 22, buttonSide = 16, closeFromRight = 26, buttonTop = 7;
    static constexpr int accentStripWidth = 4;
    static constexpr float cornerSize = 5.0f;

private:
    void applySize() override;
    void componentMovedOrResized(juce::Component&, bool, bool wasResized) override;
    void bindSwitch();
    void followKind();
    void followPresetButton();
    juce::String chooseDocument() const;
    Kivo::InsertType insertType() const;
    void closeBrowser();
    void savePreset(const juce::String& name);
    void loadPreset(const juce::File& file);
    OS& engine();

    const PageId page;
    const std::optional<FXId> unit;
    const juce::String entry;
    const int group;
    int position;
    uint8_t* enabledByte = nullptr;
    Kivo::GUI_Label title;
    Kivo::PathButton presets;
    Kivo::PathButton close;
    std::unique_ptr<GUI_FX_Base> panel;
    std::unique_ptr<Kivo::FilenameCacheFilter> filtered;
    std::unique_ptr<Kivo::GUI_PresetListboxFrame> browser;
    /// The switch's binding where no panel binds it, and the watch that greys the unit while it is
    /// off; after everything that their callbacks touch.
    Kivo::BindingSet switchBindings;
};
