/*
 * Reads the impulse file that the preset names, decodes it and keeps the result as a name with its
 * samples, from which `shapedResponse` derives what the effect plays. File work runs without the
 * mutex, which guards only the copy or swap of the state. A failed load is stored as well, as a
 * name without samples, so `loadIfRenamed` does not read the same file again.
 */
#include "engine/effects/units/ImpulseLoader.h"

#include "base/Logging.h"
#include "base/files/Files.h"

#include <algorithm>
#include <filesystem>

namespace Kivo {
namespace {

/// Far beyond any room, and still little enough to resample without running out of memory.
constexpr size_t maxFileSize = 64 * mebibyte;
constexpr size_t maxSeconds = 120;

/// The name comes from a preset, which must not reach other files through it.
bool staysInsideFolder(std::string_view name) {
    // Compares whole path components: "a/../b" is refused, while "a..b" passes.
    const std::filesystem::path path(name);
    return path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end();
}

Result<ImpulseSamples> readImpulse(const juce::File& folder, std::string_view name) {
    const auto shownName = decodeText(name);
    const auto failure = [&](const char* reason) {
        return Error{reason + (": Can't load impulse \"" + shownName + "\"")};
    };
    if (!staysInsideFolder(name))
        return failure("Missing");

    const auto bytes = readFile(
        juce::File(folder.getFullPathName() + "/" + shownName + impulseExtension), maxFileSize);
    if (!bytes)
        return failure("Missing");

    auto samples = decodeImpulse(*bytes, name);
    // At 48000 Hz the limit is 120 * 48000 = 5760000 samples per channel, and exactly that many
    // still pass. A decoding error skips this test and is returned as it is.
    if (samples && samples->left.size() > maxSeconds * samples->sampleRate)
        return failure("Too long");
    return samples;
}

} // namespace

void ImpulseLoader::load() {
    load(setup.preset.chain.impulse.name.view());
}

void ImpulseLoader::load(std::string_view name) {
    const auto folder = setup.impulseFolder();
    // Without a folder the state stays as it was, so a renamed impulse still counts as renamed
    // next time.
    if (folder == juce::File())
        return;

    State next{.name = std::string(name), .samples = nullptr};
    if (auto result = readImpulse(folder, *next.name))
        next.samples = std::make_shared<const ImpulseSamples>(std::move(*result));
    else
        Logging::log(result.error(), LogLevel::error);
    publish(std::move(next));
}

bool ImpulseLoader::loadIfRenamed() {
    if (!isRenamed())
        return false;
    load();
    return true;
}

bool ImpulseLoader::isRenamed() const {
    return snapshot().name != setup.preset.chain.impulse.name.view();
}

void ImpulseLoader::release() {
    publish({});
}

ImpulseResponse ImpulseLoader::shapedResponse() const {
    const auto loaded = samples();
    return loaded ? shapeImpulse(*loaded, setup.preset.chain.impulse, setup.sampleRate)
                  : ImpulseResponse();
}

ImpulseLoader::State ImpulseLoader::snapshot() const {
    const std::scoped_lock guard(mutex);
    return state;
}

void ImpulseLoader::publish(State next) {
    const std::scoped_lock guard(mutex);
    // The old state leaves in `next`, which outlives the guard, so its samples are not freed under
    // the mutex.
    std::swap(state, next);
}

} // namespace Kivo
