/*
 * Works out a view range around one zone, stores it in the set's settings and refreshes both ends
 * through the editor's direct memory.
 */
#include "ui/parts/sampleeditor/display/ZoomToZone.h"

#include "samples/sets/SampleEditorEngine.h"
#include "ui/editor/EditorContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace UserSamples {

namespace {
constexpr float margin = 0.05f; ///< of the zone's length, on each side
}

void zoomToZone(EditorContext& editor, SampleEditorEngine& engine, int index) {
    auto& settings = engine.getSettings();
    const auto& variation = settings.variations[settings.prop.currentVariation % 16];
    if (index < 0 || index >= int(variation.usedZones().size()))
        return;
    const auto& zone = variation.zones[size_t(index)];
    const float m = margin * float(zone.end - zone.start);
    const auto* audio = engine.getSampleBuffer(zone.path.toString());
    // Without a loaded buffer the zone's own end serves as the file's length, which leaves no
    // margin on the right.
    const float frames = audio != nullptr ? float(audio->getNumSamples()) : float(zone.end);

    auto& prop = settings.prop;
    // A zone from 1000 to 3000 has a margin of 100 and shows 900 to 3100, or up to 3050 in a file
    // of 3050 frames. Both ends are stored before either is refreshed, so a listener to the first
    // never reads an old second.
    prop.viewStart = double(float(zone.start) - m > 0.0f ? float(zone.start) - m : 0.0f);
    prop.viewEnd = double(frames < float(zone.end) + m ? frames : float(zone.end) + m);
    auto& binder = editor.getDirectMemory();
    binder.refresh(&prop.viewStart);
    binder.refresh(&prop.viewEnd);
}

} // namespace UserSamples
