/*
 * Sixteen layer strips are built once and live as long as the overview; refresh() only hides,
 * places and shows them. Edits run from a strip's controls into the preset through its bindings,
 * and watches on preset fields call showSwitches() and showArpeggio() to bring the display up to
 * date. Levels and play positions take another path: updateMeters() fetches them from the engine
 * at each timer step and hands them to the strips in use. Hovering changes just the visibility of
 * the two arpeggio buttons.
 */
#include "ui/parts/overview/GUI_LayerOverview.h"

#include "engine/OS.h"
#include "model/preset/Queries.h"
#include "services/DisplayTexts.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/layertabs/LayerTabActions.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/binding/FieldDescriptor.h"
#include "ui/widgets/keyboard/LayerColours.h"

namespace {

// Double-click values of the dials. 64 also serves as the pan dial's default and centre.
constexpr int volumeDefault = 89, panCentre = 64;
constexpr double detentWidth = 0.15;
constexpr float stripCorner = 5.0f;
constexpr float buttonInset = 0.2f, hoverInset = -3.0f;
constexpr float halfAlpha = 0.5f, frameAlpha = 0.8f;
// One activity tick moves the level by 0.01, a hundred times this tolerance, so a change of a
// whole tick is not swallowed.
constexpr float levelTolerance = 0.0001f;
constexpr float levelPerTick = 0.01f;
// Handed to the thumbnail in place of a real position while animations are limited.
constexpr float noPlayPosition = -1.0f;

} // namespace

// The index counts from 0 but the component name from 1, so index 0 is named "layer1". Code that
// looks a strip up by name has to allow for that.
GUI_LayerOverview::Layer::Layer(EditorContext& context, int index)
    : SkinnedComponent("layer" + juce::String(index + 1)), layer(index),
      name("name", context, context.image(), index),
      arpToggle("arpToggle", Kivo::Icons::boreal_power, true, buttonInset),
      arpEdit("arpEdit", Kivo::Icons::pencil, true, buttonInset),
      meters("meters", Kivo::Colour::secondary, Kivo::Corner::meters, Kivo::CornerMask::all, 1.0f),
      editor(context), bindings(context, Kivo::ModulationPage::librarian, {}) {
    auto& engine = editor.getOS();
    auto& preset = engine.image();
    auto& record = preset.layers[size_t(layer)];
    auto& layerOff = preset.featureMatrix[size_t(layer)].layerOff;

    // The switch is a child of the strip and not of the disabler, so it stays outside the group
    // that is disabled with the layer and can turn the layer on again.
    addAndMakeVisible(power);
    bindings.bind(power, Kivo::BoundField::onOff(layerOff));
    // The watched byte is nonzero when the layer is off, the opposite sense of an "enabled" byte,
    // hence the inversion.
    disabler.invert = true;
    disabler.watch(bindings, Kivo::BoundField::onOff(layerOff));
    addAndMakeVisible(disabler);

    for (auto* toggle : {&mute, &solo}) {
        toggle->offColourId = Kivo::Colour::browserSelected;
        toggle->textColourId = Kivo::Colour::textMuted;
        // A click does not flip the button by itself. The handlers below pass it to the layer tab
        // actions, and showSwitches() then sets the button from what the preset holds.
        toggle->setClickingTogglesState(false);
    }
    bindings.watch(Kivo::BoundField::onOff(record.properties.mute), [this] { showSwitches(); });
    mute.onClickWithModifiers = [this](const juce::ModifierKeys& keys) {
        LayerTabActions::clickMute(editor, layer, keys);
    };
    solo.onClickWithModifiers = [this](const juce::ModifierKeys& keys) {
        LayerTabActions::clickSolo(editor, layer, keys);
    };
    // Mute is a byte of the layer, but the solo mask belongs to the whole preset, so each strip
    // watches the same block and follows a solo made on another strip.
    bindings.watch(Kivo::BoundField::block(preset.properties.layerSoloMask),
                   [this] { showSwitches(); });
    showSwitches();

    const auto described =
        Kivo::FieldDescriptor::ofLayer(editor.image(), editor.instanceRecords().midiLearn, layer);
    setupDial(vol, "Vol", volumeDefault, record.amp.volume, described);
    setupDial(pan, "Pan", panCentre, record.amp.pan, described);
    pan.setDefaultValue(panCentre, detentWidth);
    pan.setCentreValue(panCentre);
    pan.textFromValueFunction = Kivo::getPanText;
    pan.valueFromTextFunction = Kivo::getPanValueFromText;
    // Setting the two text functions does not rewrite a text that is already there, so the label
    // is made anew with the pan format.
    pan.updateText();

    for (auto* button : {&arpToggle, &arpEdit})
        button->setInset(hoverInset);
    arpToggle.setClickingTogglesState(true);
    bindings.bind(arpToggle, Kivo::BoundField::onOff(record.arp.enabled));
    arpEdit.setClickingTogglesState(false);
    arpEdit.onClick = [this] { editArpeggio(); };
    arpEdit.setTitle("edit arpeggio");
    arpToggle.setTitle("arpeggiator");

    // Takes the container and both level bars inside it out of the accessibility tree.
    meters.setAccessible(false);
    for (auto* meter : {&meterL, &meterR}) {
        meter->verticalBar = true;
        meters.addAndMakeVisible(*meter);
    }
    meterL.setName("meterL");
    meterR.setName("meterR");

    for (juce::Component* child :
         std::initializer_list<juce::Component*>{&mute, &solo, &name, &vol, &pan, &arp})
        disabler.addAndMakeVisible(*child);
    // Added without being made visible: the two buttons stay hidden until updateHover() finds the
    // mouse over the thumbnail.
    disabler.addChildComponent(arpToggle);
    disabler.addChildComponent(arpEdit);
    disabler.addAndMakeVisible(meters);

    // A button that overlaps the thumbnail takes the mouse from it, which the thumbnail sees as an
    // exit. The buttons are therefore watched too, and updateHover() goes by the mouse position
    // and not by the kind of event.
    for (juce::Component* watched :
         std::initializer_list<juce::Component*>{&arp, &arpToggle, &arpEdit}) {
        // The listeners are held by pointer, so they keep their addresses when the vector grows.
        // As the last member, the vector is destroyed first, while the watched components still
        // exist.
        auto& listener =
            *hovers.emplace_back(std::make_unique<Kivo::LambdaMouseListener>(*watched, false));
        listener.onMove = listener.onEnter =
            listener.onExit = [this](const juce::MouseEvent&) { updateHover(); };
    }

    // Either arpeggio can be the one on display, so the switch and mode of both the preset's and
    // the layer's are watched.
    for (auto field :
         {Kivo::BoundField::onOff(preset.arp.enabled), Kivo::BoundField(preset.arp.mode),
          Kivo::BoundField::onOff(record.arp.enabled), Kivo::BoundField(record.arp.mode)})
        bindings.watch(field, [this] { showArpeggio(); }, true);
}

