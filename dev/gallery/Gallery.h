/// A sheet under one of the built-in skins. For the message thread.
#pragma once

#include "gallery/Sheet.h"
#include "ui/skin/LumarLookAndFeel.h"
#include "ui/skin/LumarSkinSupport.h"

#include <memory>

namespace Kivo::gallery {

struct SheetEntry {
    const char* name;
    std::unique_ptr<Sheet> (*make)();
};

// A line SHEET(Knobs) would become {"Knobs", makeKnobsSheet}, so each listed name needs a make
// function of that form.
inline constexpr SheetEntry sheets[] = {
#define SHEET(Name) {#Name, make##Name##Sheet},
#include "gallery/Sheets.inc"
#undef SHEET
};

// The browser casts the index of its skin menu to this, so main must stay 0 and retro 1.
enum class Skin { main, retro };

class Gallery : public LumarSkinSupport {
public:
    explicit Gallery(Skin skin);
    ~Gallery() override;

    void show(const SheetEntry& entry);

private:
    void addStandIns();

    std::unique_ptr<GUI_LumarLookAndFeel> look;
    juce::OwnedArray<juce::Component> standIns;
    std::unique_ptr<Sheet> sheet;
};

} // namespace Kivo::gallery
