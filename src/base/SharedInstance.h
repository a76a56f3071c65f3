/// Hands out the one object of a type that all plug-in instances of the process share. For any
/// thread but the audio thread.
#pragma once

#include <memory>
#include <mutex>

namespace Kivo {

/// The live object, or a new one when nobody holds any. It dies with its last holder, so nothing is
/// left running once the last plug-in instance has gone.
template <typename T>
std::shared_ptr<T> sharedInstance() {
    static std::mutex mutex;
    static std::weak_ptr<T> alive;

    const std::scoped_lock lock(mutex);
    auto instance = alive.lock();
    if (instance == nullptr)
        alive = instance = std::make_shared<T>();
    return instance;
}

} // namespace Kivo
