/*
 * Builds `count` dials and binds each to a byte of its own, then averages over the runs. Both
 * times count from the same start, so binding alone is their difference.
 */
#include "ControlCost.h"

#include "Measure.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/dials/GUI_Dial.h"

#include <memory>
#include <vector>

namespace Kivo::bench {

DialCost measureDials(int count, int repeats) {
    DialCost total;
    // Declared outside the runs and never resized, so the bound fields stay in place.
    std::vector<int8_t> fields(static_cast<size_t>(count));
    for (int run = 0; run < repeats; ++run) {
        std::vector<std::unique_ptr<GUI_Dial>> dials;
        // Keeps the growth of the vector out of the timing.
        dials.reserve(fields.size());
        const double start = wallSeconds();
        for (int i = 0; i < count; ++i)
            dials.push_back(std::make_unique<GUI_Dial>("Attack", "editor"));
        const double built = wallSeconds();
        MoraDirectMemory binder;
        for (size_t i = 0; i < fields.size(); ++i)
            binder.add(*dials[i], BoundField(fields[i]));
        const double bound = wallSeconds();
        // Building for 40 ms and binding for 15 adds 40 here and 55 below.
        total.builtMs += (built - start) * 1e3;
        total.builtAndBoundMs += (bound - start) * 1e3;
        // The dials go before the binder, as an editor's pages go before its binder.
        dials.clear();
    }
    return {total.builtMs / repeats, total.builtAndBoundMs / repeats};
}

} // namespace Kivo::bench
