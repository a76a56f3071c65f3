#include "services/online/CurlManager.h"

#include "base/SharedInstance.h"

#include <curl/curl.h>

#include <mutex>

namespace Kivo {
namespace {

/// Not a member: a new manager may be built while the last one is still on its way out.
std::mutex globalStateMutex;

} // namespace

CurlManager::CurlManager() {
    const std::scoped_lock lock(globalStateMutex);
    curl_global_init(CURL_GLOBAL_ALL);
}

CurlManager::~CurlManager() {
    const std::scoped_lock lock(globalStateMutex);
    curl_global_cleanup();
}

std::shared_ptr<CurlManager> CurlManager::getInstance() {
    return sharedInstance<CurlManager>();
}

juce::String getCurlVersionString() {
    return "curl " + juce::String(curl_version_info(CURLVERSION_NOW)->version).replace("-DEV", {});
}

} // namespace Kivo
