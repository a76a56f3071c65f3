// The oscillator item's sample display and FM panel.

#include "ui/parts/oscillators/OscItemParts.h"
#include "ui/parts/oscillators/viewers/GUI_FM.h"
#include "ui/parts/oscillators/viewers/GUI_SampleDisplay.h"

namespace {
/// The item shows one slot, whichever layers play it; the frame tells the viewer which to follow.
constexpr int firstLayer = 0;
} // namespace

std::unique_ptr<GUI_OscSampleSection> makeOscSampleSection(int slot, EditorContext& editor) {
    return std::make_unique<GUI_SampleDisplay>(editor, slot, firstLayer);
}

std::unique_ptr<Kivo::GUI_ComponentGroup> makeOscFmSection(int slot, EditorContext& editor) {
    return std::make_unique<GUI_FM>(editor, slot, firstLayer);
}
