/*
 * Builds function and modulation matrices from the rows of a layer preset and runs them for one
 * voice. Every source is a module that just holds a number, so tests set the inputs and read the
 * sums from the modulation table. The rebuild may also empty rows in the preset itself and marks
 * the sources in use, and both are checked.
 */
#include "framework/routes/RouteBuilding.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using testing::ElementsAre;

// Serves as source and as function target alike: what a function writes is what a later route
// reads.
struct HeldValue : IDSPModule {
    void setVoiceParameter(ParamIndex, int, float newValue) override { value = newValue; }
    float getOutput(int) const override { return value; }
    float value = 0.0f;
};

struct RouteBuilding : testing::Test {
    RouteBuilding() {
        for (size_t i = 0; i < modules.size(); ++i)
            sources[i] = &modules[i];
    }

    float& valueOf(LayerSource source) { return modules[size_t(source)].value; }

    // Functions run before routes, so a route from func2 reads the value of this tick and not of
    // the one before.
    void rebuildAndRun() {
        rebuildLayerFuncMatrix(layer.functions, sources, functions, used);
        rebuildLayerModMatrix(2, layer.modSlots, sources, routes, used);
        table.beginTick();
        functions.process(voice);
        routes.process(voice, table);
    }

    static constexpr int voice = 5;
    std::array<HeldValue, numLayerSources> modules;
    std::array<IDSPModule*, numLayerSources> sources{};
    LAY_PRESET layer;
    MoraModMatrix routes;
    MoraFuncMatrix functions;
    UsedLayerSources used;
    ModulationTable table;
};

TEST_F(RouteBuilding, RowsMoveTheirDestinationsAndMarkTheirSources) {
    valueOf(LayerSource::env3) = 0.25f;
    valueOf(LayerSource::lfo2) = 0.5f;
    valueOf(LayerSource::step1) = 1.0f;
    // An amount of -127 is a factor of -1, so 0.25 gives -0.25. Source names ignore case.
    layer.modSlots[0] = {"ENV3", "cut", -127};
    // Any output byte but 0 reads the bipolar output.
    layer.modSlots[4] = {"env3", "Pan", 127, 1, TransferCurve::soft, 200};
    layer.modSlots[13] = {"func2", "Vol", 127};
    // Row 1 fills func2 with 0.5 + 1.0 = 1.5, which slot 13 passes on to the volume at full
    // amount.
    layer.functions[1] = {"lfo2", "step1", 0, 1, 0, 255};

    rebuildAndRun();
    // The second pass shows that rebuilding replaces the routes; if they piled up, the sums would
    // double.
    rebuildAndRun();
    EXPECT_FLOAT_EQ(table.layer(2, voice)[LayerDest::filter1Cutoff], -0.25f);
    EXPECT_FLOAT_EQ(table.layer(2, voice)[LayerDest::pan], -0.25f);
    EXPECT_FLOAT_EQ(table.layer(2, voice)[LayerDest::volume], 1.5f);
    EXPECT_THAT(used.envUsed, ElementsAre(false, false, true, false));
    EXPECT_THAT(used.lfoUsed, ElementsAre(false, true));
    EXPECT_THAT(used.stepUsed, ElementsAre(true, false));
}

TEST_F(RouteBuilding, OnlyRowsThatAskForAnUnknownNameAreEmptied) {
    MODMATRIX2_SLOT unterminated{"vel", "Vol", 1};
    // Leaves no terminator, so the name must be read within the bounds of its array.
    unterminated.source.chars.fill('v');
    // A row is emptied for an unknown source or destination, but only an unknown destination is
    // logged. Rows with amount 0, an empty source, a 0 in the fourth field or the destination "-"
    // ask for nothing and stay as they are.
    const struct {
        MODMATRIX2_SLOT row;
        bool emptied;
        size_t warnings;
    } cases[] = {{{"vel", "Nope", 1}, true, 1},      {{"nope", "Vol", 1}, true, 0},
                 {{"nope", "Nope", 1}, true, 1},     {unterminated, true, 0},
                 {{"nope", "Nope", 0}, false, 0},    {{"", "Nope", 1}, false, 0},
                 {{"nope", "Nope", 1, 0}, false, 0}, {{"nope", "-", 1}, false, 0}};

    for (const auto& [row, emptied, warnings] : cases) {
        const test::LogCapture log;
        layer.modSlots[3] = row;
        rebuildAndRun();
        rebuildAndRun();
        EXPECT_TRUE(routes.routes().empty());
        EXPECT_TRUE(sameBytes(layer.modSlots[3], emptied ? MODMATRIX2_SLOT{} : row));
        // One warning at most from two rebuilds, because the first one has already emptied the
        // row.
        EXPECT_EQ(log.warnings().size(), warnings);
    }
}

TEST_F(RouteBuilding, AFunctionOfItselfIsKeptButNotRun) {
    layer.functions[0] = {"env1", "func1"};
    layer.functions[1] = {"env2", "func6", 3};
    rebuildAndRun();
    EXPECT_EQ(functions.size(), 0u);
    EXPECT_EQ(layer.functions[0].sourceB, "func1");
    EXPECT_TRUE(sameBytes(layer.functions[1], FUNCMATRIX_SLOT{}));
    // env1 is marked although its function does not run; env2 is not, as its row was emptied.
    EXPECT_THAT(used.envUsed, ElementsAre(true, false, false, false));
}

} // namespace
} // namespace Kivo
