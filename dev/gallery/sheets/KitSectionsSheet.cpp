// Section panels as the layer page builds them: controls listed once with their fields, placed
// by the document, captioned, and greyed out while their section is switched off.

#include "gallery/KitContext.h"
#include "gallery/Sheet.h"
#include "ui/widgets/binding/MoraRadioButton.h"
#include "ui/widgets/dials/GUI_Dial.h"
#include "ui/widgets/groups/GUI_ComponentGroup.h"
#include "ui/widgets/headers/GUI_SectionHeader.h"

namespace Kivo::gallery {
namespace {

// Builds two section panels, one switched on and one switched off, whose controls edit plain
// fields in memory. The constructor hands each group a table of rows that ties a control to a
// field, a name and a page, and the group does the binding. Names in the rows have to match ids in
// the layout document. The controls are members of the sheet while the groups are handed over to
// it, so the two have to be separated before destruction.
constexpr char sectionsDocument[] = R"json({ "components": [
    { "id": "amp", "x": 56, "y": 80, "w": 470, "h": 250, "components": [
        { "id": "header", "x": 12, "y": 8, "w": 300, "h": 24 },
        { "id": "page1", "x": 0, "y": 40, "w": "parW", "h": "parH - 40", "components": [
            { "id": "Volume", "x": 22, "y": 12, "w": 38, "h": 38 },
            { "id": "Pan", "x": "prevR + 36", "y": "prevY", "w": 38, "h": 38 },
            { "id": "Attack", "x": "prevR + 36", "y": "prevY", "w": 38, "h": 38 },
            { "id": "Decay", "x": "prevR + 36", "y": "prevY", "w": 38, "h": 38 },
            { "id": "Sustain", "x": "prevR + 36", "y": "prevY", "w": 38, "h": 38 },
            { "id": "Release", "x": "prevR + 36", "y": "prevY", "w": 38, "h": 38 },
            { "id": "line1", "x": 16, "y": 86, "w": "parW - 32", "h": 2 },
            { "id": "poly", "x": 22, "y": 110, "w": 120, "h": 22 },
            { "id": "mono", "x": "prevR + 16", "y": "prevY", "w": 120, "h": 22 },
            { "id": "legato", "x": "prevR + 16", "y": "prevY", "w": 120, "h": 22 },
            { "id": "mute", "x": 22, "y": 156, "w": 120, "h": 22 },
            { "id": "Glide", "x": 300, "y": 150, "w": 38, "h": 22 },
            { "id": "GlideL", "x": 282, "y": 176, "w": 74, "h": 14 }
        ] }
    ] },
    { "id": "filter", "x": 574, "y": 80, "w": 470, "h": 250, "components": [
        { "id": "header", "x": 12, "y": 8, "w": 300, "h": 24 },
        { "id": "page1", "x": 0, "y": 40, "w": "parW", "h": "parH - 40", "components": [
            { "id": "Cutoff", "x": 22, "y": 12, "w": 38, "h": 38 },
            { "id": "Resonance", "x": "prevR + 36", "y": "prevY", "w": 38, "h": 38 },
            { "id": "Envelope", "x": "prevR + 36", "y": "prevY", "w": 38, "h": 38 },
            { "id": "Keytrack", "x": "prevR + 36", "y": "prevY", "w": 38, "h": 38 },
            { "id": "line1", "x": 16, "y": 86, "w": "parW - 32", "h": 2 },
            { "id": "Drive", "x": 22, "y": 110, "w": 38, "h": 38 },
            { "id": "Slope", "x": 110, "y": 116, "w": 120, "h": 24 },
            { "id": "SlopeL", "x": 110, "y": 144, "w": 120, "h": 14 }
        ] }
    ] },
    { "id": "sections", "macro": "above(amp)" },
    { "id": "switchedOff", "macro": "above(filter)" }
] })json";

// The starting values are what the sheet shows. The two sections differ in their switches: ampOn
// is 1 and filterOn is 0, which greys out the filter's page.
struct Fields {
    int8_t volume = 96, pan = 0, attack = 10, decay = 60, sustain = 100, release = 40;
    int8_t mode = 1;
    uint8_t mute = 0, glide = 1, ampOn = 1;
    int8_t cutoff = 90, resonance = 30, envelope = 20, keytrack = -30, drive = 12;
    int8_t slope = 1;
    uint8_t filterOn = 0;
};

// Held in a base so that context and fields exist before the sheet and outlive the groups and the
// bindings that point into them.
struct WithContext {
    KitContext context;
    Fields fields;
};

