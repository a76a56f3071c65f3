/*
 * Writes product lists in many shapes and checks whether a downloaded file's content is accepted
 * against them, first from disk and then from memory.
 */
#include "base/files/Files.h"
#include "framework/caches/ProductCache.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

TEST(ProductCache, RefusesOnlyAListedFileOfAnotherSizeOrChecksum) {
    const auto content = asBytes("123456789"); // its CRC-32C is 3808858755
    // An entry with neither size nor checksum refuses the file. Names differ by case, and a list
    // that cannot be read as expected refuses nothing.
    const std::pair<const char*, bool> cases[] = {
        {R"({"files": [{"NAME": "a", "SIZE": 9, "CRC32C": 3808858755}]} // fine)", true},
        {R"({"files": [7, {"NAME": "a", "SIZE": 9, "CRC32C": 1}]})", false},
        {R"({"files": {"x": {"NAME": "a", "SIZE": 8, "CRC32C": 3808858755}}})", false},
        {R"({"files": [{"NAME": "a"}]})", false},
        {R"({"files": [{"NAME": "A"}, {"NAME": 1}]})", true},
        {R"({"files": [{"NAME": "a", "SIZE": "9"}]})", true},
        {R"({"files": 3})", true},
        {"[1]", true},
        {"0", true},
        {"{broken", true},
    };

    const auto file = ProductCache::getListFile(7);
    file.getParentDirectory().createDirectory();
    for (const auto& [list, usable] : cases) {
        ASSERT_TRUE(writeFileSafely(file, list));
        ProductCache cache;
        EXPECT_EQ(cache.findCloudProductFile(7, "a", content), usable) << list;

        file.deleteFile();
        EXPECT_TRUE(cache.findCloudProductFile(8, "a", content));
        // The list is deleted by now, so the answer must come from memory, and asking for product
        // 8 must not have displaced it.
        EXPECT_EQ(cache.findCloudProductFile(7, "a", content), usable) << "remembered " << list;
    }
}

} // namespace
} // namespace Kivo::test
