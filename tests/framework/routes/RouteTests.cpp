/*
 * Checks the arithmetic below the preset rows: the modulation curves, the routes that add into a
 * table, and the functions that combine two sources. Each source is a plain number. Functions
 * write into such a number as well, so one function's result can feed the next.
 */
#include "framework/routes/ModulationCurve.h"
#include "framework/routes/RouteLists.h"

#include <gtest/gtest.h>

namespace Kivo::test {
namespace {

struct Value : IDSPModule {
    explicit Value(float value = 0.0f) : value(value) {}
    float getOutput(int) const override { return value; }
    void setVoiceParameter(ParamIndex, int, float next) override { value = next; }
    float value;
};

TEST(ModulationCurve, HasItsTenShapes) {
    // Numbers outside 0 to 9 leave the value as it is. Curve 4 switches only above 0.5, so 0.5
    // still gives 0 and 0.51 gives 1. Curve 6 is (1 - x) squared: 0.75 * 0.75 = 0.5625.
    const struct {
        int curve;
        float x, y;
    } cases[] = {
        {0, 0.3f, 0.3f},        {10, 0.3f, 0.3f},         {-3, 0.3f, 0.3f},
        {1, -0.5f, -0.25f},     {2, 0.5f, 0.75f},         {2, -0.5f, -0.75f},
        {3, 0.25f, 0.1035156f}, {3, -0.25f, -0.1035156f}, {4, 0.5f, 0.0f},
        {4, 0.51f, 1.0f},       {4, -0.6f, -1.0f},        {4, 3.0f, 1.0f},
        {5, 0.25f, 0.75f},      {6, 0.25f, 0.5625f},      {7, 0.5f, 0.75f},
        {7, 1.5f, -0.75f},      {8, 0.75f, 0.1035156f},   {9, 0.0f, 1.0f},
        {9, 0.6f, 0.0f},
    };
    for (const auto& [curve, x, y] : cases)
        EXPECT_NEAR(applyModulationCurve(curve, x), y, 1e-6) << "curve " << curve << " at " << x;
}

TEST(MoraModMatrix, RoutesAddUpWithinATickAndStartAfreshInTheNext) {
    const Value source(0.25f);
    const int destination = destIndex(3, LayerDest::pan), voice = 7;
    MoraModMatrix matrix;
    matrix.addRoute({&source, false}, 0, destination, 1.0f);
    // Bipolar, 0.25 becomes -0.5, curve 1 makes it -0.25, and the amount turns that into 0.125.
    // With 0.25 from the first route the sum is 0.375.
    matrix.addRoute({&source, true}, 1, destination, -0.5f);

    ModulationTable table;
    for (int tick = 0; tick < 3; ++tick) {
        // Without this the second tick would add to the first and give 0.75.
        table.beginTick();
        matrix.process(voice, table);
        EXPECT_EQ(table.value(destination, voice), 0.375f);
    }
    // The routes write to their voice alone; the value read without a voice stays 0.
    EXPECT_EQ(table.value(destination), 0.0f);
    EXPECT_EQ(matrix.routes()[1].lastValue, 0.125f);
}

TEST(MoraFuncMatrix, CombinesTwoSources) {
    const auto result = [](int operation, float first, float second) {
        // The target starts at 9, so an operation that writes nothing shows up.
        Value a(first), b(second), function(9.0f);
        MoraFuncMatrix matrix;
        matrix.addFunction({&a}, {&b}, operation, function);
        matrix.process(0);
        return function.value;
    };
    // Indexed by operation, for the inputs 0.7 and -0.2: entry 0 is their sum 0.5, entry 6 their
    // product -0.14.
    const float expected[] = {0.5f, 0.9f,  0.25f, 0.15f, 0.075f,   0.1f, -0.14f, 0.14f, 0.25f, 0.5f,
                              0.9f, -0.2f, 0.7f,  0.0f,  0.47943f, 0.0f, 1.0f,   1.0f,  0.0f};
    for (int operation = 0; operation < std::ssize(expected); ++operation)
        EXPECT_NEAR(result(operation, 0.7f, -0.2f), expected[operation], 1e-5) << operation;
    // Rounds down to steps of a quarter: floor(0.6 * 4) / 4 = 0.5. Zero steps give 0 instead of a
    // division by zero.
    EXPECT_EQ(result(13, 4.0f, 0.6f), 0.5f);
    EXPECT_EQ(result(13, 0.0f, 0.6f), 0.0f);
    EXPECT_EQ(result(15, 0.7f, 0.9f), 1.0f);
    EXPECT_EQ(result(17, 0.7f, 0.9f), 0.0f);
}

TEST(MoraFuncMatrix, RunsInOrderAndRefusesAFunctionThatFeedsItself) {
    Value one(1.0f), first, second;
    MoraFuncMatrix matrix;
    // Refused, as its second source is also its target. The two below form a ring through each
    // other, which is allowed.
    matrix.addFunction({&one}, {&first}, 0, first);
    matrix.addFunction({&one}, {&second}, 0, first);
    matrix.addFunction({&one}, {&first}, 0, second);
    matrix.process(0);
    EXPECT_EQ(matrix.size(), 2u);
    EXPECT_EQ(first.value, 1.0f);
    // first becomes 1 + 0 = 1, then second 1 + 1 = 2. In the other order second would be 1.
    EXPECT_EQ(second.value, 2.0f);
}

} // namespace
} // namespace Kivo::test
