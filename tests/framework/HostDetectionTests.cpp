/*
 * Maps program paths to host names: the program's file name decides first, and the folder helps
 * where that name says nothing.
 */
#include "framework/HostDetection.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(HostDetection, KnowsAHostByThePathOfItsProgram) {
    // The last path matches no host, since a reaper folder and a bitwig later in the name are not
    // enough.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/lib/ardour7/ardour-7.3.0", "Ardour"},
        {"/opt/REAPER/reaper", "Reaper"},
        {"/opt/bitwig-studio/bin/BitwigPluginHost-X64", "Bitwig Studio"},
        {"/opt/studio one 7/bin/reaper", "Reaper"},
        {"/opt/studio one 7/bin/app", "PreSonus Studio One"},
        {"/opt/reaper/not-bitwig", "framework_tests"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(HostDetection::getHostDisplayName(HostDetection::getHostName(juce::File(path))),
                  name);
}

} // namespace
} // namespace Kivo::test
