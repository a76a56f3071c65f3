/*
 * Runs the retro front page: it binds the controls to the engine's records, keeps the LEDs in step
 * with type names stored as text, and paints the background and the LCD glass. The filter's type
 * and slope share one text, so changing either rebuilds the whole name from the new part and the
 * current other part. A periodic step, animateHddIcon, fades the disk lamp and feeds the meters.
 * updateAll brings the displays back in line with the stored state.
 */
#include "ui/pages/retro/GUI_Retro.h"

#include "engine/OS.h"
#include "services/Assets.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/DisplayClock.h"
#include "ui/skin/SkinSupport.h"
#include "ui/widgets/binding/FieldDescriptor.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cmath>

namespace {

constexpr double bipolarDetentWidth = 0.15;
constexpr float hddLitLevel = 2.0f; ///< seconds of light: one full, one fading
constexpr float contrastPerStep = 0.0075f, contrastFloor = 0.25f;
constexpr int checkerSize = 64;
constexpr float checkerDark = 0.2f, checkerLight = 0.3f;
constexpr float lcdGlassCorner = 10.0f;
constexpr int lcdGlassMargin = 10;

// Types are matched at the start of the stored name and slopes at its end, so "lp24" splits into
// "lp" and "24". No key may be the beginning of another type or the ending of another slope, or
// the first match would win.
constexpr const char* filterTypeKeys[] = {"lp", "hp", "bp", "ntch"};
constexpr const char* filterSlopeKeys[] = {"6", "12", "24"};

} // namespace

GUI_Retro::GUI_Retro(EditorContext& context)
    : librarian(context), clock(Kivo::DisplayClock::seconds), editor(context),
      engine(context.getOS()), infoArea(context), bindings(context, Kivo::ModulationPage::retro) {
    midiLed.setAccessible(false);
    lcdContrast.setAccessible(false);
    setSize(designWidth, designHeight);
    // An opaque component promises to cover all of its area, which paint keeps by filling it with
    // black first.
    setOpaque(true);

    // The preview switch may change elsewhere, or with a restored state, while this page is built.
    auto& preview = engine.instanceRecords().sound.previewEnabled;
    watch(Kivo::BoundField(preview),
          [this, &preview] { librarian.setPreviewEnabled(preview != 0); });

    addFront_FilterModifier();
    addAndMakeVisible(librarian);
    addAndMakeVisible(infoArea);
    addFront_AmpModifier();
    addFront_MainFilter();
    addFront_MainDelay();
    addFront_MainReverb();
    addFront_Output();

    addAndMakeVisible(midiLed);

    auto& contrast = engine.instanceRecords().ui.lcdContrast;
    bindings.bind(lcdContrast, Kivo::BoundField(contrast));
    watch(Kivo::BoundField(contrast), [this] { applyContrast(); });
    applyContrast();
    addAndMakeVisible(lcdContrast);
    // The disk icons stay hidden until showHdd picks one.
    for (auto& icon : hddIcons)
        addChildComponent(icon);

    layout.setLayout({"constants.json", "retro_front.json"});
}

void GUI_Retro::watch(Kivo::BoundField field, std::function<void()> callback) {
    bindings.watch(field, std::move(callback), true);
}

void GUI_Retro::follow(Kivo::BoundField field, std::function<void()> callback) {
    bindings.watch(field, std::move(callback), false);
}

// Controls -------------------------------------------------------------------------------------

void GUI_Retro::addControl(juce::Component& parent, const Control& row) {
    auto& component = *row.control;
    component.setName(row.name);
    // Titles, ranges and MIDI learn apply to dials only; other components are just named, added
    // and bound.
    if (auto* dial = dynamic_cast<Kivo::GUI_Dial*>(&component)) {
        dial->setTitle(row.title.isNotEmpty() ? row.title : row.name);
        dial->setStyleName("retro");
        // Float fields move without steps, other kinds in whole numbers.
        const bool continuous = row.field.kind() == Kivo::FieldKind::float32;
        dial->setRange(row.minimum, row.maximum, continuous ? 0.0 : 1.0);
        // A range that reaches below zero has its rest position at 0, with a small detent around
        // it.
        if (row.minimum < 0)
            dial->setDefaultValue(0.0, bipolarDetentWidth);
        const Kivo::FieldDescriptor fields(engine.image(), engine.instanceRecords().midiLearn);
        // Without a learn slot the dial simply gets no MIDI learn target.
        if (auto* slot = fields.learnSlotOf(row))
            dial->setMidiLearnTarget(editor.getEngine(), slot);
    }
    parent.addAndMakeVisible(component);
    // Binding comes after setRange because a slider clips values to its range; a value set earlier
    // could be cut to the wrong limits. A row without a field is placed but not bound.
    if (row.field.isSet())
        bindings.bind(component, row.field);
}

