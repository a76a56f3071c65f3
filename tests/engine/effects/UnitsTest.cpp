#include "GroupFixture.h"

#include "base/Logging.h"
#include "base/files/Files.h"
#include "engine/effects/units/Units.h"
#include "support/TempFolder.h"

using namespace Kivo;
using namespace Kivo::test;

namespace {

struct InsertHolder : GroupFixture {
    static std::unique_ptr<IEffect> createSpy(InsertType type) {
        auto spy = std::make_unique<SpyEffect>();
        spy->hasMemory = type == InsertType::chorus;
        spy->offset = 1.0f + float(type);
        return spy;
    }

    /// What a silent frame has become after an edit and a tick.
    float select(InsertType type, bool enabled = true) {
        slot.properties = {enabled, type};
        holder.updateActivation(lock);
        holder.finishActivation(lock);
        holder.updateParameters();
        StereoSignal frame{{0.0f}, {0.0f}};
        holder.process({frame.left, frame.right});
        return frame.left[0];
    }

    SpyEffect& member(InsertType type) { return static_cast<SpyEffect&>(*holder.member(type)); }

    INSERT_FX_PRESET& slot = chain.inserts[0];
    InsertFx holder{slot, modulation.insert(index, 0), createSpy};
};

struct SpyImpulse : SpyEffect {
    enum class Param { preDelay = 3 };

    void setImpulse(std::span<const float> left, std::span<const float> right) {
        response = {{left.begin(), left.end()}, {right.begin(), right.end()}};
        ++handOvers;
    }

    StereoSignal response;
    int handOvers = 0;
};

struct ImpulseFiles : GroupFixture {
    ImpulseFiles() {
        setup.impulseFolder = [this] { return temp.file("Impulses"); };
        record.enabled = 1;
    }

    void write(const char* name, const ImpulseSamples& samples) {
        const auto file = temp.file("Impulses").getChildFile(juce::String(name) + impulseExtension);
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE(writeFileSafely(file, encodeImpulse(samples, name)));
    }

    void choose(const char* name) {
        record.name = name;
        update();
    }

    /// As the group updates a unit: the file is read after the update proper.
    void update() {
        unit.update(tempo);
        unit.finishUpdate();
    }

    const ImpulseSamples flat{44100, std::vector<int16_t>(1000, 16384), {}};
    TempFolder temp;
    IMPULSE_PRESET& record = chain.impulse;
    ImpulseLoader loader{setup};
    ImpulseUnit<SpyImpulse> unit{setup, loader};
    SpyImpulse& spy = static_cast<SpyImpulse&>(unit.effect());
};

} // namespace

TEST_F(InsertHolder, OnlyTheSelectedMemberIsActiveAndHeard) {
    holder.setSampleRate(48000.0f);
    EXPECT_EQ(select(InsertType::chorus), 1.0f);
    EXPECT_TRUE(member(InsertType::chorus).isActive());
    EXPECT_TRUE(needsNoLock([&] { holder.updateActivation(lock); }));

    EXPECT_EQ(select(InsertType::phaser), 3.0f);
    EXPECT_FALSE(member(InsertType::chorus).isActive());
    EXPECT_EQ(member(InsertType::phaser).getSampleRate(), 48000.0f);

    select(InsertType::phaser, false);
    EXPECT_TRUE(member(InsertType::phaser).isActive()); // it has no memory to give back
    select(InsertType::chorus);
    select(InsertType::chorus, false);
    EXPECT_FALSE(member(InsertType::chorus).isActive());

    for (const int noType : {31, -1}) {
        select(InsertType::chorus);
        EXPECT_EQ(select(InsertType(noType)), 0.0f);
        EXPECT_EQ(holder.getTailSamples(), 0);
        EXPECT_FALSE(member(InsertType::chorus).isActive());
    }
}

TEST_F(InsertHolder, AnEditOfAnUnmodulatedControlArrivesWithTheNextTick) {
    select(InsertType::limiter);
    auto& limiter = member(InsertType::limiter);
    limiter.values.clear();
    holder.updateParameters();
    EXPECT_TRUE(limiter.values.empty());

    slot.limiter.release = 99;
    holder.updateParameters();
    EXPECT_EQ(limiter.values.size(), 6u);
}

