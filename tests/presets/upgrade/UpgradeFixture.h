/// A sound with one layer, and a way to state an upgrade as values before and after.
#pragma once

#include "presets/upgrade/Conversions.h"
#include "presets/upgrade/Upgrade.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <variant>

namespace Kivo::test {

using FieldValue = std::variant<int, std::string>;
using Edit = std::function<void(OS_PRESET&)>;

// A FixedText field matches both overloads and goes to the more specialised one below. The cast
// lets enums and narrow integers take an int; std::get throws std::bad_variant_access when the
// value holds the other type.
template <class Number>
void store(Number& field, const FieldValue& value) {
    field = static_cast<Number>(std::get<int>(value));
}
template <size_t Size>
void store(FixedText<Size>& field, const FieldValue& value) {
    field.assign(std::get<std::string>(value));
}
// Widening to int puts a number into the same alternative as the literals of a Change. Variants
// that hold different alternatives never compare equal.
template <class Number>
FieldValue load(const Number& field) {
    return static_cast<int>(field);
}
template <size_t Size>
FieldValue load(const FixedText<Size>& field) {
    return std::string(field.view());
}

struct Field {
    const char* name;
    void (*set)(OS_PRESET&, const FieldValue&);
    FieldValue (*get)(OS_PRESET&);
};

// The captureless lambdas convert to the function pointers of Field. The path may hold a call such
// as mainGroup(), but no comma outside parentheses, which would split the macro argument.
#define FIELD(path)                                                                                \
    Kivo::test::Field {                                                                            \
        #path, [](OS_PRESET& image, const auto& value) { Kivo::test::store(image.path, value); },  \
            [](OS_PRESET& image) { return Kivo::test::load(image.path); }                          \
    }

struct Change {
    Field field;
    FieldValue before;
    FieldValue after;
    Edit setUp = {}; ///< what else the case needs
};

class UpgradeTest : public testing::Test {
protected:
    UpgradeTest() { startAfresh(); }

    void startAfresh() {
        makeInitPreset(image);
        instance = {};
        addLayer(image, 0);
    }

    // Layer n is made to play oscillator n, whose legacy name and current path both get the
    // default waveform.
    static LAY_PRESET& addLayer(OS_PRESET& image, size_t index) {
        auto& layer = image.layers[index];
        layer.properties.enabled = layer.properties.active = layer.sources.plays[index] = 1;
        image.oscillators[index].legacyName.assign(defaultWaveform);
        image.oscillatorNames[index].path.assign(defaultWaveform);
        return layer;
    }

    // Only the version stamp makes the image old; its contents stay as the test left them.
    void upgradeFrom(int32_t version, const UpgradeOptions& options = {}) {
        image.version.value = static_cast<uint32_t>(version);
        upgradePreset(image, instance, options);
    }

    /// Runs the step over each case on its own.
    void expectChanges(const Edit& step, std::initializer_list<Change> changes) {
        for (const auto& change : changes)
            EXPECT_EQ(valueAfter(step, change), change.after)
                << change.field.name << " from " << testing::PrintToString(change.before);
    }

    // setUp may replace the whole record that holds the field, so it runs first; the other way
    // round the value before would be lost.
    FieldValue valueAfter(const Edit& step, const Change& change) {
        startAfresh();
        if (change.setUp)
            change.setUp(image);
        change.field.set(image, change.before);
        step(image);
        return change.field.get(image);
    }

    // The step ignores its argument and works on this fixture's own image, so it must not outlive
    // the fixture.
    Edit loadOf(int32_t version) {
        return [this, version](OS_PRESET&) { upgradeFrom(version); };
    }

    // Declared ahead of image, which binds to it: members are initialised in order of declaration.
    std::unique_ptr<OS_PRESET> storage = std::make_unique<OS_PRESET>();
    OS_PRESET& image = *storage;
    InstanceRecords instance;
};

inline std::string describe(const MODMATRIX2_SLOT& row) {
    return std::string(row.source.view()) + " > " + std::string(row.destination.view()) + " " +
           std::to_string(row.amount);
}

// Slots at or beyond length() are left out, whatever they hold.
inline std::vector<std::string> unitsOf(const FX_GROUP_PRESET& group) {
    std::vector<std::string> units;
    for (int i = 0; i < group.chain.properties.length(); ++i)
        units.emplace_back(group.chain.properties.slotIds[size_t(i)].view());
    return units;
}

} // namespace Kivo::test