void GUI_Retro::addControls(juce::Component& parent, std::span<const Control> controls) {
    for (const auto& control : controls)
        addControl(parent, control);
}

// Types ----------------------------------------------------------------------------------------

juce::String GUI_Retro::getFilterTypeKey() const {
    const auto name = engine.image().mainGroup().chain.filter.type.toString().toLowerCase();
    // Returns the key and not the stored spelling, so "LP24" gives "lp". A name that matches no
    // key gives an empty string.
    for (const auto* key : filterTypeKeys)
        if (name.startsWith(key))
            return key;
    return {};
}

juce::String GUI_Retro::getFilterSlopeKey() const {
    const auto name = engine.image().mainGroup().chain.filter.type.toString();
    for (const auto* key : filterSlopeKeys)
        if (name.endsWith(key))
            return key;
    return {};
}

void GUI_Retro::writeTypeName(Kivo::FixedText<16>& field, const juce::String& name) {
    // The text has to be in place before the refresh, which is addressed by the field's memory,
    // and before the commit and the undo snapshot, so that all of them see the new name.
    field.assign(name);
    editor.getDirectMemory().refresh(field.chars.data());
    editor.commit();
    editor.requestUndoSnapshot(false);
}

void GUI_Retro::setFilterType(const juce::String& key) {
    // The slope is read from the old name before the write: "lp12" with the key "hp" becomes
    // "hp12". If no slope is recognised, the key alone is stored.
    writeTypeName(engine.image().mainGroup().chain.filter.type, key + getFilterSlopeKey());
}

void GUI_Retro::setFilterSlope(const juce::String& key) {
    writeTypeName(engine.image().mainGroup().chain.filter.type, getFilterTypeKey() + key);
}

void GUI_Retro::updateFilterLeds() {
    const auto name = engine.image().mainGroup().chain.filter.type.toString();
    for (size_t index = 0; index < mainFilter.typeLeds.size(); ++index)
        mainFilter.typeLeds[index].setLit(name.startsWith(filterTypeKeys[index]) ? 1.0f : 0.0f);
    for (size_t index = 0; index < mainFilter.slopeLeds.size(); ++index)
        mainFilter.slopeLeds[index].setLit(name.endsWith(filterSlopeKeys[index]) ? 1.0f : 0.0f);
}

void GUI_Retro::updateDelayLeds() {
    const auto name = engine.image().mainGroup().chain.delay.mode.toString();
    // Each LED's component name doubles as the mode it stands for, so it must equal the stored
    // text exactly, including case.
    for (auto& led : mainDelay.typeLeds)
        led.setLit(name == led.getName() ? 1.0f : 0.0f);
}

void GUI_Retro::updateReverbLeds() {
    const auto name = engine.image().mainGroup().chain.reverb.model.toString().toLowerCase();
    // The first three LEDs form the room set and the rest the other set; only one set shows at a
    // time. The model name is lower-cased, so an LED name with capitals would never match.
    constexpr size_t numRooms = 3;
    bool isRoom = false;
    for (size_t index = 0; index < numRooms; ++index)
        isRoom = isRoom || name == mainReverb.typeLeds[index].getName();
    for (size_t index = 0; index < mainReverb.typeLeds.size(); ++index) {
        // Shown when the LED's set is the active one: with a room model, index 1 shows and index 4
        // hides. An unknown model shows the second set with nothing lit.
        const bool shown = (index < numRooms) == isRoom;
        mainReverb.typeLeds[index].setVisible(shown);
        mainReverb.typeClicks[index].setVisible(shown);
        mainReverb.typeLeds[index].setLit(name == mainReverb.typeLeds[index].getName() ? 1.0f
                                                                                       : 0.0f);
    }
    const int page = isRoom ? 0 : 1;
    if (mainReverb.names.page != page) {
        mainReverb.names.page = page;
        mainReverb.names.repaint();
    }
}

// The disk lamp --------------------------------------------------------------------------------

void GUI_Retro::showHdd(GUI_RetroHDDIcon& icon) {
    // One icon is lit at a time, so a save that follows a load replaces its icon and restarts the
    // level.
    if (litIcon != nullptr)
        litIcon->setVisible(false);
    litIcon = &icon;
    hddLevel = hddLitLevel;
    hddFading = false;
    hddTime = clock();
    icon.setAlpha(1.0f);
    icon.setVisible(true);
}

void GUI_Retro::showHddLoad() {
    showHdd(hddIcons[0]);
}

void GUI_Retro::showHddSave() {
    showHdd(hddIcons[1]);
}

