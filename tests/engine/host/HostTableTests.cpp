#include "engine/ProcessorFixture.h"
#include "engine/host/ParameterBinding.h"
#include "framework/parameters/HostParameters.h"
#include "support/Folders.h"

#include <fmt/format.h>

namespace Kivo::test {
namespace {

/// Everything a host or a controller sees of one parameter, and the field it writes, as one line.
std::vector<std::string> hostTable() {
    MoraAutomation model{lumarPluginInfo.parameters};
    const auto image = std::make_unique<OS_PRESET>();
    bindParameters(model, *image);

    const auto processor = makeProcessor();
    const auto* extensions = processor->getVST3ClientExtensions();
    const auto classes = extensions->getCompatibleClasses();
    const auto vst3Ids = extensions->getCompatibleParameterIds(classes.front());

    std::vector<std::string> lines;
    EXPECT_EQ(processor->getParameters().size(), model.getNumParameters());
    for (int index = 0; index < model.getNumParameters(); ++index) {
        int controller = Controller::none;
        for (int number = 0; number < Controller::none; ++number)
            if (model.getMappedParameter(number) == index)
                controller = number;

        std::string target = "unbound";
        if (const auto* field = static_cast<const std::byte*>(model.getParameterTarget(index))) {
            const auto offset = field - reinterpret_cast<const std::byte*>(image.get());
            const bool real =
                model.fromNormalized(index, 0.5f) != std::trunc(model.fromNormalized(index, 0.5f));
            target = fmt::format("{} {}", offset, real ? "float" : "integer");
        }
        const auto& parameter =
            dynamic_cast<juce::AudioProcessorParameterWithID&>(*processor->getParameters()[index]);
        lines.push_back(fmt::format(
            "{} | {} v{} | {} | cc {} | {}..{} | default {:.9g} | {} / {} / {} | steps {} | {} | "
            "vst3 {}",
            index, parameter.getParameterID().toStdString(), parameter.getVersionHint(),
            parameter.getName(64).toStdString(), controller, model.fromNormalized(index, 0.0f),
            model.fromNormalized(index, 1.0f), model.getDefault(index),
            model.getParameterText(index, 0.0f), model.getParameterText(index, 0.5f),
            model.getParameterText(index, 1.0f), model.getNumSteps(index), target,
            vst3Ids.at(uint32_t(index)).toStdString()));
    }
    return lines;
}

// Hosts store automation and controller maps by these rows, and sessions and bundles by the fields;
// the fixture was taken from the table as it shipped.
TEST(HostTable, IsTheOneThatHostsKnow) {
    juce::StringArray expected;
    fixture("engine/host/fixtures/host-parameters.txt").readLines(expected);
    expected.removeEmptyStrings();

    const auto actual = hostTable();
    ASSERT_EQ(std::ssize(actual), expected.size());
    for (size_t row = 0; row < actual.size(); ++row)
        EXPECT_EQ(actual[row], expected[int(row)].toStdString());
}

} // namespace
} // namespace Kivo::test
