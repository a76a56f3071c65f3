// What the pages draw with: the waveform view, pattern events, panels, type and icon buttons.

#include "gallery/Sheet.h"
#include "model/preset/Arpeggiator.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/Shadows.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/skin/LumarLookAndFeel.h"
#include "ui/widgets/buttons/PathButton.h"
#include "ui/widgets/midi/MidiPathButton.h"
#include "ui/widgets/panels/Spinner.h"
#include "ui/widgets/waveforms/BufferRenderer.h"

#include <cmath>

namespace Kivo::gallery {
namespace {

// Each id here is the key under which makeDrawingSheet and its helpers add a component, picture,
// label or heading, so the strings must match on both sides. The prev names refer to the entry
// before, which makes the order matter: grains starts at 56 + 482 + 24 = 562 and ends at 1044,
// flush with events. The five entries of button[2..6] step by 32 + 41 = 73, from 523 to 815.
constexpr char document[] = R"json({ "components": [
    { "id": "looped", "x": 56, "y": 70, "w": 482, "h": 110 },
    { "id": "grains", "x": "prevR + 24", "y": "prevY", "w": "prevW", "h": "prevH" },
    { "id": "events", "x": 56, "y": 250, "w": 988, "h": 170 },
    { "id": "playhead", "x": 330, "y": "prevY", "w": 20, "h": "prevH" },
    { "id": "panels", "x": 36, "y": 470, "w": 380, "h": 210 },
    { "id": "table", "x": 450, "y": 490, "w": 400, "h": 26 },
    { "id": "scrollBar", "x": "prevX", "y": "prevB + 14", "w": "prevW", "h": 8 },
    { "id": "progress", "x": "prevX", "y": "prevB + 26", "w": "prevW", "h": 24 },
    { "id": "button1", "x": "prevX", "y": "prevB + 30", "w": 32, "h": 32 },
    { "id": "button[2..6]", "x": "prevR + 41", "y": "prevY", "w": 32, "h": 32 },
    { "id": "spinner", "x": 930, "y": 520, "w": 90, "h": 90 },
    { "id": "waveforms", "macro": "above(looped)" },
    { "id": "patterns", "macro": "above(events)" },
    { "id": "shadows", "x": 56, "y": 460, "w": 320, "h": 20 },
    { "id": "controls", "macro": "above(table)" }
] })json";

/// A struck note that beats as it dies away.
juce::AudioBuffer<float> makeNote(int numChannels) {
    // One second of sound, as the loop below takes time as i / 48000.
    juce::AudioBuffer<float> note(numChannels, 48000);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < note.getNumSamples(); ++i) {
            // Dividing by a double matters: an integer division would give 0 for each sample of
            // the buffer.
            const double time = i / 48000.0;
            // The first factor rises from 0, so the note starts without a click, and reaches about
            // 0.95 after 20 ms. The second falls to about 0.11 by the end. The third swings
            // between 0.6 and 1.0, at 38 radians a second in the first channel and 47 in the
            // second, so the two halves of a stereo view differ.
            const double level = (1.0 - std::exp(-150.0 * time)) * std::exp(-2.2 * time) *
                                 (0.8 + 0.2 * std::cos((38.0 + 9.0 * channel) * time));
            // No factor of the level exceeds 1, so the samples stay within -1 and 1.
            note.setSample(channel, i, static_cast<float>(level * std::sin(5500.0 * time)));
        }
    return note;
}

// Adds a view whose marks are set at once, but whose colours and sound wait for the first paint.
// The marks are therefore given while the view has no buffer yet.
void addWaveform(Sheet& sheet, const char* id, int numChannels,
                 const std::function<void(BufferRenderer&)>& addMarks) {
    auto& view = sheet.add<BufferRenderer>(id);
    view.setCornerMask(CornerMask::all);
    // The view keeps this callback itself, so the captured reference lasts as long as the callback
    // can run. The channel count is a parameter of this function and has to be captured by value.
    view.beforePaint = [&view, numChannels] {
        // A filled buffer means that an earlier paint did the work. Without this check the whole
        // note would be computed again on each repaint.
        if (view.getNumSamples() > 0)
            return;
        // By the time it paints, the view has its place among its parents, through which JUCE
        // finds the look-and-feel that supplies the colours.
        view.setColours(view.findColour(Colour::yellow), view.findColour(Colour::green),
                        view.findColour(Colour::display));
        view.setBuffer(makeNote(numChannels));
    };
    // Runs before this function returns and is not stored, so the caller may pass a temporary
    // lambda.
    addMarks(view);
}

