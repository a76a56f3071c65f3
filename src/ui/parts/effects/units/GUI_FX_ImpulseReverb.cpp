/*
 * Builds the convolution reverb's panel, ties its controls to the group's impulse record and
 * passes their changes on to the engine. A new name makes the engine load a response, while pitch,
 * the envelope and its switch only have the loaded one prepared again. The waveform is drawn from
 * the engine's samples, so it is refreshed after a load, after a layout and when the record is
 * replaced. The list of names comes from a shared file cache that this panel listens to from the
 * end of its constructor until its destructor.
 */
#include "ui/parts/effects/units/GUI_FX_ImpulseReverb.h"
#include "engine/OS.h"

#include "dsp/effects/units/convolution/Impulse.h"
#include "framework/caches/FilenameCachePool.h"
#include "framework/caches/NameCaches.h"
#include "modulation/DestIndex.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/parts/effects/ValueTexts.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace {

// Boosts and gain are whole tenths, so a stored 240 stands for 24.0 and a mid boost of 120 for
// 12.0.
constexpr int maxPreDelayMs = 1000, maxInputWidth = 100, maxOutputWidth = 200;
constexpr int maxMidBoost = 120, maxBoost = 240, maxPitch = 100;
constexpr int inputWidthDetent = 50, outputWidthDetent = 100;
constexpr double detentWidth = 0.15;
constexpr int topCorners = 2;
constexpr float arrowAlpha = 0.5f, arrowHoverAlpha = 0.8f;

// Both directions are replaced together, so that typed text is read back in the unit that is
// shown. The text already on the dial was made without them, hence the update at the end.
void showTenthsOfDecibels(Kivo::GUI_Dial& dial) {
    dial.textFromValueFunction = getTenthsDecibelText;
    dial.valueFromTextFunction = getTenthsDecibelFromText;
    dial.updateText();
}

} // namespace

// A file gets its path below the first listed folder that contains it, which keeps equal file
// names in different subfolders apart. With the folder "Impulses", the file
// "Impulses/Halls/Big.wav" becomes "Halls/Big". A file in none of the folders keeps its bare name.
juce::StringArray GUI_FX_ImpulseReverb::getImpulseNames() {
    const auto cache = ImpulseNameCache::getInstance();
    const auto folders = cache->getFolders();
    juce::StringArray names;
    for (const auto& path : cache->getResults()) {
        const juce::File file(path);
        juce::String shown = file.getFileNameWithoutExtension();
        for (const auto& folder : folders)
            if (file.isAChildOf(folder)) {
                shown = file.withFileExtension({}).getRelativePathFrom(folder);
                break;
            }
        names.add(shown);
    }
    return names;
}

