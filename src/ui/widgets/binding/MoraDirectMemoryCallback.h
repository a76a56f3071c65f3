/// The side of a control that shows and edits a whole record itself (a curve, a picker of several
/// bytes). For the message thread.
#pragma once

#include <cstddef>

namespace Kivo {

struct MoraDirectMemoryCallback {
    virtual ~MoraDirectMemoryCallback() = default;
    /// Writes the control's state into the `size` bytes at `address`.
    virtual void storeToMemory(void* address, size_t size) = 0;
    /// Shows the `size` bytes at `address`.
    virtual void loadFromMemory(const void* address, size_t size) = 0;
};

} // namespace Kivo
