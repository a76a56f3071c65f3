// The retro panel's widgets at the sizes the panel gives them: the button caps of each style, the
// LEDs of each colour from dark to lit, knobs and the contrast screw across their travel, the
// LCD's title tabs and buttons, the reverb name plates and the disk lamps.

#include "gallery/sheets/SampleRows.h"
#include "ui/pages/retro/widgets/GUI_RetroLED.h"
#include "ui/pages/retro/widgets/RetroControls.h"
#include "ui/pages/retro/widgets/RetroHeaders.h"
#include "ui/pages/retro/widgets/RetroPlates.h"

namespace Kivo::gallery {
namespace {

// Turns a function that returns a bare pointer into a sample whose own function returns an owning
// one, so each lambda below can simply end in `new`. No widget exists yet at this point: it is
// created when makeSampleSheet calls the sample's `make`.
Sample made(const juce::String& caption, int width, int height,
            std::function<juce::Component*()> make) {
    return {caption, width, height, [make] { return std::unique_ptr<juce::Component>(make()); }};
}

} // namespace

// Each row is filled through a reference into `rows`, which the next emplace_back may leave
// dangling when the vector grows. Finish one row before starting another.
std::unique_ptr<Sheet> makeRetroSheet() {
    std::vector<SampleRow> rows;

    auto& buttons = rows.emplace_back(SampleRow{"Button caps"}).samples;
    constexpr const char* styles[] = {"modifier power", "main power", "filter type",
                                      "filter slope"};
    // The index serves both as the caption's place in `styles` and as the style number given to
    // the button, so the order of the captions matters, and the bound of 4 must follow the array's
    // length.
    for (int style = 0; style < 4; ++style)
        buttons.push_back(
            made(styles[style], 48, 48, [style] { return new GUI_RetroButton("power", style); }));

    auto& leds = rows.emplace_back(SampleRow{"LEDs, dark to lit"}).samples;
    constexpr struct {
        const char* colour;
        int set;
        float lit;
    } lamps[] = {{"blue, dark", 0, 0.0f}, {"blue, half", 0, 0.5f}, {"blue, lit", 0, 1.0f},
                 {"teal, dark", 1, 0.0f}, {"teal, lit", 1, 1.0f},  {"red, dark", 2, 0.0f},
                 {"red, lit", 2, 1.0f}};
    // The lambda copies the entry, because it runs only after this loop has ended.
    for (const auto& lamp : lamps)
        leds.push_back(made(lamp.colour, 27, 27, [lamp] {
            auto* led = new GUI_RetroLED("led");
            led->colourSet = lamp.set;
            led->lit = lamp.lit;
            return led;
        }));

    auto& knobs = rows.emplace_back(SampleRow{"Knobs and the contrast screw"}).samples;
    // Both ends and the middle of the dial's travel. The range is set before the value, so that
    // -127 and 127 already lie within it.
    for (const int value : {-127, 0, 127})
        knobs.push_back(made(juce::String(value), 61, 61, [value] {
            auto* dial = new GUI_RetroDial;
            dial->setStyleName("retro");
            dial->setRange(-127, 127, 1);
            dial->setValue(value);
            return dial;
        }));
    for (const int value : {0, 50, 100})
        knobs.push_back(made("screw " + juce::String(value), 20, 20, [value] {
            auto* screw = new GUI_RetroScrew("lcdContrast");
            screw->setValue(value);
            return screw;
        }));

    auto& tabs = rows.emplace_back(SampleRow{"LCD title tabs"}).samples;
    tabs.push_back(made("header", 300, 28, [] { return new retro::GUI_RetroHeader("name"); }));
    tabs.push_back(made("cat", 60, 23, [] { return new retro::GUI_RetroHeaderButton_catAbc; }));
    // The same class as the "cat" sample, with its toggle on. Listeners are not told of the
    // change.
    tabs.push_back(made("abc", 60, 23, [] {
        auto* order = new retro::GUI_RetroHeaderButton_catAbc;
        order->setToggleState(true, juce::dontSendNotification);
        return order;
    }));
    tabs.push_back(made("previous", 40, 23, [] { return new retro::GUI_RetroHeaderButton_prev; }));
    tabs.push_back(made("next", 30, 23, [] { return new retro::GUI_RetroHeaderButton_next; }));

    auto& plates = rows.emplace_back(SampleRow{"Name plates and disk lamps"}).samples;
    for (const int page : {0, 1})
        plates.push_back(made(page == 0 ? "rooms" : "spaces", 98, 116, [page] {
            auto* names = new GUI_RetroReverbNames;
            names->page = page;
            return names;
        }));
    // The caption is the text after the last underscore: "retro/retro_hdd_load.png" gives
    // "load.png", and the plain "retro/retro_hdd.png" gives "hdd.png".
    for (const char* lamp : {"retro/retro_hdd_load.png", "retro/retro_hdd_save.png",
                             "retro/retro_hdd_delete.png", "retro/retro_hdd.png"})
        plates.push_back(made(juce::String(lamp).fromLastOccurrenceOf("_", false, false), 100, 100,
                              [lamp] { return new GUI_RetroHDDIcon(lamp); }));
    return makeSampleSheet(rows);
}

} // namespace Kivo::gallery
