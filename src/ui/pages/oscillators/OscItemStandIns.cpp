// Empty sections in the places of the sample display and the FM panel, until they are written.
// Whoever writes one defines its factory beside it and removes it here.

#include "ui/editor/EditorContext.h"
#include "ui/pages/oscillators/OscItemParts.h"

namespace {

constexpr int cardStyle = 1;

} // namespace

std::unique_ptr<GUI_OscSampleSection> makeOscSampleSection(int slot, EditorContext& editor) {
    auto section = std::make_unique<GUI_OscSampleSection>(editor, cardStyle, "Sample", false, slot);
    section->setName("Sample");
    return section;
}

std::unique_ptr<Kivo::GUI_ComponentGroup> makeOscFmSection(int slot, EditorContext& editor) {
    auto section = std::make_unique<Kivo::GUI_ComponentGroup>(editor, cardStyle, "FM", false, slot);
    section->setName("FM");
    return section;
}
