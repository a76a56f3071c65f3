/// A value, or the text that says why there is none. Not for the audio thread.
#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <variant>

namespace Kivo {

/// Converts to a failed Result of any type: `return Error{"Not a sample bank"};`
struct Error {
    juce::String text;
};

template <typename T = void>
class [[nodiscard]] Result {
public:
    Result(const T& value) : state(value) {}
    Result(T&& value) : state(std::move(value)) {}
    Result(Error error) : state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state); }
    explicit operator bool() const { return ok(); }

    /// The value of a result that is ok().
    T& operator*() & { return std::get<T>(state); }
    const T& operator*() const& { return std::get<T>(state); }
    T operator*() && { return std::get<T>(std::move(state)); }
    T* operator->() { return &std::get<T>(state); }
    const T* operator->() const { return &std::get<T>(state); }

    T valueOr(T fallback) const& { return ok() ? **this : std::move(fallback); }
    T valueOr(T fallback) && { return ok() ? std::move(**this) : std::move(fallback); }

    /// What went wrong; empty when nothing did.
    juce::String error() const { return ok() ? juce::String() : std::get<Error>(state).text; }

private:
    std::variant<T, Error> state;
};

/// The outcome of work that yields no value. `return {};` reports success.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : failure(std::move(error)) {}

    bool ok() const { return !failure.has_value(); }
    explicit operator bool() const { return ok(); }

    /// What went wrong; empty when nothing did.
    juce::String error() const { return ok() ? juce::String() : failure->text; }

private:
    std::optional<Error> failure;
};

} // namespace Kivo