// The order matters: the controls are bound first, then the watches are set, and the list is
// filled last, since that step selects the record's name in a menu that must already be bound.
GUI_FX_ImpulseReverb::GUI_FX_ImpulseReverb(EditorContext& editorContext, PageId page, int group)
    : GUI_FX_Base(editorContext, page, FXId::impulse, group, "impulse", Kivo::Colour::fx6),
      record(chain().impulse), previous("prev", Kivo::Icons::boreal_solid_caret_left, true, 0.0f),
      next("next", Kivo::Icons::boreal_solid_caret_right, true, 0.0f),
      visBack("visBack", Kivo::Colour::display, Kivo::Corner::fxVis, topCorners, 1.0f),
      envelopePoints(record.envelope), scanner(Kivo::FilenameCachePool::getSharedInstance()) {
    addDecoration(visBack);
    addVisualizer(waveform);
    addControls({
        {.control = &dry, .name = "Dry", .field = record.dry},
        {.control = &wet, .name = "Wet", .field = record.wet},
        {.control = &preDelay,
         .name = "Pre-Delay",
         .field = record.preDelay,
         .maximum = maxPreDelayMs,
         .suffix = " ms"},
        {.control = &inWidth,
         .name = "In-Width",
         .field = record.inputWidth,
         .maximum = maxInputWidth,
         .suffix = "%"},
        {.control = &midBoost,
         .name = "Mid-Boost",
         .field = record.midBoost,
         .minimum = -maxMidBoost,
         .maximum = maxMidBoost},
        {.control = &highBoost,
         .name = "High-Boost",
         .field = record.highBoost,
         .minimum = -maxBoost,
         .maximum = maxBoost},
        {.control = &gain,
         .name = "Gain",
         .field = record.gain,
         .minimum = -maxBoost,
         .maximum = maxBoost},
        {.control = &outWidth,
         .name = "Out-Width",
         .field = record.outputWidth,
         .maximum = maxOutputWidth,
         .suffix = "%"},
        {.control = &lowCut, .name = "Low-Cut", .field = record.lowCut},
        {.control = &highCut, .name = "High-Cut", .field = record.highCut},
        {.control = &pitch,
         .name = "Pitch",
         .field = record.pitch,
         .minimum = -maxPitch,
         .maximum = maxPitch},
    });
    // The detent is also the value a double click returns to.
    for (auto [dial, detent] :
         {std::pair{&inWidth, inputWidthDetent}, {&outWidth, outputWidthDetent}}) {
        dial->setDefaultValue(detent, detentWidth);
        dial->setDoubleClickReturnValue(true, detent);
    }
    for (auto* dial : {&midBoost, &highBoost, &gain})
        showTenthsOfDecibels(*dial);

    name.setJustificationType(juce::Justification::centredLeft);
    addControls({{.control = &name, .name = "name", .field = record.name},
                 {.control = &envelopeSwitch,
                  .name = "env",
                  .field = Kivo::BoundField::onOff(record.envelopeOn)}});
    envelopeSwitch.setButtonText("ENVELOPE");
    // The arrows are not bound to the record. They must not toggle, as a click is a single step
    // and leaves no state behind. They show only an icon, so they are made accessible here and get
    // a title to be announced by.
    for (auto* arrow : {&previous, &next}) {
        arrow->setClickingTogglesState(false);
        addDecoration(*arrow);
        arrow->setAccessible(true);
    }
    previous.setTitle("previous impulse");
    next.setTitle("next impulse");
    previous.onClick = [this] { selectPrevious(); };
    next.onClick = [this] { selectNext(); };

    // The points are written straight into the record, past any bound control, so this callback
    // has to tell the engine and the undo history itself. It runs at every step of a drag.
    envelopePoints.onChange = [this] {
        prepareImpulse();
        context.requestUndoSnapshot(false);
    };
    // A modified wheel scales every time, the fixed ends too: show them fixed again.
    envelopePoints.onEditFinished = [this] { envelope.refreshPoints(); };
    envelope.setName("envelope");
    envelope.setTitle("impulse envelope");
    // A drag on it moves its points and bends its segments; it never scrolls the inspector.
    envelope.setViewportIgnoreDragFlag(true);
    envelope.refreshPoints();
    // Added hidden: the record's switch decides whether it shows, through the watch below and in
    // refreshFromRecord().
    getContent().addChildComponent(envelope);

    watch(record.preDelay, [this] { updateUnit(); });
    // Pitch changes the response itself and has it prepared again, whereas the pre-delay above
    // only updates the unit.
    watch(record.pitch, [this] {
        prepareImpulse();
        waveform.setEnd(float(record.pitch));
    });
    // From tenths to whole units: a stored -120 gives -12.0.
    watch(record.gain, [this] { waveform.setStart(float(record.gain) * 0.1f); });
    watch(record.name, [this] { loadImpulse(); });
    // Also after a load or an undo, which may switch it.
    watch(
        Kivo::BoundField::onOff(record.envelopeOn),
        [this] {
            prepareImpulse();
            envelope.setVisible(record.envelopeOn != 0);
            envelope.refreshPoints();
        },
        true);

    fillImpulseList();
    scanner->addActionListener(this);
}

// The pool is shared and may live on after this panel, so it must not keep a pointer to it.
GUI_FX_ImpulseReverb::~GUI_FX_ImpulseReverb() {
    scanner->removeActionListener(this);
}

// The pool serves several caches, so messages other than the impulse cache's are ignored.
void GUI_FX_ImpulseReverb::actionListenerCallback(const juce::String& message) {
    if (message == ImpulseNameCache::getInstance()->getChangeMessage())
        fillImpulseList();
}

// Clearing is silent, otherwise the emptied menu could be taken for a choice and overwrite the
// stored name. The ids start at 1 because 0 means no selection in a JUCE combo box.
void GUI_FX_ImpulseReverb::fillImpulseList() {
    const auto names = getImpulseNames();
    name.clear(juce::dontSendNotification);
    // Plain items: a "|" or "#" in a file name stays part of the name.
    for (int i = 0; i < names.size(); ++i)
        name.addItem(names[i], i + 1);
    name.numColumns = getImpulseListColumns(names.size());
    context.getDirectMemory().mapToDisplay(name);
}

