/// What an editor page asks of the editor, for sheets that show pages or panels without one: the
/// kit's context over a real engine, whose commits update it, and front-panel operations that go
/// nowhere. For the message thread.
#pragma once

#include "engine/LumarAudioProcessor.h"
#include "gallery/KitContext.h"
#include "support/EditorStub.h"

namespace Kivo::gallery {

/// The kit's context whose binder knows the host parameters and whose commits update the engine.
class EngineKit : public KitContext {
public:
    explicit EngineKit(LumarAudioProcessor& played) : processor(played) {
        binder.addAutoParameters(processor);
    }

    void commit() override { processor.getEngine().update(); }
    Mora* getEngine() override { return &processor.getEngine(); }

private:
    LumarAudioProcessor& processor;
};

class PanelContext : public test::EditorStub<EngineKit> {
public:
    explicit PanelContext(LumarAudioProcessor& played) : EditorStub(played, played) {}
};

} // namespace Kivo::gallery
