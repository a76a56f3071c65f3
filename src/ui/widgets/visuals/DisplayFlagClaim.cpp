/*
 * Keeps one count per flag for the whole process: every claim raises its flag, and the release
 * that brings the count to zero erases the entry and lowers the flag.
 */
#include "ui/widgets/visuals/DisplayFlagClaim.h"

#include <unordered_map>

namespace Kivo {
namespace {

std::unordered_map<const Relaxed<bool>*, int>& claims() {
    static std::unordered_map<const Relaxed<bool>*, int> counts;
    return counts;
}

} // namespace

void DisplayFlagClaim::claim(Relaxed<bool>& flag) {
    // Claiming the same flag again must not count twice.
    if (held == &flag)
        return;
    release();
    held = &flag;
    ++claims()[held];
    flag = true;
}

void DisplayFlagClaim::release() {
    if (held == nullptr)
        return;
    auto& counts = claims();
    if (const auto found = counts.find(held); found != counts.end() && --found->second <= 0) {
        counts.erase(found);
        *held = false;
    }
    held = nullptr;
}

} // namespace Kivo
