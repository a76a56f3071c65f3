/*
 * Enables or greys out an area from the state of the fields it watches. A refresh from the set, a
 * new field or a change of parent leads to refresh(), which asks the predicate or reads the
 * fields' memory and passes the answer to setEnabled().
 */
#include "ui/widgets/groups/GUI_Disabler.h"

#include "ui/widgets/binding/BindingSet.h"

#include <cstring>

namespace Kivo {
namespace {

constexpr float floatOnAbove = 0.5f;

} // namespace

void GUI_Disabler::watch(BindingSet& set, BoundField field) {
    // A refresh of everything greys the area once, by its first field.
    const bool first = watched.empty();
    watched.push_back(field);
    set.watch(field, [this] { refresh(); }, first);
    refresh();
}

void GUI_Disabler::unwatchAll() {
    watched.clear();
    setEnabled(true);
}

bool GUI_Disabler::followsFields() const {
    bool on = true;
    for (const auto& field : watched) {
        const void* address = field.address;
        switch (field.kind()) {
        case FieldKind::float32:
        case FieldKind::proportion: {
            float value;
            std::memcpy(&value, address, sizeof value);
            on = on && value > floatOnAbove;
            break;
        }
        case FieldKind::int8:
        case FieldKind::uint8:
        case FieldKind::onOff:
            on = on && *static_cast<const uint8_t*>(address) != 0;
            break;
        default:
            break;
        }
    }
    // With invert, one field that is off is enough to enable the area: on is false, and false !=
    // true gives true.
    return on != invert;
}

void GUI_Disabler::refresh() {
    // Without fields the predicate is not asked either, so the area stays as unwatchAll() left it.
    if (watched.empty())
        return;
    setEnabled(enablePredicate ? enablePredicate() : followsFields());
}

} // namespace Kivo
