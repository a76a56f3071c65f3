/// The number of a module's or an effect's parameter, as it crosses a virtual call. Any thread.
#pragma once

#include <type_traits>

namespace Kivo {

/// Lets callers write `setParameter(Delay::Param::feedback, x)` through any base class, and the
/// receiver `switch (index.as<Param>())`. Tables that hold plain numbers may pass those too.
struct ParamIndex {
    constexpr ParamIndex(int number) : number(number) {}

    template <typename Enum>
        requires std::is_enum_v<Enum>
    constexpr ParamIndex(Enum name) : number(static_cast<int>(name)) {}

    template <typename Enum>
    constexpr Enum as() const {
        return static_cast<Enum>(number);
    }

    /// True for 0 to count - 1.
    constexpr bool isBelow(ParamIndex count) const { return number >= 0 && number < count.number; }

    constexpr bool operator==(const ParamIndex&) const = default;

    int number;
};

} // namespace Kivo