// Paints from back to front: background, grid, arpeggiator steps with their velocity markers,
// notes, then the selection on top.
void paintEvents(juce::Graphics& g, juce::Component& picture) {
    // The one horizontal unit for grid and events. The picture is 988 wide, which is 26 beats: the
    // steps fill beats 0 to 11 and the notes run from beat 14 to the right edge.
    constexpr int beat = 38;
    // The cast to a reference throws std::bad_cast under any other look-and-feel, so the sheet has
    // to be shown with this one.
    auto& look = dynamic_cast<GUI_LumarLookAndFeel&>(picture.getLookAndFeel());
    const auto area = picture.getLocalBounds().toFloat();
    fillRoundedRectangle(g, picture.findColour(Colour::eventGridBackground), area, 3.0f);
    look.drawEventGrid(g, area, beat);

    for (int i = 0; i < 12; ++i) {
        // Steps of 5 modulo 12 reach each semitone once: 0, 5, 10, 3, 8 and so on. In the velocity
        // the remainder is taken before the subtraction: i = 4 gives 127 - 116 % 90 = 101. The
        // results lie between 40 and 127, so they fit int8_t.
        const ArpStep step{.semitone = static_cast<int8_t>(i * 5 % 12),
                           .velocity = static_cast<int8_t>(127 - i * 29 % 90)};
        const float stem = static_cast<float>(step.velocity) * 0.4f;
        // Three rows start at y 14, 40 and 66, so the lowest ends at 90. The conditions on i are
        // the same in the marker call below, which keeps a step and its marker in the same state.
        look.drawArpeggiatorStep(g, {i * beat + 2, 14 + i % 3 * 26, beat - 3, 24}, step, i >= 8,
                                 i == 5);
        // Top plus height equals the bottom of the picture, so all stems stand on one line. The
        // tallest, 127 * 0.4 = 50.8, starts near y 119 and stays clear of the steps.
        look.drawVelocityMarker(g, 52, i >= 8, i == 5, false,
                                {static_cast<float>(i * beat + 6), area.getBottom() - stem},
                                {beat, stem});
    }
    for (int i = 0; i < 6; ++i) {
        const int pitch = 36 + 12 * i;
        // One octave up moves a note two beats right and 23 pixels up, and a height of 22 leaves
        // one pixel between rows. With middle C in octave 3, pitch 36 is named C1 and 96 is C6.
        look.drawNoteEvent(g, {(14 + 2 * i) * beat + 2, 132 - 23 * i, 2 * beat - 3, 22},
                           juce::MidiMessage::getMidiNoteName(pitch, true, true, 3), pitch,
                           40 + 16 * i, false, false);
    }
    // Encloses the second and third notes completely (x 610 to 759, y 86 to 131) and cuts the
    // corners of the first and fourth.
    look.drawSelectionRectangle(g, {596.0f, 76.0f, 178.0f, 60.0f});
}

void paintPanels(juce::Graphics& g, juce::Component& picture) {
    auto& look = *GUI_LookAndFeel::of(picture);
    // Painting is clipped to the component, so the inset of 20 leaves the shadow room around the
    // panel. Of the 340 by 170 that remain, the panel takes 200 in width and the corner samples
    // get 110 after the gap.
    auto area = picture.getLocalBounds().reduced(20);
    const auto panel = area.removeFromLeft(200);
    // Has to come before the box, which then covers the part of the shadow beneath it.
    drawCachedShadow(look, g, panel, {0, 2}, 20, juce::Colours::black, 3.0f);
    // The 32.0f is the height of the header; the title and the caption below use the same 32 to
    // find their halves, so change them together.
    look.drawSplitRoundedBox(g, picture.findColour(Colour::line2),
                             picture.findColour(Colour::header),
                             picture.findColour(Colour::containerFG), panel.toFloat(), 32.0f, 3.0f);
    g.setColour(picture.findColour(Colour::text));
    g.setFont(getFontFor(picture, FontStyle::normal));
    g.drawText("Split box", panel.withHeight(32).reduced(12, 0), juce::Justification::centredLeft);
    drawWrappedText(g, "A caption that is too long for one line wraps at spaces and after hyphens.",
                    panel.withTrimmedTop(32).reduced(12).toFloat(), juce::Justification::topLeft,
                    1.5f);

    area.removeFromLeft(30);
    const std::pair<int, const char*> masks[] = {{CornerMask::top, "top corners"},
                                                 {CornerMask::left, "left corners"},
                                                 {CornerMask::all, "all corners"},
                                                 {CornerMask::none, "no corners"}};
    // Four boxes of 32 with three gaps of 14 take exactly the 170 available. A fifth would get an
    // empty rectangle.
    for (const auto& [mask, caption] : masks) {
        const auto box = area.removeFromTop(32);
        drawRoundedRectangle(g, picture.findColour(Colour::containerFG), mask,
                             picture.findColour(Colour::textMuted), box.toFloat(), 10.0f, 1.0f);
        g.setColour(picture.findColour(Colour::textSecondary));
        g.setFont(getFontFor(picture, FontStyle::footer));
        g.drawText(caption, box, juce::Justification::centred);
        area.removeFromTop(14);
    }
}

