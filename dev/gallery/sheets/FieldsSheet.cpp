// Text fields, the search field with its recent terms, combo boxes, labels, switches, buttons and
// scroll bars.

#include "gallery/Sheet.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/buttons/IOSToggle.h"
#include "ui/widgets/text/SearchEditor.h"

namespace Kivo::gallery {
namespace {

// Builds one gallery sheet that shows editable text, choices, switches, buttons and scroll bars
// side by side in their different states. The layout document gives positions by id, and the
// constructor creates a control for those ids, fills it, sets its state and keeps plain pointers
// to the ones that need more work. Colours and the states that depend on being visible wait for
// show(), which the constructor installs as the onShown callback. An id used in code therefore has
// to match one in the document, and the order in which controls are stored matters, since later
// code picks some of them by index.
constexpr char fieldsDocument[] = R"json({ "components": [
    { "id": "plain", "x": 56, "y": 70, "w": 220, "h": 28 },
    { "id": "focused", "x": "prevX", "y": "prevB + 34", "w": 220, "h": 28 },
    { "id": "disabled", "x": "prevX", "y": "prevB + 34", "w": 220, "h": 28 },
    { "id": "icon", "x": "prevX", "y": "prevB + 34", "w": 220, "h": 28 },
    { "id": "search", "x": 330, "y": 70, "w": 300, "h": 30 },
    { "id": "history", "x": 680, "y": 70, "w": 300, "h": 30 },
    { "id": "combo1", "x": 56, "y": 400, "w": 180, "h": 26 },
    { "id": "combo[2..3]", "x": "prevR + 30", "y": "prevY", "w": 180, "h": 26 },
    { "id": "label1", "x": "prevR + 40", "y": "prevY", "w": 150, "h": 26 },
    { "id": "label2", "x": "prevR + 20", "y": "prevY", "w": 150, "h": 26 },
    { "id": "switch1", "x": 56, "y": 522, "w": 150, "h": 20 },
    { "id": "switch[2..4]", "x": "prevR + 30", "y": "prevY", "w": 150, "h": 20 },
    { "id": "button1", "x": 56, "y": 630, "w": 130, "h": 30 },
    { "id": "button[2..3]", "x": "prevR + 24", "y": "prevY", "w": 130, "h": 30 },
    { "id": "scroll1", "x": 560, "y": 632, "w": 230, "h": 12 },
    { "id": "scroll2", "x": "prevR + 30", "y": "prevY", "w": 230, "h": 12 },
    { "id": "fields", "macro": "above(plain)" },
    { "id": "searches", "macro": "above(search)" },
    { "id": "boxes", "macro": "above(combo1)" },
    { "id": "switches", "macro": "above(switch1)" },
    { "id": "buttons", "macro": "above(button1)" },
    { "id": "bars", "macro": "above(scroll1)" }
] })json";

/// What the pages set on a field: the skin's text box and text colours.
void colourField(juce::TextEditor& editor, const juce::Component& sheet) {
    // The colours come from the sheet and not from the editor, so that a field nested inside
    // another widget gets the same ones as a plain field.
    editor.setColour(juce::TextEditor::backgroundColourId, sheet.findColour(Colour::textbox));
    editor.setColour(juce::TextEditor::textColourId, sheet.findColour(Colour::text));
    editor.setColour(juce::TextEditor::outlineColourId, sheet.findColour(Colour::line2));
    editor.setColour(juce::TextEditor::focusedOutlineColourId, sheet.findColour(Colour::accent));
    editor.setColour(juce::TextEditor::highlightColourId,
                     sheet.findColour(Colour::accent).withAlpha(0.4f));
    // The hint appears only while the editor is empty, so here it is seen in the search field,
    // which is never given a text.
    editor.setTextToShowWhenEmpty("Search presets", sheet.findColour(Colour::textMuted));
    // In JUCE the text colour set above applies to text added later. The constructor has already
    // filled most fields, so their existing text has to be recoloured as well, or it would keep
    // its old colour.
    editor.applyColourToAllText(sheet.findColour(Colour::text));
}