void GUI_Retro::startHddFade() {
    // Harmless with no icon lit: the animation ignores the flag and the next showHdd clears it.
    hddFading = true;
}

void GUI_Retro::animateHddIcon() {
    if (litIcon != nullptr && hddFading) {
        const double now = clock();
        // The first step of a fade counts from showHdd, not from startHddFade. A load that ends
        // after 0.5 s leaves a level of 1.5, still fully lit; after 3 s the level falls below zero
        // and the icon goes out at once.
        const auto elapsed = float(now - hddTime);
        hddTime = now;
        if (hddLevel >= 0.0f)
            hddLevel -= elapsed;
        if (hddLevel >= 0.0f) {
            // Levels above 1 are full light, and below that the square dims it faster: level 0.5
            // gives an alpha of 0.25.
            const float shown = juce::jlimit(0.0f, 1.0f, hddLevel);
            litIcon->setAlpha(shown * shown);
        } else {
            litIcon->setVisible(false);
            hddFading = false;
            litIcon = nullptr;
        }
    }

    // The meters and the lamp are updated on every call, so this step has to keep running when no
    // disk icon is lit.
    infoArea.updateMeters();

    const float midi = engine.getOutputLevel();
    midiLed.setLit(midi * midi);

    const auto levels = engine.getOutputPeak();
    output.meterL.setLevel(levels.left);
    output.meterR.setLevel(levels.right);
}

// The LCD --------------------------------------------------------------------------------------

float GUI_Retro::contrastAlpha(int contrast) {
    // 0 gives 0.25, so the display never fades out entirely within the normal range; 50 gives
    // 0.625 and 100 gives 1.
    return float(contrast) * contrastPerStep + contrastFloor;
}

void GUI_Retro::applyContrast() {
    // A stored value outside 0..100 is the component alpha's to limit.
    const float alpha =
        juce::jlimit(0.0f, 1.0f, contrastAlpha(engine.instanceRecords().ui.lcdContrast));
    // Only the contents fade. The glass is painted by this page and keeps its strength.
    librarian.setAlpha(alpha);
    infoArea.setAlpha(alpha);
}

juce::Rectangle<float> GUI_Retro::lcdGlassArea() const {
    return librarian.getBounds().getUnion(infoArea.getBounds()).expanded(lcdGlassMargin).toFloat();
}

// Refresh and painting -------------------------------------------------------------------------

void GUI_Retro::updateAll() {
    librarian.followStoredView();
    infoArea.refreshPresetInfo();
    refreshCovers();
    updateReverbLeds();
    updateFilterLeds();
    updateDelayLeds();
    repaint();
}

void GUI_Retro::visibilityChanged() {
    infoArea.visibilityChanged();
}

void GUI_Retro::skinChanged() {
    // The scaled copy is dropped so that it is made afresh at the next paint.
    scaledBackground = {};
    visibilityChanged();
    repaint();
}

void GUI_Retro::paintBackground(juce::Graphics& g) {
    // A background from the skin takes precedence, then the built-in picture, then the
    // checkerboard.
    if (skinHost != nullptr && skinHost->drawBackgroundImage(g))
        return;
    // A picture that cannot be read is tried once; the checkerboard says so from then on.
    if (!backgroundTried) {
        backgroundTried = true;
        background = Kivo::getAssetImage("retro/background/white.jpg");
    }
    if (background.isValid()) {
        retro::drawFitted(g, background, scaledBackground, getLocalBounds().toFloat());
        return;
    }
    for (int y = 0; y < getHeight(); y += checkerSize)
        for (int x = 0; x < getWidth(); x += checkerSize) {
            // Neighbouring squares differ: (0, 0) is dark, (64, 0) light and (64, 64) dark again.
            // Squares that cross the right or bottom edge are clipped.
            const bool light = ((x + y) / checkerSize) % 2 != 0;
            g.setColour(juce::Colour::greyLevel(light ? checkerLight : checkerDark));
            g.fillRect(x, y, checkerSize, checkerSize);
        }
}

void GUI_Retro::paint(juce::Graphics& g) {
    g.fillAll(juce::Colours::black);
    paintBackground(g);
    // The reverb's type LEDs change with their set, and so do the sockets under them.
    for (const auto& led : mainReverb.typeLeds)
        if (led.isVisible())
            retro::drawLedSocket(g,
                                 getLocalPoint(&led, led.getLocalBounds().getCentre()).toFloat());
    // The glass follows the skin, whatever the picture under it.
    g.setColour(findColour(Kivo::Colour::groupBackground, true));
    // Painted after the background but beneath the child components, so the librarian and the info
    // area appear on top of the glass.
    g.fillRoundedRectangle(lcdGlassArea(), lcdGlassCorner);
}
