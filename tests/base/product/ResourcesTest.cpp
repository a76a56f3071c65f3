/*
 * Checks the lookups of embedded files: findResource() by file name, getNamedResource() by the
 * identifier that toResourceName() makes of it, and findEmbeddedAsset() by path.
 */
#include "base/product/Resources.h"

#include <gtest/gtest.h>

namespace Kivo {
namespace {

TEST(Resources, NamesAreMadeFromFileNames) {
    // Spaces and dots become underscores and hyphens vanish, so " - " leaves two underscores.
    EXPECT_EQ(toResourceName("C2 - 1 bar.mid"), "C2__1_bar_mid");
    EXPECT_EQ(toResourceName("Well-temperament Young.scl"), "Welltemperament_Young_scl");
}

TEST(Resources, EachIsFoundUnderBothItsNamesAndNoOther) {
    for (const auto& resource : getResources()) {
        SCOPED_TRACE(resource.fileName);
        EXPECT_EQ(findResource(resource.fileName), &resource);
        // Comparing addresses also shows that no two file names shrink to the same identifier.
        EXPECT_EQ(getNamedResource(toResourceName(resource.fileName)), &resource);
        EXPECT_EQ(getNamedResource(resource.fileName), nullptr);
        // A zero follows the data without counting in its size, so text can be read as a C string.
        EXPECT_EQ(resource.data[resource.size], 0);
    }
    EXPECT_EQ(getNamedResource(""), nullptr);
    EXPECT_EQ(findResource("OFL.txt"), nullptr);
    EXPECT_NE(getNamedResource("skindefinitions_json"), nullptr);
    EXPECT_EQ(findResource("SKIN-DEFINITIONS.JSON"), nullptr);
}

TEST(Resources, TheFontsAndTheirLicenceAreEmbedded) {
    for (const std::string weight : {"Light", "Regular", "Medium", "SemiBold", "Bold"}) {
        const auto* font = findEmbeddedAsset("fonts/Inter-" + weight + ".ttf");
        ASSERT_NE(font, nullptr) << weight;
        EXPECT_TRUE(font->text().starts_with("OTTO"));
    }
    const auto* licence = findEmbeddedAsset("fonts/OFL.txt");
    ASSERT_NE(licence, nullptr);
    EXPECT_TRUE(licence->text().ends_with("FONT SOFTWARE.\n"));
    EXPECT_EQ(licence->data[licence->size], 0);
}

} // namespace
} // namespace Kivo