class FieldsSheet final : public Sheet {
public:
    // Creates the controls and their fixed states but sets no colours: the sheet has no parent
    // yet, so a colour looked up here could miss a look and feel set further up the component
    // tree.
    FieldsSheet() : Sheet(fieldsDocument) {
        addHeading("fields", "Text fields");
        addHeading("searches", "Search and recent terms");
        addHeading("boxes", "Combo boxes and labels");
        addHeading("switches", "Switches");
        addHeading("buttons", "Buttons");
        addHeading("bars", "Scroll bars");

        // The order fixes the indices used below: fields[1] is the centred one and fields[2] the
        // disabled one. A new row belongs at the end, or those indices have to move with it.
        const std::pair<const char*, const char*> texts[] = {
            {"plain", "Warm Pad"}, {"focused", "120.00 BPM"}, {"disabled", "LD Saw Init"}};
        for (const auto& [id, text] : texts) {
            auto& field = add<TextEditorEx>(id);
            field.setText(text);
            fields.push_back(&field);
            label(id, id);
        }
        label("focused", "centred");
        fields[1]->setJustification(juce::Justification::centred);
        fields[2]->setEnabled(false);
        icon = &add<IconTextEditor>("icon", Icons::pencil);
        icon->cornerFactor = 0.5f;
        icon->editor.setText("Layer 1");
        label("icon", "with an icon");

        search = &add<SearchEditor>("search", Icons::searchField);
        label("search", "empty");
        history = &add<SearchEditor>("history", Icons::searchField);
        history->setHistoryOption(true);
        // A fixed list instead of stored searches, so the sheet looks the same on every run. With
        // case ignored, "Pads" and "PAD 2" start with the "pa" that show() types, while the other
        // three terms do not contain it.
        history->historyProvider = [] {
            return juce::StringArray{"Pads", "Brass stabs", "PAD 2", "Plucked bass", "Vox"};
        };

        const juce::StringArray items{"Lowpass 24", "Bandpass 12", "Comb"};
        for (int i = 1; i <= 3; ++i) {
            auto& box = add<juce::ComboBox>("combo" + juce::String(i));
            // Item ids start at 1 because JUCE reserves 0 for no selection. The selected index
            // counts from 0, so combo2 (i = 2) selects index 1, "Bandpass 12".
            box.addItemList(items, 1);
            box.setSelectedItemIndex(i - 1, juce::dontSendNotification);
            boxes.push_back(&box);
        }
        // Indices count from 0 and ids from 1: boxes[1] is combo2 and boxes[2] is combo3, as their
        // captions below say.
        boxes[1]->setEnabled(false);
        boxes[2]->getProperties().set("drawArrow", false);
        label("combo1", "enabled");
        label("combo2", "disabled");
        label("combo3", "without an arrow");
        labels.push_back(&add<juce::Label>("label1", "", "Cutoff"));
        labels.push_back(&add<juce::Label>("label2", "", "Resonance"));
        labels[1]->setEnabled(false);
        label("label1", "label");
        label("label2", "disabled label");

        const char* switchStates[] = {"off", "on", "animated", "disabled"};
        for (int i = 1; i <= 4; ++i) {
            auto& toggle = add<IOSToggle>("switch" + juce::String(i), "Legato");
            toggle.setButtonText(i == 4 ? "Mono" : "Legato");
            // Switches 2 and 4 start on, 1 and 3 off. The third, captioned "animated", has to
            // start off, because show() turns it on once the sheet is visible.
            toggle.setToggleState(i == 2 || i == 4, juce::dontSendNotification);
            toggle.setEnabled(i != 4);
            toggles.push_back(&toggle);
            label("switch" + juce::String(i), switchStates[i - 1]);
        }

        const char* buttonTexts[] = {"Save", "Rename", "Delete"};
        for (int i = 1; i <= 3; ++i) {
            auto& button = add<juce::TextButton>("button" + juce::String(i), buttonTexts[i - 1]);
            button.setEnabled(i != 3);
            // The third button is disabled. The first is captioned "accent", but it gets that
            // colour only in show(), which singles it out by its place at the front of buttons.
            label("button" + juce::String(i), i == 3 ? "disabled" : (i == 2 ? "plain" : "accent"));
            buttons.push_back(&button);
        }
        for (int i = 1; i <= 2; ++i) {
            // The false makes the bar horizontal, which fits the document's bounds of 230 by 12.
            auto& bar = add<juce::ScrollBar>("scroll" + juce::String(i), false);
            bar.setRangeLimits(0.0, 1.0);
            // The second number is the length of the range and not its end: the thumb runs from
            // 0.3 to 0.65 of the limits 0 to 1.
            bar.setCurrentRange(0.3, 0.35);
            label("scroll" + juce::String(i), i == 1 ? "at rest" : "under the pointer");
            // The two bars differ in this property alone, so the second can be shown in its other
            // state with no pointer near it.
            bar.getProperties().set("inset", i == 1 ? 4.0 : 2.0);
        }

        onShown = [this] { show(); };
    }

private:
    // Colours the controls, then sets up the two states that need a visible sheet: the switch that
    // moves and the search field with its terms. It relies on the constructor having filled the
    // vectors and the three single pointers.
    void show() {
        for (auto* field : fields)
            colourField(*field, *this);
        // These three widgets wrap their editor, so the inner editor is what gets coloured.
        for (auto* field : {&icon->editor, &search->editor, &history->editor})
            colourField(*field, *this);
        history->historyBackgroundColour = findColour(Colour::containerFG);
        for (auto* box : boxes) {
            box->setColour(juce::ComboBox::backgroundColourId, findColour(Colour::textbox));
            box->setColour(juce::ComboBox::outlineColourId, findColour(Colour::line2));
            box->setColour(juce::ComboBox::textColourId, findColour(Colour::text));
            box->setColour(juce::ComboBox::arrowColourId, findColour(Colour::textSecondary));
        }
        for (auto* toggle : toggles) {
            toggle->setColour(juce::ToggleButton::tickColourId, findColour(Colour::accent));
            toggle->setColour(juce::ToggleButton::textColourId, findColour(Colour::text));
        }
        for (auto* button : buttons) {
            // The accent button takes the background colour for its text so that it stands out
            // against the accent fill; the others use the normal text colour on the container
            // colour.
            const bool accent = button == buttons.front();
            button->setColour(juce::TextButton::buttonColourId,
                              findColour(accent ? Colour::accent : Colour::containerFG));
            button->setColour(juce::TextButton::textColourOffId,
                              findColour(accent ? Colour::background : Colour::text));
        }
        for (auto* caption : labels)
            caption->setColour(juce::Label::textColourId, findColour(Colour::text));
        // This is the third switch, off since the constructor, so the change and its notification
        // happen while the sheet can be seen. If show() runs again the switch is already on, and
        // JUCE treats the call as no change.
        toggles[2]->setToggleState(true, juce::sendNotification);
        // The false keeps the editor from sending a change message, so whatever would react to
        // typing is not told. That is why the clear button is updated by hand on the next line.
        history->editor.setText("pa", false);
        history->updateClearButton();
        // After the focus changes that the last sheet's departure leaves behind.
        constexpr int settleMs = 50;
        // The sheet may be gone before the delay ends. The SafePointer then reads as null and the
        // call is skipped; a captured plain pointer would dangle. The callback runs on the message
        // thread, where components are deleted too, so the field cannot vanish between the test
        // and the call.
        juce::Timer::callAfterDelay(settleMs, [field = juce::Component::SafePointer(history)] {
            if (field != nullptr)
                field->updateHistoryRows();
        });
    }

    // Plain pointers that own nothing, stored in the order of creation. They are valid as long as
    // the sheet keeps the controls it added.
    std::vector<TextEditorEx*> fields;
    std::vector<juce::ComboBox*> boxes;
    std::vector<IOSToggle*> toggles;
    std::vector<juce::TextButton*> buttons;
    std::vector<juce::Label*> labels;
    // Null until the constructor sets them; show() uses all three without a test.
    IconTextEditor* icon = nullptr;
    SearchEditor* search = nullptr;
    SearchEditor* history = nullptr;
};

} // namespace

std::unique_ptr<Sheet> makeFieldsSheet() {
    return std::make_unique<FieldsSheet>();
}

} // namespace Kivo::gallery
