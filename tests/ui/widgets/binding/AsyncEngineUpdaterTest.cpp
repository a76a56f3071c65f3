#include "ui/widgets/binding/AsyncEngineUpdater.h"

#include <gtest/gtest.h>

#include <array>

namespace Kivo {
namespace {

TEST(AsyncEngineUpdater, CallsOncePerChangedBlockInTheOrderAdded) {
    std::array<int, 4> first{}, second{};
    std::vector<int> calls;
    AsyncEngineUpdater updater;
    updater.add(first.data(), sizeof(first), [&] { calls.push_back(1); });
    updater.add(second.data(), sizeof(second), [&] { calls.push_back(2); });

    first[0] = 5;
    first[3] = 7;
    second[1] = 1;
    updater.handleAsyncUpdate();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    // What was seen last is the new reference, so nothing changed is nothing called.
    updater.handleAsyncUpdate();
    EXPECT_EQ(calls.size(), 2u);

    // A write that puts the bytes back as they were counts as no change.
    second[2] = 9;
    second[2] = 0;
    updater.handleAsyncUpdate();
    EXPECT_EQ(calls.size(), 2u);
}

TEST(AsyncEngineUpdater, ACallbackThatWritesAgainIsSeenNextTime) {
    int value = 0, calls = 0;
    AsyncEngineUpdater updater;
    updater.add(&value, sizeof(value), [&] {
        ++calls;
        if (calls == 1)
            value = 2;
    });
    value = 1;
    updater.handleAsyncUpdate();
    updater.handleAsyncUpdate();
    EXPECT_EQ(calls, 1); // the snapshot is taken after the callback
    EXPECT_EQ(value, 2);
}

} // namespace
} // namespace Kivo
