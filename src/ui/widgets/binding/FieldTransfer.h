/// How a bound control shows its field and how its value goes back into it, for every kind of
/// field and control. For the message thread.
#pragma once

#include "ui/widgets/binding/BoundField.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Kivo {

/// Where a control is bound. The extra has had its default applied.
struct FieldBinding {
    void* address = nullptr;
    FieldKind kind = FieldKind::none;
    uint32_t flags = 0;
    uint32_t extra = 0;
};

/// The extra that a type word means: 0 asks for the default of its kind.
uint32_t effectiveExtra(FieldKind kind, uint32_t extra);

/// Sets the control from the field without notifying anybody.
void showField(juce::Component& control, const FieldBinding& binding);

/// Writes the control's value into the field. A control that cannot show this kind stores nothing
/// (text fields store an empty text).
void storeField(juce::Component& control, const FieldBinding& binding);

} // namespace Kivo
