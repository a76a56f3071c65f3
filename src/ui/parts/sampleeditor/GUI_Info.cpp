/*
 * Shows the selected zone's place, times, key range and root as texts, and writes typed or picked
 * values back into the shared set. A watch over the settings triggers an asynchronous update(),
 * which finds the zone through currentZone() and rewrites the labels and fields. In the other
 * direction commit() and chooseRoot() change the zone in place and tell the direct memory which
 * addresses changed. No pointer to a zone is kept between calls, because a sort may move the
 * records. The texts last shown are kept, so that commit() can tell typing from a mere loss of
 * focus.
 */
#include "ui/parts/sampleeditor/GUI_Info.h"

#include "base/text/TypedNumbers.h"
#include "samples/import/SetEditing.h"
#include "samples/import/ZoneImport.h"
#include "samples/sets/SampleEditorEngine.h"
#include "ui/editor/EditorContext.h"
#include "ui/parts/sampleeditor/display/ZoomToZone.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/keyboard/LayerColours.h"
#include "ui/widgets/text/TextEditorEx.h"

#include <fmt/format.h>

#include <cmath>

namespace UserSamples {
namespace {

namespace Samples = OSHelpers::Samples;
using Field = GUI_Info::Field;

/// The shortest zone that a typed time leaves, and twice that for one that loops.
constexpr int shortestZone = 1024;    ///< frames
constexpr int shortestCrossfade = 10; ///< frames
constexpr int numNotes = 128, notesPerColumn = 12;
// Keeps the low four bits of the zone's index, so the colours repeat after sixteen zones: index 17
// gets colour 1.
constexpr int zoneColourMask = 15;
constexpr int largestVariation = 128;

constexpr const char* captions[] = {
    "Variation:",   "Sample:",    "Start:", "Length:", "Loop start:",
    "Loop length:", "Crossfade:", "Low:",   "Root:",   "High:"};
// The order must match the Field enum, as the constructor turns each index into a Field. The
// trailing V is cut off for the title, so "startV" is titled "start".
constexpr const char* fieldNames[] = {"startV", "lengthV", "loop startV", "loop lengthV",
                                      "crossfadeV"};

// Two decimals make this a rounded view: at 44100 Hz a hundredth is 441 frames, so 22050 and 22100
// frames both read "0.50 s". The rate must not be 0, which currentZone() sees to.
juce::String seconds(double frames, uint32_t rate) {
    return juce::String(fmt::format("{:.2f} s", float(frames) / float(rate)));
}

// Casting a double beyond the range of int is undefined, so a huge typed number is held to that
// range first. Fractions are cut off, not rounded.
int toFrames(double value) {
    return int(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

GUI_Info::GUI_Info(EditorContext& context, SampleEditorEngine& setEngine)
    : Kivo::GUI_LCD_Group("info", Kivo::Colour::containerBG),
      warning("warning", "fx/solid_triangle-exclamation.svg", true, 0.1f), editor(context),
      engine(setEngine), settings(setEngine.getSettings()), watches(context) {
    setComponentID("info");
    setTitle("info");
    setDescription("info");
    setFocusContainerType(FocusContainerType::focusContainer);
    header.setName("header");
    addChildComponent(header);
    const juce::Colour red{0xFFFF0000};
    Kivo::setTextEditorColours(warning, red.withAlpha(0.8f), red, red.withAlpha(0.8f));
    addChildComponent(warning);

    for (const auto* caption : captions)
        addLabel(caption);
    errorValue = &addLabel("errorV");
    variationValue = &addLabel("variationV");
    sampleValue = &addLabel("sampleV");
    for (size_t index = 0; index < fields.size(); ++index) {
        auto& field = addTextEditor(fieldNames[index]);
        field.setTitle(juce::String(fieldNames[index]).dropLastCharacters(1));
        fields[index] = &field;
        const auto which = Field(index);
        // Return and loss of focus both commit. After a Return, update() has renewed the
        // remembered text, so the loss of focus that follows finds nothing changed. Escape
        // rewrites the fields from the zone, which drops the typing.
        field.onReturnKey = [this, which] { commit(which); };
        field.onFocusLost = [this, which] { commit(which); };
        field.onEscapeKey = [this] { update(); };
    }
    lowValue = &addLabel("lowV");
    rootButton = &addButton("rootV");
    highValue = &addLabel("highV");
    for (auto* value : {errorValue, variationValue, sampleValue, lowValue, highValue})
        value->setText({});
    rootButton->setButtonText({});
    rootButton->onClick = [this] { showRootMenu(); };
    warning.onClick = [this] {
        showNextProblem(juce::ModifierKeys::currentModifiers.isShiftDown());
    };

    // One action can change many fields; the asynchronous trigger folds the burst into a single
    // update().
    watches.watchRange(&settings, sizeof(settings), [this] { triggerAsyncUpdate(); }, true);
}

// Points into the shared settings, so callers edit the set itself although the method is const.
// Null means no variations, an index past the used zones, or a sample rate of 0, by which callers
// would otherwise divide.
SAMPLE_PRESET* GUI_Info::currentZone() const {
    if (settings.prop.numVariations == 0)
        return nullptr;
    auto& variation = settings.variations[std::min<size_t>(settings.prop.currentVariation,
                                                           SAMPLE_SETTINGS::maxVariations - 1)];
    if (settings.prop.currentZone >= variation.usedZones().size())
        return nullptr;
    auto& zone = variation.zones[settings.prop.currentZone];
    return zone.sampleRate > 0 ? &zone : nullptr;
}

void GUI_Info::setFieldText(Field field, const juce::String& text) {
    shownTexts[size_t(field)] = text;
    fields[size_t(field)]->setText(text, true);
}

void GUI_Info::clear() {
    warning.setVisible(false);
    for (auto* value : {errorValue, variationValue, sampleValue, lowValue, highValue})
        value->setText({});
    // The remembered texts are emptied together with the fields, so that leaving an empty field
    // does not count as typing.
    for (size_t index = 0; index < fields.size(); ++index)
        setFieldText(Field(index), {});
    rootButton->setButtonText({});
    if (auto* parent = getParentComponent())
        setDisplayColour(parent->findColour(Kivo::Colour::text, true));
}

void GUI_Info::update() {
    auto* zone = currentZone();
    if (zone == nullptr)
        return clear();
    const auto& variation = settings.variations[settings.prop.currentVariation];
    setDisplayColour(
        juce::Colour(Kivo::layerColours[size_t(settings.prop.currentZone & zoneColourMask)]));

    // Duplicate roots win when both problems exist, here and in showNextProblem(), so the size
    // warning appears only once the roots are solved.
    const auto check = Samples::checkForExport(settings, settings.prop.currentVariation);
    warning.setVisible(check.duplicateRoots || check.tooManyZones);
    errorValue->setText(check.duplicateRoots
                            ? juce::String(check.duplicateCount) + " DUPLICATE ROOT NOTES!"
                        : check.tooManyZones ? juce::String("TOO MANY SAMPLES!")
                                             : juce::String());
    variationValue->setText(juce::String(settings.prop.currentVariation + 1) + " / " +
                            juce::String(settings.prop.numVariations));
    sampleValue->setText(juce::String(settings.prop.currentZone + 1) + " / " +
                         juce::String(variation.prop.numZones));

    const auto rate = zone->sampleRate;
    setFieldText(Field::start, seconds(zone->start, rate));
    setFieldText(Field::length, seconds(zone->end - zone->start, rate));
    // The loop start is shown relative to the zone's start, and the loop runs to the zone's end,
    // so there is no separate loop end. At 44100 Hz with start 44100, loop start 55125 and end
    // 88200, the two fields read 0.25 s and 0.75 s.
    const bool loops = zone->loopOn != 0;
    const juce::String none = "---";
    setFieldText(Field::loopStart, loops ? seconds(zone->loopStart - zone->start, rate) : none);
    setFieldText(Field::loopLength, loops ? seconds(zone->end - zone->loopStart, rate) : none);
    setFieldText(Field::crossfade,
                 loops && zone->crossfadeOn != 0
                     ? juce::String(int(std::nearbyint(zone->crossfade * 1000.0 / rate))) + " ms"
                     : none);
    for (const auto field : {Field::loopStart, Field::loopLength, Field::crossfade})
        fields[size_t(field)]->setEnabled(loops);

    lowValue->setText(formatNote(zone->keyLow));
    rootButton->setButtonText(formatNote(zone->rootKey));
    highValue->setText(formatNote(zone->keyHigh));
}

void GUI_Info::setDisplayColour(juce::Colour colour) {
    setColour(Kivo::Colour::text, colour);
    for (auto* field : fields) {
        // The colour id affects only text inserted later, so the text already in the field is
        // recoloured as well.
        field->setColour(juce::TextEditor::textColourId, colour);
        field->applyColourToAllText(colour);
    }
    if (onColourChange)
        onColourChange(colour);
    repaint();
}

// Padding only adds spaces and never cuts: "(5)" gains one, while "(127)" is already wider than
// its column.
juce::String GUI_Info::formatNote(int note) const {
    const auto name = engine.getNoteName ? engine.getNoteName(note) : juce::String(note);
    return name.paddedRight(' ', 4) + " " + ("(" + juce::String(note) + ")").paddedRight(' ', 4);
}

// Turns the typed number into frames, fits it between the zone's other bounds and rewrites all the
// texts from the result, so the user sees the value that was really kept.
void GUI_Info::commit(Field field) {
    auto* zone = currentZone();
    auto& editorField = *fields[size_t(field)];
    // Tabbing through must not round sample-exact positions to the shown hundredths.
    if (zone == nullptr || editorField.getText() == shownTexts[size_t(field)])
        return;
    const auto typed = Kivo::readTypedNumber(editorField.getText());
    if (!typed) {
        editorField.setText(shownTexts[size_t(field)], false);
        return;
    }
    const double value = typed->value;
    const double rate = zone->sampleRate;
    const auto* audio = engine.getSampleBuffer(zone->path.toString());
    const int numFrames = audio != nullptr ? audio->getNumSamples() : zone->end;
    const void* changed = nullptr;
    switch (field) {
    case Field::start:
        // The start stays at least 1024 frames before the end and not below 0. With an end of
        // 22500, typing 0.5 at 44100 Hz asks for 22050 and gives 21476.
        zone->start = std::max(0, std::min(toFrames(value * rate), zone->end - shortestZone));
        // A start moved past the loop start takes the loop start along, as the loop must lie
        // within the zone.
        zone->loopStart = std::max(zone->loopStart, zone->start);
        changed = &zone->start;
        break;
    case Field::length: {
        if (audio == nullptr)
            return update();
        const int end = std::min(toFrames(zone->start + value * rate), numFrames);
        // A looping zone keeps 2048 frames and a plain one 1024, which leaves 1024 for the loop.
        // This minimum is applied after the file's limit and may exceed it; keepInsideAudio()
        // settles that below.
        zone->end = std::max(end, zone->start + shortestZone * (1 + (zone->loopOn != 0)));
        if (zone->loopStart >= zone->end - shortestZone)
            zone->loopStart = zone->end - shortestZone;
        changed = &zone->end;
        break;
    }
    case Field::loopStart:
        zone->loopStart = std::max(
            zone->start, std::min(toFrames(zone->start + value * rate), zone->end - shortestZone));
        changed = &zone->loopStart;
        break;
    case Field::loopLength:
        // The loop ends where the zone ends, so a new length moves the loop start instead: with an
        // end of 88200, typing 0.5 at 44100 Hz puts it at 66150, provided the zone starts no later
        // than that.
        zone->loopStart = std::max(
            zone->start, std::min(toFrames(zone->end - value * rate), zone->end - shortestZone));
        changed = &zone->loopStart;
        break;
    case Field::crossfade: {
        // This field is typed in milliseconds, the others in seconds: 20 at 44100 Hz gives 882
        // frames.
        const int frames = toFrames(value * 0.001 * rate);
        zone->crossfade = frames < shortestCrossfade
                              ? shortestCrossfade
                              : std::min(frames, Samples::getMaxCrossfade(*zone, int(rate)));
        changed = &zone->crossfade;
        break;
    }
    }
    // The cases above may have moved the bounds, so the crossfade is measured again against the
    // zone as it now stands.
    zone->crossfade = std::min(zone->crossfade, Samples::getMaxCrossfade(*zone, int(rate)));
    // The minimums give way to the file's real bounds.
    Samples::keepInsideAudio(*zone, numFrames, int(rate));
    editor.getDirectMemory().refresh(changed);
    update();
}

void GUI_Info::showRootMenu() {
    auto* zone = currentZone();
    if (zone == nullptr)
        return;
    std::array<bool, numNotes> used{};
    for (const auto& other : settings.variations[settings.prop.currentVariation].usedZones())
        if (other.rootKey >= 0 && other.rootKey < numNotes)
            used[size_t(other.rootKey)] = true;
    juce::PopupMenu menu;
    menu.setLookAndFeel(&getLookAndFeel());
    // The menu stays open after this function returns, and the panel may be deleted meanwhile; the
    // pointer then turns null. Each item carries just its note, and chooseRoot() looks up the zone
    // selected at that time.
    const juce::Component::SafePointer<GUI_Info> safe(this);
    for (int note = 0; note < numNotes; ++note) {
        // Roots taken by other zones are disabled, so that the menu cannot create a duplicate. The
        // zone's own root stays enabled and ticked.
        const bool current = note == zone->rootKey;
        menu.addItem(engine.getNoteName ? engine.getNoteName(note) : juce::String(note),
                     !used[size_t(note)] || current, current, [safe, note] {
                         if (safe != nullptr)
                             safe->chooseRoot(note);
                     });
        if (note % notesPerColumn == notesPerColumn - 1 && note + 1 < numNotes)
            menu.addColumnBreak();
    }
    auto options = juce::PopupMenu::Options().withTargetComponent(rootButton);
    if (auto* window = findParentComponentOfClass<juce::AudioProcessorEditor>())
        options = options.withParentComponent(window);
    menu.showMenuAsync(options);
}

void GUI_Info::chooseRoot(int note) {
    auto* zone = currentZone();
    if (zone == nullptr)
        return;
    zone->rootKey = note;
    const int variation = settings.prop.currentVariation;
    // The sort may move the records, so zone may point at another one afterwards and must not be
    // used again. The refresh therefore covers every used record and the selected index.
    Samples::sortAndSplitKeys(settings, variation);
    auto& binder = editor.getDirectMemory();
    const auto& zones = settings.variations[size_t(variation)];
    binder.refreshRange(zones.zones.data(), sizeof(SAMPLE_PRESET) * zones.prop.numZones);
    binder.refresh(&settings.prop.currentZone);
}

void GUI_Info::showNextProblem(bool backwards) {
    const int variation = settings.prop.currentVariation;
    const auto check = Samples::checkForExport(settings, variation);
    auto& binder = editor.getDirectMemory();
    if (!check.duplicateRoots) {
        if (check.tooManyZones) {
            settings.prop.currentZone = largestVariation;
            settings.prop.currentAudioFile = -1;
            binder.refresh(&settings.prop.currentAudioFile);
            binder.refresh(&settings.prop.currentZone);
        }
        return;
    }
    const auto zones = settings.variations[size_t(variation)].usedZones();
    // Only switched-on zones are counted, so two zones on one root are no duplicate while one of
    // them is off.
    std::array<int, numNotes> perRoot{};
    for (const auto& zone : zones)
        if (zone.power != 0 && zone.rootKey >= 0 && zone.rootKey < numNotes)
            ++perRoot[size_t(zone.rootKey)];
    const int count = int(zones.size());
    const int step = backwards ? -1 : 1;
    for (int offset = 1; offset <= count; ++offset) {
        // Adding count before the second modulo keeps the index in range: with 5 zones, one step
        // back from index 0 gives -1 and then 4. The last offset comes back to the starting zone,
        // so the walk covers the whole list once.
        const int index = ((settings.prop.currentZone + step * offset) % count + count) % count;
        const int root = zones[size_t(index)].rootKey;
        if (root >= 0 && root < numNotes && perRoot[size_t(root)] >= 2) {
            settings.prop.currentZone = uint16_t(index);
            // A chosen audio file would hide the zone in the toolbar's label, so it is dropped.
            // Both values are set before either refresh, as the label reads both.
            settings.prop.currentAudioFile = -1;
            binder.refresh(&settings.prop.currentAudioFile);
            binder.refresh(&settings.prop.currentZone);
            zoomToZone(editor, engine, index);
            return;
        }
    }
}

} // namespace UserSamples
