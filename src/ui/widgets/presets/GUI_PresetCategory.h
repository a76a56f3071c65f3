/// The drop-down bound to the preset's two-character category code. For the message thread.
#pragma once

#include "ui/widgets/binding/MoraDirectMemoryCallback.h"
#include "ui/widgets/menus/GUI_DropdownMenu.h"

#include <array>

namespace Kivo {

class GUI_PresetCategory : public GUI_DropdownMenu, public MoraDirectMemoryCallback {
public:
    static constexpr size_t codeLength = 2; ///< bytes of the preset's category field

    /// Each item's code is its first two characters.
    explicit GUI_PresetCategory(const juce::StringArray& items);

    /// Copies the selected item's code; without a selection the field stays as it is.
    void storeToMemory(void* address, size_t size) override;
    /// Selects the item of the stored code, or none for an unknown one.
    void loadFromMemory(const void* address, size_t size) override;

    void paint(juce::Graphics& g) override;

private:
    juce::StringArray codes;
    std::array<char, codeLength + 1> code{'L', 'D', '\0'};
};

} // namespace Kivo