GUI_LayerOverview::Layer::~Layer() = default;

// Does the setup that volume and pan share; the caption serves as label, title and tooltip. The
// range comes before the binding, because a slider clamps what it is given to its range. The field
// must lie in the preset, since the binding edits it there.
void GUI_LayerOverview::Layer::setupDial(Kivo::GUI_Dial& dial, const juce::String& caption,
                                         int doubleClickValue, int8_t& field,
                                         const Kivo::FieldDescriptor& described) {
    dial.setNameAndLabel(dial.getName(), caption);
    dial.setTitle(caption);
    dial.setTooltip(caption);
    dial.setRange(0, 127, 1);
    dial.setDoubleClickReturnValue(true, doubleClickValue);
    dial.setScrollWheelEnabled(true);
    bindings.bind(dial, Kivo::BoundField(field));
    bindings.registerTarget(dial, described.destinationOf(Kivo::BoundField(field)));
}

void GUI_LayerOverview::Layer::showSwitches() {
    const auto& preset = editor.image();
    // Without notification, so that showing a state does not set off the button's click handling.
    mute.setToggleState(OSHelpers::Layer::isMuted(preset, layer), juce::dontSendNotification);
    solo.setToggleState(OSHelpers::Layer::isSoloed(preset, layer), juce::dontSendNotification);
}

void GUI_LayerOverview::Layer::showArpeggio() {
    const auto& preset = editor.image();
    const bool presetArp = preset.arp.enabled != 0;
    const auto& record = preset.layers[size_t(layer)];
    // The preset's switch decides for all three parts together, so that settings, steps and notes
    // come from the same owner.
    const auto& arpRecord = presetArp ? preset.arp : record.arp;
    const auto& steps = presetArp ? preset.arpPattern : record.arpPattern;
    const auto& notes = presetArp ? preset.sequence : record.sequence;
    const bool sequence = arpRecord.mode == Kivo::ArpMode::sequence;
    // Exactly one of the two patterns is passed and the other is null: the notes in sequence mode,
    // the steps in any other mode.
    arp.setPattern(&arpRecord, sequence ? nullptr : &steps, sequence ? &notes : nullptr,
                   preset.arp.enabled);
    // The second colour comes from the layer's key zone even when the preset's arpeggio is shown,
    // so the strip keeps its own colour.
    arp.setColour(Kivo::Colour::green, Kivo::layerColourOf(record.keyZone));
}

void GUI_LayerOverview::Layer::updateHover() {
    const auto position = arp.getMouseXYRelative();
    const bool over = isShowing() && arp.getLocalBounds().contains(position);
    arpEdit.setVisible(over);
    // While the preset's arpeggiator is on, showArpeggio() passes over the layer's own record, so
    // the layer's switch is not offered then.
    arpToggle.setVisible(over && editor.image().arp.enabled == 0);
}

