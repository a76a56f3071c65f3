/// An area of a page that greys out while the engine fields it watches say off. For the message
/// thread.
#pragma once

#include "ui/widgets/Disabler.h"
#include "ui/widgets/binding/BoundField.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Kivo {

class MoraDirectMemory;

class GUI_Disabler : public Disabler {
public:
    GUI_Disabler() = default;
    explicit GUI_Disabler(const juce::String& name) : Disabler(name) {
        setInterceptsMouseClicks(false, true);
    }
    ~GUI_Disabler() override;

    /// The area is enabled while every watched field is on. Floats count as on above 0.5, bytes
    /// when not 0; other kinds are not considered.
    void watch(MoraDirectMemory& binder, BoundField field);
    /// Adds the field to the rule as `watch` does, but leaves the watching to the owner, which
    /// calls `refresh` when the field changes.
    void follow(BoundField field);
    bool followsAnyField() const { return !watched.empty(); }
    /// Forgets every field and enables the area.
    void unwatchAll();

    void refresh();
    void parentHierarchyChanged() override { refresh(); }

    /// When set, it alone decides.
    std::function<bool()> enablePredicate;
    /// Enables while the rule is false instead.
    bool invert = false;

private:
    bool followsFields() const;

    MoraDirectMemory* binder = nullptr;
    std::vector<BoundField> watched;
};

} // namespace Kivo
