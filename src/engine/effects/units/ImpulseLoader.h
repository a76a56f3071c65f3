/// Keeps the impulse file that a group's record names. Any thread but the audio thread.
#pragma once

#include "engine/effects/FXGroupSetup.h"
#include "engine/effects/units/ImpulseResponse.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Kivo {

class ImpulseLoader {
public:
    explicit ImpulseLoader(const FXGroupSetup& setup) : setup(setup) {}

    /// A file that is missing or damaged is logged and leaves nothing loaded.
    void load();
    /// The same for the file of this name, which the record is about to name.
    void load(std::string_view name);
    /// Loads unless the record's name is the one last tried, and says whether it did.
    bool loadIfRenamed();
    /// Whether the record names another file than the one last tried.
    bool isRenamed() const;
    void release();

    /// Null while nothing is loaded. A display may keep them for as long as it likes.
    std::shared_ptr<const ImpulseSamples> samples() const { return snapshot().samples; }

    /// With the record's pitch and envelope; empty while nothing is loaded.
    ImpulseResponse shapedResponse() const;

private:
    struct State {
        std::optional<std::string> name;
        std::shared_ptr<const ImpulseSamples> samples;
    };

    State snapshot() const;
    void publish(State next);

    const FXGroupSetup& setup;
    mutable std::mutex mutex;
    State state;
};

} // namespace Kivo
