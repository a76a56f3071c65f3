/// The table by which an inspector builds the editor panel of a unit of an effect group, and finds
/// the layout document that places it. For the message thread.
#pragma once

#include "model/effects/EffectUnits.h"
#include "model/effects/InsertTypes.h"
#include "ui/editor/PageIds.h"

#include <juce_core/juce_core.h>

#include <memory>

class EditorContext;
class GUI_FX_Base;

/// Null for a unit that has no panel yet, and for a number that names no unit. `position` is the
/// unit's place in its chain, which the panels of inserts and other per-position units need.
std::unique_ptr<GUI_FX_Base> createEffectPanel(EditorContext& context, PageId page,
                                               OSHelpers::FX::FXId unit, int group, int position);

/// The layout document of a unit that is no insert, such as "fx_reverb.json"; empty for an insert
/// or a number that names no unit.
juce::String getEffectLayoutDocument(OSHelpers::FX::FXId unit);

/// The document of an insert type's page, such as "insert_chorus.json"; empty for a byte that names
/// no type.
juce::String getInsertLayoutDocument(Kivo::InsertType type);

/// The document that places a panel as it is now: for an insert slot, that of its current type.
juce::String getEffectLayoutDocument(GUI_FX_Base& panel);

/// The title over a panel: the unit's name, or for an insert slot its current type's; empty for a
/// type byte that names no type.
juce::String getEffectTitle(GUI_FX_Base& panel);