void GUI_LayerOverview::Layer::editArpeggio() {
    auto& engine = editor.getOS();
    // Tab 0 is the preset's arpeggio and the layers follow from 1, so layer index 2 opens tab 3.
    // The tab is stored before the page is invalidated and shown.
    engine.instanceRecords().arpSeq.selectedTab = engine.image().arp.enabled != 0 ? 0 : layer + 1;
    editor.invalidatePage(PageId::arpeggiator);
    editor.showPage(PageId::arpeggiator);
    // Hidden directly, because the mouse may still lie over the thumbnail after the click and
    // updateHover() would keep the button visible.
    arpEdit.setVisible(false);
    arpToggle.setVisible(false);
}

void GUI_LayerOverview::Layer::setLevel(float newLevel) {
    // Compares with the last level accepted, not the last one received, so a slow drift still adds
    // up to a repaint.
    if (std::abs(newLevel - level) < levelTolerance)
        return;
    level = newLevel;
    repaint(0, 0, activityWidth + 1, getHeight());
}

void GUI_LayerOverview::Layer::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    juce::Path clip;
    clip.addRoundedRectangle(bounds, stripCorner);
    // The clip has to come before the fills: it rounds the corners of both the background and the
    // activity strip at the left edge.
    g.reduceClipRegion(clip);
    g.fillAll(findColour(Kivo::Colour::containerBG, true));
    g.setColour(editor.getLayerColour(layer, true, true, level).second);
    g.fillRect(bounds.withWidth(float(activityWidth)));
}

void GUI_LayerOverview::Layer::resized() {
    disabler.setBounds(getLocalBounds());
}

void GUI_LayerOverview::Layer::skinChanged() {
    const auto text = findColour(Kivo::Colour::text, true);
    const auto half = text.withMultipliedAlpha(halfAlpha);
    const auto frame = findColour(Kivo::Colour::containerFG, true).withMultipliedAlpha(frameAlpha);
    using Ids = Kivo::PathButton::ColourIds;
    // The buttons hold copies of the skin's colours, so these have to be set again whenever the
    // skin changes.
    for (auto* button : {&arpToggle, &arpEdit}) {
        for (auto id : {Ids::backgroundOffColourId, Ids::backgroundOffOverColourId,
                        Ids::backgroundOnColourId, Ids::backgroundOnOverColourId})
            button->setColour(id, frame);
        button->setColour(Ids::iconOffColourId, half);
        button->setColour(Ids::iconOffOverColourId, half);
        button->setColour(Ids::iconOnColourId, text);
        button->setColour(Ids::iconOnOverColourId, text);
    }
}

GUI_LayerOverview::GUI_LayerOverview(EditorContext& context)
    : juce::Component("layerOverview"), editor(context) {
    for (int layer = 0; layer < Kivo::numLayers; ++layer) {
        strips[size_t(layer)] = std::make_unique<Layer>(editor, layer);
        addChildComponent(*strips[size_t(layer)]);
    }
}

void GUI_LayerOverview::refresh() {
    // Hidden strips keep the size of a shown one, so that the layout has placed their children
    // by the time they show.
    for (auto& strip : strips) {
        // Hiding all strips first makes those of layers that have dropped out of the sorted list
        // disappear.
        strip->setVisible(false);
        strip->setSize(getWidth(), stripHeight);
    }
    int y = 0;
    for (const int layer : OSHelpers::Layer::getSortedLayers(editor.image())) {
        // An entry that is no valid index is passed over before y advances, so it leaves no gap in
        // the column.
        if (layer < 0 || layer >= Kivo::numLayers)
            continue;
        auto& strip = *strips[size_t(layer)];
        strip.showSwitches();
        strip.showArpeggio();
        strip.setBounds(0, y, getWidth(), stripHeight);
        strip.setVisible(true);
        // The pitch exceeds the height by 3 pixels, which is the gap: the strips lie at 0, 48, 96
        // and so on.
        y += stripPitch;
    }
}

void GUI_LayerOverview::updateMeters() {
    if (!isShowing())
        return;
    auto& engine = editor.getOS();
    // Limited animations stop the play position only; activity and meters go on.
    const bool still = editor.limitsAnimations();
    const bool presetArp = engine.image().arp.enabled != 0;
    for (int layer = 0; layer < Kivo::numLayers; ++layer) {
        if (engine.image().layers[size_t(layer)].properties.enabled == 0)
            continue;
        auto& strip = *strips[size_t(layer)];
        // Scales the activity count to the level: a count of 40 gives 0.4.
        strip.setLevel(float(engine.getActivity().ofLayer(layer)) * levelPerTick);
        strip.arp.setPlayPosition(still       ? noPlayPosition
                                  : presetArp ? engine.getArpPlayPosition()
                                              : engine.getLayerArpPlayPosition(layer));
        auto& peaks = engine.getLayerPeaks(layer);
        for (auto [meter, peak] :
             {std::pair{&strip.meterL, &peaks.left}, {&strip.meterR, &peaks.right}}) {
            // The audio thread raises the peak, the reader lowers it again.
            const float value = peak->get();
            // A peak is used up when it is read, so the bar jumps to it once. Steps that find no
            // new peak let the bar fall through decay().
            if (value > 0.0f) {
                *peak = 0.0f;
                meter->setLevel(value);
            } else {
                meter->decay();
            }
        }
    }
}
