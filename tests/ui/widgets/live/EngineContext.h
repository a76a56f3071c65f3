/// A widget context over a real processor, as the editor gives it: its binder knows every host
/// parameter, and a commit updates the engine.
#pragma once

#include "engine/LumarAudioProcessor.h"
#include "ui/widgets/TestContext.h"

namespace Kivo::test {

struct EngineContext : TestContext {
    explicit EngineContext(LumarAudioProcessor& played) : processor(played) {
        binder.addAutoParameters(processor);
    }

    void commit() override {
        TestContext::commit();
        processor.engine.update();
    }
    Mora* getEngine() override { return &processor.engine; }

    LumarAudioProcessor& processor;
};

} // namespace Kivo::test
