// The kit's dials as the pages use them: with their label, ring, ticks, value caption and
// modulation depth; modulation bars; dial captions, separator lines and section headers.

#include "gallery/KitContext.h"
#include "gallery/Sheet.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/dials/GUI_DialLabel.h"
#include "ui/widgets/dials/GUI_ModBar.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"
#include "ui/widgets/labels/GUI_DecorativeLine.h"

namespace Kivo::gallery {
namespace {

// Presents the kit's dials, modulation bars, captions, lines and headers in their typical states.
// Tables of rows describe the variants, and loops turn each row into a control whose id is a
// prefix plus a running number, which has to exist in the layout document. The sheet itself
// supplies the modulation for the first group of dials, so it registers them as targets and
// updates them again after every layout.
constexpr char dialsDocument[] = R"json({ "components": [
    { "id": "mod1", "x": 70, "y": 80, "w": 38, "h": 38 },
    { "id": "mod[2..7]", "x": "prevX + 140", "y": "prevY", "w": 38, "h": 38 },
    { "id": "plain1", "x": 70, "y": 220, "w": 38, "h": 38 },
    { "id": "plain[2..7]", "x": "prevX + 140", "y": "prevY", "w": 38, "h": 38 },
    { "id": "bar1", "x": 56, "y": 370, "w": 150, "h": 6 },
    { "id": "bar[2..6]", "x": "prevR + 28", "y": "prevY", "w": 150, "h": 6 },
    { "id": "caption1", "x": 56, "y": 480, "w": 120, "h": 14 },
    { "id": "caption2", "x": "prevR + 24", "y": "prevY", "w": 120, "h": 14 },
    { "id": "line1", "x": 360, "y": 486, "w": 150, "h": 2 },
    { "id": "line2", "x": "prevR + 30", "y": 472, "w": 150, "h": 28 },
    { "id": "header1", "x": 56, "y": 600, "w": 220, "h": 24 },
    { "id": "header[2..3]", "x": "prevR + 40", "y": "prevY", "w": 220, "h": 24 },
    { "id": "mods", "macro": "above(mod1)" },
    { "id": "plains", "macro": "above(plain1)" },
    { "id": "bars", "macro": "above(bar1)" },
    { "id": "labels", "macro": "above(caption1)" },
    { "id": "headers", "macro": "above(header1)" }
] })json";

/// Room for the name that a dial draws under itself.
constexpr int dialNameDrop = 10;

// A base class and not a member, because bases are built before members and KitModulation needs
// the context in its constructor.
struct WithContext {
    KitContext context;
};

/// A sheet that is also the dials' modulation manager.
class DialSheet : private WithContext, public Sheet, public KitModulation {
public:
    // Bases are built in the order of the class head, so the context is ready when KitModulation
    // receives it, and it is destroyed last.
    DialSheet() : Sheet(dialsDocument), KitModulation(context) {}

    // The base class places the controls first; the dials then update their modulation with their
    // final bounds.
    void resized() override {
        Sheet::resized();
        for (auto* dial : dials)
            dial->updateModulation();
    }

    // Holds the modulatable dials only, as plain pointers. The dials of the second group are never
    // added, so resized() passes them by.
    std::vector<GUI_Dial*> dials;
};

} // namespace