// The change is notified like a pick from the menu, so it takes the same way to the record and on
// to loadImpulse(). A negative item means there is nothing to step to, and the selection stays.
void GUI_FX_ImpulseReverb::selectNext() {
    const int item = getNextItem(name.getSelectedItemIndex(), name.getNumItems());
    if (item >= 0)
        name.setSelectedItemIndex(item, juce::sendNotificationAsync);
}

void GUI_FX_ImpulseReverb::selectPrevious() {
    const int item = getPreviousItem(name.getSelectedItemIndex(), name.getNumItems());
    if (item >= 0)
        name.setSelectedItemIndex(item, juce::sendNotificationAsync);
}

// The engine counts groups by its own index, so the panel's group is converted first.
void GUI_FX_ImpulseReverb::prepareImpulse() {
    const int engineGroup = Kivo::fxGroupIndex(getGroup());
    os().prepareGroupImpulse(engineGroup);
}

// The waveform comes last because it reads the samples that the engine holds after the load.
void GUI_FX_ImpulseReverb::loadImpulse() {
    const int engineGroup = Kivo::fxGroupIndex(getGroup());
    os().loadGroupImpulse(engineGroup);
    updateUnit();
    refreshWaveform();
}

// Without samples everything is zeroed, so no picture of an earlier response stays behind. A mono
// response passes a null right channel. The gain is the stored wet share, 127 giving 1.0, until
// updateDisplay() replaces it with the effect's own value.
void GUI_FX_ImpulseReverb::refreshWaveform() {
    const auto samples = groupEngine().impulseSamples();
    waveform.setPosition(0.0f);
    if (samples == nullptr || samples->left.empty()) {
        waveform.setData(nullptr, nullptr, 0);
        waveform.setStart(0.0f);
        waveform.setEnd(0.0f);
        waveform.setGain(0.0f);
        return;
    }
    waveform.setData(samples->left.data(), samples->isStereo() ? samples->right.data() : nullptr,
                     uint32_t(samples->left.size()));
    waveform.setStart(float(record.gain) * 0.1f);
    waveform.setEnd(float(record.pitch));
    waveform.setGain(float(record.wet) / 127.0f);
}

// Takes the wet level from the running effect, not from the record. While the unit is off, the
// last gain stays.
void GUI_FX_ImpulseReverb::updateDisplay() {
    if (!isUnitEnabled())
        return;
    if (const auto* effect = groupEngine().effect(FXId::impulse))
        waveform.setGain(effect->getParameter(Kivo::fx::ImpulseParam::wet));
}

void GUI_FX_ImpulseReverb::refreshFromRecord() {
    refreshWaveform();
    envelope.setVisible(record.envelopeOn != 0);
    envelope.refreshPoints();
}

void GUI_FX_ImpulseReverb::skinChanged() {
    GUI_FX_Base::skinChanged();
    using Ids = Kivo::PathButton::ColourIds;
    const auto white = juce::Colours::white;
    for (auto* arrow : {&previous, &next}) {
        arrow->setColour(Ids::backgroundOffColourId, juce::Colours::transparentBlack);
        arrow->setColour(Ids::backgroundOffOverColourId, juce::Colours::transparentBlack);
        arrow->setColour(Ids::backgroundOnColourId, juce::Colours::transparentBlack);
        arrow->setColour(Ids::backgroundOnOverColourId, juce::Colours::transparentBlack);
        arrow->setColour(Ids::iconOffColourId, white.withAlpha(arrowAlpha));
        arrow->setColour(Ids::iconOffOverColourId, white.withAlpha(arrowHoverAlpha));
        arrow->setColour(Ids::iconOnColourId, white);
        // Halfway between full white and the hover alpha of 0.8, which comes to an alpha of 0.9.
        arrow->setColour(Ids::iconOnOverColourId,
                         white.interpolatedWith(white.withAlpha(arrowHoverAlpha), 0.5f));
    }
    const auto accent = findColour(getAccentColourId(), true);
    envelope.setCurveColour(accent);
    // Read back from the envelope, so that the switch and the curve it shows share one colour.
    envelopeSwitch.setColour(Kivo::Colour::outlineButtonOn, envelope.getCurveColour());
}
