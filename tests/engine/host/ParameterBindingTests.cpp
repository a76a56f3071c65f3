#include "engine/ProcessorFixture.h"
#include "engine/host/ModulationParameters.h"

#include <cstring>

namespace Kivo::test {
namespace {

using Processor = ProcessorTest;

enum class Storage { byte, real };

struct BoundField {
    const char* parameter;
    size_t offset; ///< in the preset image, as the stored layout fixes it
    Storage storage;
    float lowest, highest;
};

// Worked out from the stored layout of the image, not from the records that the code declares.
constexpr BoundField boundFields[] = {
    {"main filter", 1085672, Storage::byte, 0, 1},
    {"main cutoff", 1085674, Storage::byte, 0, 127},
    {"main resonance", 1085675, Storage::byte, 0, 127},
    {"delay mix", 1048580, Storage::byte, 0, 127},
    {"delay modulation", 1048585, Storage::byte, 0, 127},
    {"delay feedback", 1048582, Storage::byte, 0, 127},
    {"delay low-cut", 1048584, Storage::byte, 0, 127},
    {"delay high-cut", 1048583, Storage::byte, 0, 127},
    {"reverb mix", 1048608, Storage::byte, 0, 127},
    {"reverb modulation", 1048613, Storage::byte, 0, 127},
    {"reverb decay", 1048609, Storage::byte, 0, 127},
    {"reverb low-cut", 1048611, Storage::byte, 0, 127},
    {"reverb high-cut", 1048612, Storage::byte, 0, 127},
    {"output", 41, Storage::byte, 0, 127},
    {"flt-mod velocity", 337328, Storage::byte, -127, 127},
    {"flt-mod envelope", 337321, Storage::byte, -127, 127},
    {"flt-mod cutoff", 337322, Storage::byte, -127, 127},
    {"flt-mod resonance", 337323, Storage::byte, -127, 127},
    {"flt-mod attack", 337324, Storage::byte, -127, 127},
    {"flt-mod decay", 337325, Storage::byte, -127, 127},
    {"flt-mod sustain", 337326, Storage::byte, -127, 127},
    {"flt-mod release", 337327, Storage::byte, -127, 127},
    {"amp-mod drive", 337337, Storage::byte, -127, 127},
    {"amp-mod pan", 337330, Storage::byte, -127, 127},
    {"amp-mod spike", 337331, Storage::byte, -127, 127},
    {"amp-mod spread", 337332, Storage::byte, -127, 127},
    {"amp-mod attack", 337333, Storage::byte, -127, 127},
    {"amp-mod decay", 337334, Storage::byte, -127, 127},
    {"amp-mod sustain", 337335, Storage::byte, -127, 127},
    {"amp-mod release", 337336, Storage::byte, -127, 127},
    {"macro 1", 345900, Storage::real, 0, 1},
    {"macro 2", 345936, Storage::real, 0, 1},
    {"macro 3", 345972, Storage::real, 0, 1},
    {"macro 4", 346008, Storage::real, 0, 1},
    {"pitchbend wheel", 346096, Storage::real, 0, 1},
    {"mod wheel", 346100, Storage::real, 0, 1},
};

TEST_F(Processor, EachHostParameterWritesItsOwnFieldAndNoOther) {
    const auto bytes = [this] { return std::as_bytes(std::span(&image, 1)); };
    const auto valueAt = [&bytes](const BoundField& field) {
        const auto* at = bytes().data() + field.offset;
        if (field.storage == Storage::real) {
            float value;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        return float(static_cast<int8_t>(*at));
    };

    int numBound = 0;
    for (auto* parameter : processor->getParameters()) {
        const auto name = parameter->getName(64);
        const auto* field = std::ranges::find_if(
            boundFields, [&name](const BoundField& row) { return name == row.parameter; });
        if (field == std::end(boundFields)) {
            EXPECT_TRUE(name == "aftertouch" || name.startsWith("automation source")) << name;
            continue;
        }
        ++numBound;
        SCOPED_TRACE(field->parameter);
        for (const auto [normalised, expected] :
             {std::pair{1.0f, field->highest}, std::pair{0.0f, field->lowest}}) {
            const auto before = std::make_unique<OS_PRESET>(image);
            parameter->setValueNotifyingHost(normalised);
            EXPECT_EQ(valueAt(*field), expected);

            const auto width = field->storage == Storage::real ? sizeof(float) : 1;
            const auto old = std::as_bytes(std::span(before.get(), 1));
            for (size_t at = 0; at < old.size(); ++at)
                if (at < field->offset || at >= field->offset + width)
                    ASSERT_EQ(old[at], bytes()[at]) << "byte " << at;
        }
    }
    EXPECT_EQ(numBound, std::ssize(boundFields));
}

TEST(ModulationParameters, AreTheRowsThatNoFieldHoldsAndTheBankKeepsThem) {
    std::vector<int> unbound;
    for (const auto& row : hostParameters())
        if (row.field == nullptr)
            unbound.push_back(row.index);
    EXPECT_THAT(unbound, testing::ElementsAreArray(modulationParameters));
}

} // namespace
} // namespace Kivo::test
