/// The panel of an insert slot: one page for each of the 31 insert types, of which it shows the
/// one that the slot's record names. A type's page is built the first time the slot shows it and
/// then kept, so that a later change of type is a flip and a resize. For the message thread.
#pragma once

#include "model/effects/InsertPreset.h"
#include "ui/parts/effects/DisplayShare.h"
#include "ui/parts/effects/GUI_FX_Base.h"

#include <array>
#include <memory>
#include <optional>

class InsertFx;
struct InsertPage;

class GUI_FX_MultiEffect : public GUI_FX_Base {
public:
    /// `unit` is one of the five insert slots; `chainPosition` the slot's place in its chain.
    GUI_FX_MultiEffect(EditorContext& context, PageId page, FXId unit, int group,
                       int chainPosition);
    ~GUI_FX_MultiEffect() override;

    void refreshFromRecord() override;
    void updateDisplay() override;
    void afterLayout() override;
    bool showsPresetButton() const override;
    void skinChanged() override;

    std::optional<Kivo::InsertType> getShownType() const override;
    /// The page of a type, once built.
    juce::Component* getPage(Kivo::InsertType type) const;
    /// A control or display of the shown page, by its name.
    juce::Component* findOnPage(const juce::String& name) const;
    int getNumBuiltPages() const;

protected:
    void componentVisibilityChanged() override;
    /// The engine applies the group's inserts again, as after a change of type.
    void reapply() override;

private:
    InsertPage& buildPage(Kivo::InsertType type);
    void buildControls(InsertPage& page, Kivo::InsertType type);
    void buildExtras(InsertPage& page, Kivo::InsertType type);
    void followType();
    void colourAnalyzer(InsertPage& page);
    /// The display switch of a type, made the first time that type is shown.
    DisplayShare makeShare(Kivo::InsertType type);

    INSERT_FX_PRESET& record;
    InsertFx& engine;
    const int slot;
    const int chainPosition;
    std::optional<Kivo::InsertType> lastApplied;
    std::array<std::unique_ptr<InsertPage>, Kivo::numInsertTypes> pages;
    std::array<DisplayShare, Kivo::numInsertTypes> shares;
};
