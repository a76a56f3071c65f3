/// The delay memory that an effect holds while it is on. It is made on a thread that may take its
/// time, outside the engine lock, taken up under the lock by a swap, and handed back to be freed
/// outside it again, so that switching an effect costs the audio thread no wait.
#pragma once

#include <memory>
#include <utility>

namespace Kivo {

class EffectMemory {
public:
    virtual ~EffectMemory() = default;
};

using EffectMemoryPtr = std::unique_ptr<EffectMemory>;

/// Memory that is a value of the effect's own, such as its lines: the effect swaps it with the one
/// it holds, so that taking it up and handing it back move pointers and never allocate.
template <class Parts>
class MemoryOf final : public EffectMemory {
public:
    explicit MemoryOf(Parts made) : parts(std::move(made)) {}

    /// Off the audio thread.
    static EffectMemoryPtr wrap(Parts made) { return std::make_unique<MemoryOf>(std::move(made)); }

    /// Under the engine lock: swaps the parts of `memory`, which `wrap` made, into `into` and
    /// keeps the shell in `shell` for `giveBack`. False, with nothing moved, for memory of
    /// another kind or none.
    static bool take(EffectMemoryPtr& memory, Parts& into, EffectMemoryPtr& shell) {
        return take(memory, shell, [&](Parts& parts) { std::swap(into, parts); });
    }

    /// The same for parts that lie apart in the effect: `swapParts` swaps them with its argument.
    template <class Swap>
    static bool take(EffectMemoryPtr& memory, EffectMemoryPtr& shell, Swap swapParts) {
        auto* made = dynamic_cast<MemoryOf*>(memory.get());
        if (!made)
            return false;
        swapParts(made->parts);
        shell = std::move(memory);
        return true;
    }

    /// Under the engine lock: swaps `from` back into the shell that `take` kept, and hands it
    /// back to be freed outside the lock; what `from` holds after is what the effect held before.
    static EffectMemoryPtr giveBack(Parts& from, EffectMemoryPtr& shell) {
        return giveBack(shell, [&](Parts& parts) { std::swap(from, parts); });
    }

    template <class Swap>
    static EffectMemoryPtr giveBack(EffectMemoryPtr& shell, Swap swapParts) {
        if (auto* held = dynamic_cast<MemoryOf*>(shell.get()))
            swapParts(held->parts);
        return std::move(shell);
    }

private:
    Parts parts;
};

} // namespace Kivo
