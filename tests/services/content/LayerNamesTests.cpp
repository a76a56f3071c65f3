/*
 * A CSV file of layer names is written, loaded and looked up by the first field of its lines, and
 * then loaded again after the file is gone.
 */
#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "services/content/LayerNames.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using testing::ElementsAre;

TEST(LayerNames, ReadsUsableLinesAndForgetsThemOnTheNextLoad) {
    const auto file = Paths::productDataFolder().getChildFile("layer-names.csv");
    const std::string fourteen = ",3,4,5,6,7,8,9,10,11,12,13,14,15,16";
    file.create();
    // The first line has a byte order mark, a quoted comma and an empty second name, which becomes
    // "layer2". "Short" has 15 names, one too few. Of the two '80s lines the later wins, and its
    // names past the sixteenth are dropped. Lines end in all three usual ways.
    ASSERT_TRUE(writeFileSafely(file, "\xEF\xBB\xBF\"Deep, Wide\",bass," + fourteen + "\r\n\n" +
                                          "Short,one" + fourteen + "\n" + "'80s,old,old" +
                                          fourteen + "\r'80s,lead,pads" + fourteen + ",17,18"));
    LayerNames layerNames;
    layerNames.load();

    EXPECT_THAT(layerNames.find("Deep, Wide").value(),
                ElementsAre("bass", "layer2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                            "13", "14", "15", "16"));
    EXPECT_EQ(layerNames.find("'80s").value().front(), "lead");
    EXPECT_EQ(layerNames.find("'80s").value().back(), "16");
    EXPECT_FALSE(layerNames.find("Short"));

    file.deleteFile();
    layerNames.load();
    EXPECT_FALSE(layerNames.find("Deep, Wide"));
}

} // namespace
} // namespace Kivo