void addButtons(Sheet& sheet) {
    const std::pair<const char*, const char*> buttons[] = {{Icons::boreal_power, "off"},
                                                           {Icons::boreal_power, "on"},
                                                           {Icons::boreal_power, "disabled"},
                                                           {Icons::pencil, "off"},
                                                           {Icons::pencil, "on"},
                                                           {Icons::pencil, "disabled"}};
    int count = 0;
    for (const auto& [icon, state] : buttons) {
        // Counting up first makes the ids button1 to button6, as the document has them.
        const auto id = "button" + juce::String(++count);
        // The power buttons are the kind that a MIDI controller can press; they look the same.
        auto& button = icon == Icons::boreal_power
                           ? sheet.add<MidiPathButton>(id, icon, true, 0.25f)
                           : sheet.add<PathButton>(id, icon, true, 0.25f);
        const juce::Colour ink(0xffacbdd5), plate(0xff191f26);
        // Compares the pointers, not the path text, which works because the table above holds the
        // same constant.
        if (icon == Icons::boreal_power)
            setTextEditorColours(button, ink.withAlpha(0.5f), ink, juce::Colour(0xff93efa4));
        else
            setTextEditorAccentColours(button, plate, ink);
        button.setInset(-5.0f);
        button.setClickingTogglesState(true);
        // The state is compared as text through string_view. Leaving out the notification sets the
        // button without running click handlers.
        button.setToggleState(state == std::string_view("on"), juce::dontSendNotification);
        button.setEnabled(state != std::string_view("disabled"));
        sheet.label(id, state);
    }
}

} // namespace

std::unique_ptr<Sheet> makeDrawingSheet() {
    auto sheet = std::make_unique<Sheet>(document);
    sheet->addHeading("waveforms", "Waveform view");
    sheet->addHeading("patterns", "Pattern events");
    sheet->addHeading("shadows", "Panels");
    sheet->addHeading("controls", "Table header, bars and icon buttons");

    addWaveform(*sheet, "looped", 2, [](BufferRenderer& view) {
        view.setDisplayMode(29000);
        view.setData({11000});
    });
    addWaveform(*sheet, "grains", 1, [](BufferRenderer& view) {
        view.copyData({{14000, 1.0f, -0.7f}, {17000, 0.6f, 0.75f}, {21000, 0.9f, -0.55f}});
    });
    sheet->label("looped", "stereo, loop and play position");
    sheet->label("grains", "mono, with grain marks");
    sheet->addPicture("events", paintEvents);
    sheet->addPicture("playhead", [](juce::Graphics& g, juce::Component& marker) {
        GUI_LookAndFeel::of(marker)->drawPlayhead(g, marker);
    });
    sheet->addPicture("panels", paintPanels);

    auto& table = sheet->add<juce::TableHeaderComponent>("table");
    // The id is the number of columns so far plus one, giving 1 to 5, because JUCE does not accept
    // 0 as a column id. The width is passed a second time as the minimum. The widths add up to 398
    // of the 400 in the document.
    for (const auto& [name, width] :
         {std::pair("Like", 24), {"Icon", 24}, {"Name", 140}, {"Category", 110}, {"Author", 100}})
        table.addColumn(name, table.getNumColumns(false) + 1, width, width);
    // Column 3 is Name, so inserting a column before it changes which one shows the sort arrow.
    table.setSortColumnId(3, true);

    auto& scrollBar = sheet->add<juce::ScrollBar>("scrollBar", false);
    // Start and size, not start and end: the thumb covers 0.2 to 0.6 of the default range from 0
    // to 1.
    scrollBar.setCurrentRange(0.2, 0.4);
    // The progress bar keeps a reference to this value and goes on reading it after this function
    // has returned, so a plain local variable would not do.
    static double progress = 0.62;
    sheet->add<juce::ProgressBar>("progress", progress);
    sheet->label("scrollBar", "scroll bar");
    addButtons(*sheet);
    sheet->add<Spinner>("spinner");
    sheet->label("spinner", "spinner");
    return sheet;
}

} // namespace Kivo::gallery
