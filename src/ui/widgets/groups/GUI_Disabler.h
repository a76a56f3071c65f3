/// An area of a page that greys out while the engine fields it watches say off. For the message
/// thread.
#pragma once

#include "ui/widgets/Disabler.h"
#include "ui/widgets/binding/BoundField.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Kivo {

class BindingSet;

class GUI_Disabler : public Disabler {
public:
    GUI_Disabler() = default;
    explicit GUI_Disabler(const juce::String& name) : Disabler(name) {
        setInterceptsMouseClicks(false, true);
    }

    /// The area is enabled while every watched field is on. Floats count as on above 0.5, bytes
    /// when not 0; other kinds are not considered. The set follows the field for the area, at once
    /// and after every refresh, and lets go of it when it goes or is cleared: declare it after
    /// the area.
    void watch(BindingSet& set, BoundField field);
    /// Forgets every field and enables the area. Whoever owns the set that watched the fields
    /// clears it.
    void unwatchAll();

    void refresh();
    void parentHierarchyChanged() override { refresh(); }

    /// When set, it alone decides.
    std::function<bool()> enablePredicate;
    /// Enables while the rule is false instead.
    bool invert = false;

private:
    bool followsFields() const;

    std::vector<BoundField> watched;
};

} // namespace Kivo
