/// One control of a section or panel as its table lists it: the control, its name, the field it
/// shows, the destination that modulates it and the controller slot that MIDI learn assigns to it,
/// with its range and where it goes. Pure data, for the message thread.
///
///     addControls({
///         {.control = &mix, .name = "Mix", .field = delay.mix},
///         {.control = &time, .name = "Time", .field = delay.time, .reapplies = true},
///     });
///
/// A row names neither its destination nor its learn slot: whoever adds it finds them in the
/// descriptor of the field's record, which the engine keeps beside the record.
#pragma once

#include "ui/widgets/binding/BoundField.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace juce {
class Component;
}

namespace Kivo {

/// Which destination modulates a row's control.
class RowModulation {
public:
    enum class Source : uint8_t {
        record,      ///< the one that the record's descriptor names for the field, if any
        none,        ///< none, whatever the descriptor says
        destination, ///< the one given, for a control that no single field stands for
    };

    constexpr RowModulation() = default;

    static constexpr RowModulation none() { return RowModulation(Source::none, 0); }
    /// `index` in the global numbering, made from a destination's name by `destIndex`.
    static constexpr RowModulation to(int index) {
        return RowModulation(Source::destination, index);
    }

    constexpr Source source() const { return from; }

    /// The destination's index, 0 for none; `described` is what the record's descriptor names.
    template <typename Describe>
    int resolve(Describe&& described) const {
        switch (from) {
        case Source::record:
            return described();
        case Source::none:
            return 0;
        case Source::destination:
            return index;
        }
        return 0;
    }

private:
    constexpr RowModulation(Source source, int destination) : from(source), index(destination) {}

    Source from = Source::record;
    int index = 0;
};

/// Whether a row's control takes the MIDI-learn slot that the record's descriptor gives its field.
enum class RowLearn : uint8_t {
    record, ///< the slot of the host parameter that holds the field, if any
    none,
};

struct BoundRow {
    /// Owned by the section, never by whoever adds the row; may be null for a caption alone.
    juce::Component* control = nullptr;
    /// Becomes the control's name and accessibility title, by which the layout finds it.
    juce::String name;
    BoundField field;
    RowModulation modulation = {};
    RowLearn learn = RowLearn::record;

    double minimum = 0.0, maximum = 127.0, step = 1.0;
    /// Where an alt-click returns a number slider; what a radio button stands for.
    int defaultValue = 0;
    juce::String suffix;

    /// The section's page that holds the control; a negative page puts it into the section
    /// itself.
    int page = -1;
    /// A container to put the control into, in place of the section or page.
    juce::Component* parent = nullptr;
    /// Whether the section writes the name under the control.
    bool captioned = true;
    /// So many of the section's next pages are enabled only while the field is on.
    int enablesPages = 0;
    /// The engine takes the edited unit up again after an edit (a mode, a model, a time that
    /// sizes a buffer, a switch).
    bool reapplies = false;
    /// The accessibility title of a control whose name is short; the name when empty.
    juce::String title;
};

} // namespace Kivo
