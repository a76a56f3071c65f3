/*
 * Turns table entries into what components draw or store. The waveform drop-down joins two tables,
 * the grouped menu and the waveform list, by display name, so a name must be spelt alike in both
 * to be mapped.
 */
#include "ui/editor/menus/OscillatorLooks.h"

#include "model/tables/OscillatorNames.h"
#include "services/images/SvgIcons.h"
#include "ui/graphics/Colours.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

namespace OSHelpers::OSC {
namespace {

// Indexed by operator: 0 is red and 3 is neon yellow. The length also sets the range that
// getFmOperatorColour() accepts.
constexpr Kivo::Colour::Id operatorColours[]{Kivo::Colour::red, Kivo::Colour::orange,
                                             Kivo::Colour::yellow, Kivo::Colour::neonYellow};

const Waveform* findWaveform(std::string_view displayName) {
    for (const auto& waveform : getWaveforms())
        if (displayName == waveform.displayName)
            return &waveform;
    return nullptr;
}

} // namespace

const juce::Path& getTypeIcon(const OS_PRESET& image, int slot, juce::Rectangle<float> area) {
    const auto words = getTypeWords(int(image.oscillators[size_t(slot)].type));
    return Kivo::getAssetSvgIcon(juce::String("osc/") + words.iconKey,
                                 juce::RectanglePlacement::centred, area);
}

void buildWaveformMenu(Kivo::GUI_DropdownMenu& menu) {
    // Numbering runs on across the headings, so ids stay unique in the whole menu.
    int id = 1;
    for (const auto& [heading, items] : getWaveformMenu()) {
        menu.addSectionHeading(heading);
        for (const auto* item : items) {
            menu.addItem(item, id++);
            // An item without a matching waveform is still listed, but gets no stored value mapped
            // to it.
            if (const auto* waveform = findWaveform(item))
                menu.addValueMapping(item, juce::String(Kivo::waveformFolder) + waveform->id);
        }
    }
}

juce::Colour getFmOperatorColour(const juce::Component& component, int op) {
    if (op < 0 || op >= int(std::size(operatorColours)))
        return juce::Colour();
    return component.findColour(operatorColours[op], true);
}

} // namespace OSHelpers::OSC