// WithContext has to stay the first base, since bases are built in this order and destroyed in
// reverse.
class SectionsSheet : private WithContext, public Sheet {
public:
    SectionsSheet() : Sheet(sectionsDocument) {
        addHeading("sections", "Section panel");
        addHeading("switchedOff", "Switched off");

        auto& f = fields;
        // The sheet takes over the group, and the reference stays for filling it.
        auto& amp =
            adopt("amp", std::make_unique<GUI_ComponentGroup>(context, 0, "Amplifier", true, 0));
        amp.getHeader().setVisible(true);
        // Designated initialisers have to follow the order in which the row type declares its
        // members, so a new entry in a row must go in its proper place. What a row leaves out
        // takes its default: Pan states a range of -64 to 63, while Volume leaves it open. The
        // three mode buttons share the field f.mode and carry 0, 1 and 2; the field starts at 1,
        // the number in the row for "mono". The header's row has no page of its own but enables
        // one.
        amp.addControls({
            {.control = &amp.getHeader(), .field = BoundField::onOff(f.ampOn), .enablesPages = 1},
            {.control = &ampDials[0],
             .name = "Volume",
             .field = f.volume,
             .modulation = RowModulation::to(4640),
             .page = 0},
            {.control = &ampDials[1],
             .name = "Pan",
             .field = f.pan,
             .modulation = RowModulation::to(4641),
             .minimum = -64,
             .maximum = 63,
             .page = 0},
            {.control = &ampDials[2], .name = "Attack", .field = f.attack, .page = 0},
            {.control = &ampDials[3], .name = "Decay", .field = f.decay, .page = 0},
            {.control = &ampDials[4], .name = "Sustain", .field = f.sustain, .page = 0},
            {.control = &ampDials[5], .name = "Release", .field = f.release, .page = 0},
            {.control = &modes[0], .name = "poly", .field = f.mode, .defaultValue = 0, .page = 0},
            {.control = &modes[1], .name = "mono", .field = f.mode, .defaultValue = 1, .page = 0},
            {.control = &modes[2], .name = "legato", .field = f.mode, .defaultValue = 2, .page = 0},
            {.control = &mute,
             .name = "mute",
             .field = BoundField::onOff(f.mute),
             .page = 0,
             .captioned = false},
            {.control = &glide, .name = "Glide", .field = BoundField::onOff(f.glide), .page = 0},
        });
        amp.addLines(1, 0);

        auto& filter =
            adopt("filter", std::make_unique<GUI_ComponentGroup>(context, 0, "Filter", true, 0));
        filter.getHeader().setVisible(true);
        // The items go in before the row is bound, because a combo box can only select an item
        // that it already has.
        slope.addItemList({"12 dB", "24 dB", "36 dB"}, 1);
        // Built like the amplifier's table, with a header bound to filterOn. As that field is 0,
        // the dials below show their values but are greyed out. Envelope and Keytrack use the
        // range -64 to 63, which Keytrack needs for its starting value of -30.
        filter.addControls({
            {.control = &filter.getHeader(),
             .field = BoundField::onOff(f.filterOn),
             .enablesPages = 1},
            {.control = &filterDials[0],
             .name = "Cutoff",
             .field = f.cutoff,
             .modulation = RowModulation::to(4700),
             .page = 0},
            {.control = &filterDials[1],
             .name = "Resonance",
             .field = f.resonance,
             .modulation = RowModulation::to(4701),
             .page = 0},
            {.control = &filterDials[2],
             .name = "Envelope",
             .field = f.envelope,
             .minimum = -64,
             .maximum = 63,
             .page = 0},
            {.control = &filterDials[3],
             .name = "Keytrack",
             .field = f.keytrack,
             .minimum = -64,
             .maximum = 63,
             .page = 0},
            {.control = &filterDials[4], .name = "Drive", .field = f.drive, .page = 0},
            {.control = &slope, .name = "Slope", .field = f.slope, .page = 0},
        });
        filter.addLines(1, 0);

        // As a page colours its switches: the accent when on, the text colour for their names.
        onShown = [this] {
            // The casts give all five entries one type. The list's element type is deduced, and a
            // mix of radio button and toggle pointers would not compile.
            for (juce::ToggleButton* toggle :
                 {static_cast<juce::ToggleButton*>(&modes[0]),
                  static_cast<juce::ToggleButton*>(&modes[1]),
                  static_cast<juce::ToggleButton*>(&modes[2]), &mute, &glide}) {
                // Looked up when the sheet is shown and not in the constructor, where it has no
                // parent yet to pass down a look and feel.
                toggle->setColour(juce::ToggleButton::tickColourId, findColour(Colour::accent));
                toggle->setColour(juce::ToggleButton::textColourId, findColour(Colour::text));
            }
        };
    }

    // Members are destroyed after this body but before the Sheet base. Without the call, the
    // bindings would still point to dials and buttons that are already gone while the rest of the
    // sheet is taken down.
    ~SectionsSheet() override { unbindSections(*this); }

private:
    // The sheet owns these controls by value, and the groups receive only their addresses. The
    // array sizes match the indices used in the tables, so another dial in a section needs a
    // larger array as well as a row and an entry in the document.
    std::array<GUI_Dial, 6> ampDials;
    std::array<GUI_Dial, 5> filterDials;
    std::array<MoraRadioButton, 3> modes;
    juce::ToggleButton mute;
    juce::ComboBox slope;
    juce::ToggleButton glide;
};

} // namespace

std::unique_ptr<Sheet> makeKitSectionsSheet() {
    return std::make_unique<SectionsSheet>();
}

} // namespace Kivo::gallery