std::unique_ptr<Sheet> makeKitDialsSheet() {
    auto sheet = std::make_unique<DialSheet>();
    sheet->addHeading("mods", "Modulatable dials");
    sheet->addHeading("plains", "Dials without modulation");
    sheet->addHeading("bars", "Modulation bars");
    sheet->addHeading("labels", "Captions and lines");
    sheet->addHeading("headers", "Section headers");

    // Rows may leave out the last two flags, which then are false; "disabled" has to write out
    // hovered to reach the flag after it.
    const struct {
        const char* caption;
        const char* name;
        double minimum, value;
        int8_t depth;
        float modulation;
        bool hovered, disabled;
    } modulatable[] = {
        {"at rest", "Cutoff", 0, 90, 0, 0.0f},
        {"modulated up", "Resonance", 0, 40, 64, 0.3f},
        {"modulated down", "Drive", 0, 100, -40, -0.25f},
        {"bipolar", "Pan", -64, -30, 0, 0.0f},
        {"bipolar, modulated", "Spread", -64, 20, 100, 0.4f},
        {"hovered", "Attack", 0, 64, 0, 0.0f, true},
        {"disabled", "Release", 0, 70, 50, 0.2f, false, true},
    };
    int count = 0;
    for (const auto& row : modulatable) {
        // The number is raised before use, so ids run from "mod1" to "mod7", as many as the
        // document places. An eighth row needs a wider range there.
        const auto id = "mod" + juce::String(++count);
        auto& dial = sheet->add<GUI_Dial>(id, row.name, "editor");
        // The upper end is 63 for a bipolar dial and 63 + 64 = 127 for a unipolar one, giving -64
        // to 63 or 0 to 127. The range is set before the value, since a JUCE slider limits values
        // to its current range.
        dial.setRange(row.minimum, 63.0 + (row.minimum < 0 ? 0 : 64), 1.0);
        dial.setValue(row.value);
        // The short label is the first three letters of the name: "Cutoff" gives "Cut".
        dial.setNameAndLabel(row.name, juce::String(row.name).substring(0, 3));
        dial.setModulationValue(row.modulation);
        // Gives each dial a target number of its own, 1001 to 1007, so that their depths stay
        // apart.
        sheet->addTarget(dial, 1000 + count, row.depth);
        // Shows the value as the caption from the start, so the hovered look needs no pointer. It
        // follows setValue(), as the text is made from the current value.
        if (row.hovered)
            dial.getBackground().setCaption(dial.getTextFromValue(dial.getValue()));
        dial.setEnabled(!row.disabled);
        sheet->dials.push_back(&dial);
        // The extra drop moves the gallery's caption below the name that the dial paints under
        // itself.
        sheet->label(id, row.caption, dialNameDrop);
    }

    const struct {
        const char* caption;
        double minimum, value;
        bool disabled;
    } plain[] = {
        {"unipolar", 0, 30, false},           {"unipolar, full", 0, 127, false},
        {"bipolar", -64, 0, false},           {"bipolar, left", -64, -50, false},
        {"bipolar, right", -64, 40, false},   {"unipolar, disabled", 0, 80, true},
        {"bipolar, disabled", -64, 20, true},
    };
    // Starts again at zero, as this group has its own id prefix and count.
    count = 0;
    for (const auto& row : plain) {
        const auto id = "plain" + juce::String(++count);
        // These dials are neither registered as targets nor put in the sheet's list, so they show
        // the plain state.
        auto& dial = sheet->add<GUI_Dial>(id, "Time", "editorNonMod");
        dial.setRange(row.minimum, row.minimum < 0 ? 63.0 : 127.0, 1.0);
        dial.setValue(row.value);
        // Relabels the bipolar dials "Pan", while the full name stays "Time" for all seven.
        dial.setNameAndLabel("Time", row.minimum < 0 ? "Pan" : "Time");
        dial.getBackground().setTickCount(row.minimum < 0 ? 3 : 2);
        dial.setEnabled(!row.disabled);
        sheet->label(id, row.caption, dialNameDrop);
    }

    const struct {
        const char* caption;
        float minimum, value, modulation;
        bool disabled;
    } bars[] = {
        {"value", 0.0f, 0.6f, 0.0f, false},
        {"modulated up", 0.0f, 0.4f, 0.35f, false},
        {"modulated down", 0.0f, 0.8f, -0.3f, false},
        {"bipolar", -1.0f, -0.5f, 0.0f, false},
        {"bipolar, modulated", -1.0f, 0.0f, 0.5f, false},
        {"disabled", 0.0f, 0.5f, 0.3f, true},
    };
    count = 0;
    // Six rows for "bar1" to "bar6". The minimum is 0 or -1 and the maximum 1 in all of them, so
    // the minimum alone makes a bar bipolar.
    for (const auto& row : bars) {
        const auto id = "bar" + juce::String(++count);
        auto& bar = sheet->add<GUI_ModBar>(id);
        bar.setRange(row.minimum, 1.0f);
        bar.setValue(row.value);
        bar.setModulationValue(row.modulation);
        bar.setEnabled(!row.disabled);
        sheet->label(id, row.caption);
    }

    sheet->add<GUI_DialLabel>("caption1", "editor", "Filter Cutoff");
    sheet->label("caption1", "dial caption");
    // The text mixes lower and upper case on purpose, so that the effect of titleCase can be seen
    // next to the first caption.
    auto& titled = sheet->add<GUI_DialLabel>("caption2", "editor", "sustain LEVEL");
    titled.titleCase = true;
    sheet->label("caption2", "title case");
    sheet->add<GUI_DecorativeLine>("line1", "", Colour::textSecondary, 0.3f);
    sheet->label("line1", "separator");
    // Made with the same arguments as the first line. The two differ only in the document's
    // bounds, 2 pixels high against 28, which is what sets the separator and the bracket apart.
    sheet->add<GUI_DecorativeLine>("line2", "", Colour::textSecondary, 0.3f);
    sheet->label("line2", "bracket");

    // The last argument gives the header its power switch, and the value 1.0 turns it on; the
    // second header has none.
    sheet->add<GUI_SectionHeader>("header1", "Amplifier", true).setValue(1.0);
    sheet->label("header1", "with power, on");
    sheet->add<GUI_SectionHeader>("header2", "Filter", false);
    sheet->label("header2", "title only");
    auto& off = sheet->add<GUI_SectionHeader>("header3", "Envelope", true);
    off.setEnabled(false);
    sheet->label("header3", "disabled");
    return sheet;
}

} // namespace Kivo::gallery