TEST_F(ImpulseFiles, TheUnitFollowsItsRecord) {
    write("Rooms/Mono", flat);
    write("Stereo", {44100, {8192}, {-8192}});

    choose("Rooms/Mono");
    EXPECT_EQ(spy.response.left, Signal(1000, 0.5f));
    EXPECT_EQ(spy.response.right, spy.response.left);
    EXPECT_TRUE(needsNoLock([&] { choose("Rooms/Mono"); }));
    EXPECT_EQ(spy.handOvers, 1);

    record.pitch = 100; // as an effect preset with the same room leaves it
    update();
    EXPECT_EQ(spy.response.left.size(), 500u);
    record.pitch = 0;

    const auto keptByDisplay = loader.samples();
    choose("Stereo");
    EXPECT_EQ(spy.response.right, Signal{-0.25f});
    EXPECT_EQ(keptByDisplay->left, flat.left);

    record.enabled = 0;
    update();
    EXPECT_FALSE(spy.isActive());
    EXPECT_EQ(loader.samples(), nullptr);
}

TEST_F(ImpulseFiles, ABadFileIsLoggedOnceAndLeavesNoResponse) {
    write("Good", flat);
    write("../Outside", flat);
    temp.file("Impulses/Damaged.imp").replaceWithText(juce::String::repeatedString("x", 200));

    for (const char* name : {"Absent", "Damaged", "../Outside", "/Good", ""}) {
        choose("Good");
        ASSERT_FALSE(spy.response.left.empty());
        const auto linesBefore = Logging::getInstance()->getEntries().size();
        choose(name);
        choose(name);
        EXPECT_TRUE(spy.response.left.empty()) << name;
        EXPECT_EQ(Logging::getInstance()->getEntries().size(), linesBefore + 1) << name;
    }
}

TEST_F(ImpulseFiles, PitchAndRateResampleTheResponse) {
    const struct {
        uint32_t rate;
        int8_t pitch;
        double hertz, seconds;
    } cases[] = {{44100, 100, 1000, 0.1}, {44100, -100, 250, 0.4}, {96000, 0, 500, 0.2}};
    for (const auto& c : cases) {
        ImpulseSamples tone{c.rate, {}, {}};
        for (const float x : sine(500, 0.2, 16384, c.rate))
            tone.left.push_back(int16_t(x));
        record.pitch = c.pitch;
        const auto response = shapeImpulse(tone, record, 44100).left;
        EXPECT_NEAR(double(response.size()), c.seconds * 44100, 1.0);
        EXPECT_NEAR(amplitudeAt(response, c.hertz), 0.5, 0.002);
    }
}

TEST_F(ImpulseFiles, TheEnvelopeShapesThreeSegmentsWhateverItsNumbers) {
    const auto shaped = [&](ImpulseEnvelope envelope) {
        record.envelopeOn = 1;
        record.envelope = envelope;
        return shapeImpulse(flat, record, 44100).right;
    };
    const auto response = shaped({{0.25f, 0.5f}, {0, 1, 0.5f, 0}, {0, 1, -1}});
    EXPECT_NEAR(response[125], 0.5 * 0.5, 1e-4);
    EXPECT_NEAR(response[375], 0.5 * (1 - 0.5 / 3), 1e-4);
    EXPECT_NEAR(response[750], 0.5 * (0.5 - 0.5 * 2 / 3), 1e-4);

    EXPECT_EQ(shaped({{0.25f, NAN}, {0, 0, 0, 0}, {}}), Signal(1000, 0.5f));
    for (const auto ends : {std::array{0.9f, 0.1f}, {-3e38f, 3e38f}, {7.0f, -7.0f}})
        EXPECT_LE(peak(shaped({ends, {3e38f, -3e38f, 1, 0}, {3e38f, -3e38f, 0}})), 0.5);
}

TEST_F(GroupFixture, NoiseLoopsNeedBothFilesAndEndWithTheShorter) {
    const std::map<juce::String, Bytes> assets{{"Vinylizer/Hum50HzL.s8x", Bytes(9)},
                                               {"Vinylizer/CracklesNoise1L.s8x", Bytes(9, 0xFF)},
                                               {"Vinylizer/CracklesNoise1R.s8x", Bytes(5)}};
    setup.assetData = [&](const juce::String& name) {
        return assets.contains(name) ? ByteSpan(assets.at(name)) : ByteSpan();
    };

    const auto loops = findNoiseLoops(setup);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].slot, 7);
    EXPECT_EQ(loops[0].left.size(), 5u);
    EXPECT_EQ(loops[0].left[0], -1);
}
