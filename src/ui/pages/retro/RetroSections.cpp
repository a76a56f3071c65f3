// The sections of the retro panel: the two modifiers with their locks menus, and the main group's
// filter, delay and reverb, each with a power button whose LED follows its byte, and the output.

#include "engine/OS.h"
#include "engine/edits/ChainEdits.h"
#include "model/effects/ChainEditing.h"
#include "services/Assets.h"
#include "services/DisplayTexts.h"
#include "services/images/ImageEffects.h"
#include "ui/editor/EditorContext.h"
#include "ui/pages/retro/GUI_Retro.h"

namespace {

using OSHelpers::FX::FXId;

constexpr double preDelayMaximum = 1000; ///< milliseconds
constexpr float logoHoverBrightness = 30.0f, logoHoverContrast = 30.0f;

/// A knob from 0 to 127 unless `maximum` says otherwise.
GUI_Retro::Control knob(GUI_RetroDial& dial, const char* name, Kivo::BoundField field,
                        const char* title = "", double maximum = 127) {
    return {.control = &dial, .name = name, .field = field, .maximum = maximum, .title = title};
}

/// A modifier's knob: an offset of the layers' own setting, from -127 to 127.
GUI_Retro::Control offsetKnob(GUI_RetroDial& dial, const char* name, int8_t& field,
                              const char* title = "") {
    // The upper end stays at the 127 that knob() gives by default, so the range is symmetric and
    // -128 of the int8_t is left out.
    auto control = knob(dial, name, field, title);
    control.minimum = -127;
    return control;
}

constexpr const char* filterTypeNames[] = {"lp", "hp", "bp", "notch"};
// Runs parallel to filterTypeNames, index by index: the names label the LEDs and click areas, the
// keys go to setFilterType(). They differ in the last entry, so the two lists can't be merged, and
// a new type needs an entry in both.
constexpr const char* filterTypeKeys[] = {"lp", "hp", "bp", "ntch"};
constexpr const char* filterSlopeNames[] = {"6", "12", "24"};
// These strings are data as well as component names: they are written into the block's mode and
// compared with it. A changed spelling would no longer match a mode that was stored with the old
// one.
constexpr const char* delayTypes[] = {"mono", "stereo", "cross", "pingpong"};
// Written into the block's model in the same way. The field is a FixedText<16>, and the longest
// entry here has 11 characters.
constexpr const char* reverbTypes[] = {"room",  "hall", "arena", "nuclear",
                                       "solar", "nova", "space", "singularity"};

/// The entry after `name` in the list, the first after the last; empty when it is not listed.
template <size_t N>
juce::String nextOf(const char* const (&list)[N], const juce::String& name) {
    // With the slopes, "12" at index 1 gives "24", and "24" at index 2 gives (2 + 1) % 3 = 0,
    // hence "6". An empty name matches no entry, so callers can pass on a key that wasn't
    // recognised and test the result.
    for (size_t index = 0; index < N; ++index)
        if (name == list[index])
            return list[(index + 1) % N];
    return {};
}

void makeClickArea(BlankButton& area, const juce::String& name) {
    area.setName(name);
    // The area is for the mouse alone: it is hidden from screen readers, can't be reached by
    // keyboard, and a click on it leaves the focus where it was.
    area.setAccessible(false);
    area.setWantsKeyboardFocus(false);
    area.setMouseClickGrabsKeyboardFocus(false);
}

/// An LED for each type, and over its printed name a click area that chooses it.
void addTypeChoices(juce::Component& cover, std::span<GUI_RetroLED> leds,
                    std::span<BlankButton> clicks, std::span<const char* const> names,
                    const std::function<void(size_t)>& choose) {
    // The LEDs set the count, so the click areas and names must be at least as many; the indexes
    // aren't checked.
    for (size_t index = 0; index < leds.size(); ++index) {
        leds[index].setName(names[index]);
        cover.addAndMakeVisible(leds[index]);
        auto& area = clicks[index];
        // The suffix keeps the area's name apart from its LED's: "lp" is the LED and "lpC" the
        // area over the printed name.
        makeClickArea(area, juce::String(names[index]) + "C");
        // The callback is copied into the lambda, because the parameter is a reference to a
        // temporary that is gone by the time of a click.
        area.onClick = [choose, index] { choose(index); };
        cover.addAndMakeVisible(area);
    }
}

} // namespace

// Shared parts ---------------------------------------------------------------------------------

void GUI_Retro::addPower(juce::Component& parent, const juce::String& name, GUI_RetroButton& button,
                         GUI_RetroLED& led, uint8_t& power) {
    // The component name is "power" in each section, so the caller's name goes into the title,
    // where a screen reader can tell the buttons apart.
    button.setName("power");
    button.setTitle(name);
    button.setClickingTogglesState(true);
    parent.addAndMakeVisible(button);
    led.setName("led");
    parent.addAndMakeVisible(led);

    const auto field = Kivo::BoundField::onOff(power);
    bindings.bind(button, field);
    // The LED reads the button and not the byte, so the two can't show different states. The
    // captured references need the button and LED to live as long as the binding; both are members
    // of the panel, declared before the bindings.
    const auto followButton = [&button, &led] {
        led.setLit(button.getToggleState() ? 1.0f : 0.0f);
    };
    watch(field, followButton);
    // Sets the LED once now, without waiting for the first refresh.
    followButton();
}

void GUI_Retro::coverSection(Section& section, const juce::String& title, Kivo::SectionLock& lock) {
    auto& group = section.group;
    group.setTitle(title);
    group.setDescription(title);
    group.setFocusContainerType(juce::Component::FocusContainerType::focusContainer);
    group.addAndMakeVisible(section.cover);
    // The predicate reads the lock anew at each refresh of the cover, so it must refer to the
    // engine's record and not to a copy. The controls sit inside the cover, which lets "global
    // off" act on the whole section at once.
    section.cover.enablePredicate = [&lock] { return !lock.globalOff(); };
    section.cover.watch(bindings, Kivo::BoundField(lock.bits));
}

void GUI_Retro::addMainUnit(Section& section, const juce::String& name, uint8_t& power, int unit,
                            Kivo::SectionLock& lock, Kivo::BoundField type,
                            const std::function<void()>& updateLeds) {
    addPower(section.cover, name, section.power, section.led, power);
    // The click handler keeps a reference to the power byte and runs much later, so the byte must
    // stay at its address while the panel exists.
    section.power.onClick = [this, &power, unit] { followPower(power, unit); };
    coverSection(section, "main " + name, lock);
    // The type LEDs are refreshed for the power byte as well as for the type, since either may
    // change what they show.
    watch(Kivo::BoundField::onOff(power), updateLeds);
    watch(type, updateLeds);
}

void GUI_Retro::refreshCovers() {
    for (auto* section :
         std::initializer_list<Section*>{&filterMod, &mainFilter, &mainDelay, &ampMod, &mainReverb})
        section->cover.refresh();
}

void GUI_Retro::addMenuButton_Locks(Group& group, Kivo::SectionLock& lock) {
    // The menu is built anew each time it opens, so its ticks show the lock's present bits.
    group.onPopupMenu = [this, &group, &lock] {
        juce::PopupMenu menu;
        menu.setLookAndFeel(&getLookAndFeel());
        // The exclusive or flips this one bit and leaves the other as it is, so a section can be
        // locked and globally off at the same time.
        menu.addItem("locked", true, lock.locked(),
                     [&lock] { lock.bits ^= Kivo::SectionLock::lockedBit; });
        menu.addItem("global off", true, lock.globalOff(), [this, &lock] {
            lock.bits ^= Kivo::SectionLock::globalOffBit;
            // The menu writes the bits directly and not through a bound control, so the covers are
            // told here.
            refreshCovers();
        });
        auto options = juce::PopupMenu::Options().withTargetComponent(&group).withMousePosition();
        // Inside a plug-in editor the menu becomes a child of that window instead of a desktop
        // window of its own.
        if (auto* window = findParentComponentOfClass<juce::AudioProcessorEditor>())
            options = options.withParentComponent(window);
        // Returns at once. The item callbacks run after this function has ended, which is why they
        // hold the panel and the lock record and none of the locals.
        menu.showMenuAsync(options);
    };
}

void GUI_Retro::followPower(uint8_t& power, int unit) {
    const auto id = FXId(unit);
    const int group = Kivo::mainFxGroup;
    // A unit that is switched on but absent from the chain is added to it. In the other cases, on
    // and already there or switched off, the engine is just told to update the unit; switching off
    // doesn't take it out of the chain here.
    if (power != 0 && !OSHelpers::FX::isInChain(engine.image().mainGroup().chain, id))
        OSHelpers::FX::addToChain(engine, group, id, 0);
    else
        engine.updateFxUnit(group, id);
    editor.requestUndoSnapshot(false);
}

// The modifiers --------------------------------------------------------------------------------

void GUI_Retro::addModifier(ModifierSection& section, const juce::String& title, uint8_t& power,
                            Kivo::SectionLock& lock, std::span<const Control> dials) {
    // Power button, LED and dials become children of the cover, and the cover a child of the
    // group. The locks menu hangs on the group itself, outside the cover, so "global off" can be
    // undone from the same place.
    addPower(section.cover, title, section.power, section.led, power);
    coverSection(section, title, lock);
    addControls(section.cover, dials);
    addMenuButton_Locks(section.group, lock);
    addAndMakeVisible(section.group);
}

void GUI_Retro::addFront_FilterModifier() {
    auto& record = engine.image().filterMod;
    auto& dials = filterMod.dials;
    // The position in dials is fixed by this list: index 0 is the envelope here but the pan in the
    // amp modifier, while 3 to 6 are attack, decay, sustain and release in both.
    const Control specs[] = {
        offsetKnob(dials[0], "env", record.envelope, "envelope"),
        offsetKnob(dials[1], "cutoff", record.cutoff),
        offsetKnob(dials[2], "res", record.resonance, "resonance"),
        offsetKnob(dials[3], "atk", record.attack, "attack"),
        offsetKnob(dials[4], "dec", record.decay, "decay"),
        offsetKnob(dials[5], "sus", record.sustain, "sustain"),
        offsetKnob(dials[6], "rel", record.release, "release"),
    };
    addModifier(filterMod, "filter mod", record.enabled,
                engine.instanceRecords().sound.filterModLock, specs);
}

void GUI_Retro::addFront_AmpModifier() {
    auto& record = engine.image().ampMod;
    auto& dials = ampMod.dials;
    const Control specs[] = {
        offsetKnob(dials[0], "pan", record.pan),
        offsetKnob(dials[1], "spike", record.spike),
        offsetKnob(dials[2], "spread", record.spread),
        offsetKnob(dials[3], "atk", record.attack, "attack"),
        offsetKnob(dials[4], "dec", record.decay, "decay"),
        offsetKnob(dials[5], "sus", record.sustain, "sustain"),
        offsetKnob(dials[6], "rel", record.release, "release"),
    };
    addModifier(ampMod, "amp mod", record.enabled, engine.instanceRecords().sound.ampModLock,
                specs);
}

// The main filter ------------------------------------------------------------------------------

void GUI_Retro::addFront_MainFilter() {
    auto& block = engine.image().mainGroup().chain.filter;
    auto& section = mainFilter;
    auto& cover = section.cover;

    addMainUnit(section, "filter", block.enabled, int(FXId::filter),
                engine.instanceRecords().sound.mainFilterLock, Kivo::BoundField(block.type),
                [this] { updateFilterLeds(); });

    // The last two rows name no field: the buttons are placed and named like the knobs, but the
    // click handlers below do their work.
    const Control dials[] = {
        knob(section.cutoff, "cutoff", block.cutoff),
        knob(section.resonance, "res", block.resonance, "resonance"),
        {.control = &section.type, .name = "type"},
        {.control = &section.slope, .name = "slope"},
    };
    addControls(cover, dials);
    // The index joins the two lists: a click on "notch", index 3, passes "ntch" on.
    addTypeChoices(cover, section.typeLeds, section.typeClicks, filterTypeNames,
                   [this](size_t index) { setFilterType(filterTypeKeys[index]); });
    addTypeChoices(cover, section.slopeLeds, section.slopeClicks, filterSlopeNames,
                   [this](size_t index) { setFilterSlope(filterSlopeNames[index]); });
    // Steps through the types in a ring: "bp" leads to "ntch" and "ntch" to "lp". When the stored
    // type matches none of the keys, the click does nothing.
    section.type.onClick = [this] {
        if (const auto next = nextOf(filterTypeKeys, getFilterTypeKey()); next.isNotEmpty())
            setFilterType(next);
    };
    section.slope.onClick = [this] {
        if (const auto next = nextOf(filterSlopeNames, getFilterSlopeKey()); next.isNotEmpty())
            setFilterSlope(next);
    };
    addAndMakeVisible(section.group);
}

// The main delay -------------------------------------------------------------------------------

void GUI_Retro::addFront_MainDelay() {
    auto& block = engine.image().mainGroup().chain.delay;
    auto& section = mainDelay;
    auto& cover = section.cover;

    // The sync byte is read at each conversion, so the same knob value can be worded differently
    // once sync changes.
    section.time.textFromValueFunction = [&block](double value) {
        return Kivo::getTimeText(block.sync != 0, value);
    };
    addMainUnit(section, "delay", block.enabled, int(FXId::delay),
                engine.instanceRecords().sound.mainDelayLock, Kivo::BoundField(block.mode),
                [this] { updateDelayLeds(); });
    // A new time needs more than the byte: the engine recomputes the group's delay. This hangs on
    // follow() and not watch(), so a refresh of every field doesn't set it off.
    follow(Kivo::BoundField(block.time), [this] { engine.updateFxGroupDelay(Kivo::mainFxGroup); });

    const Control dials[] = {
        {.control = &section.type, .name = "type"},
        knob(section.mix, "mix", block.mix),
        knob(section.time, "time", block.time),
        knob(section.feedback, "f-back", block.feedback, "feedback"),
        knob(section.modulation, "mod", block.modulation, "modulation"),
        knob(section.lowCut, "lo-cut", block.lowCut, "low-cut"),
        knob(section.highCut, "hi-cut", block.highCut, "high-cut"),
    };
    addControls(cover, dials);
    addTypeChoices(cover, section.typeLeds, section.typeClicks, delayTypes,
                   [this, &block](size_t index) { writeTypeName(block.mode, delayTypes[index]); });
    // "pingpong" leads back to "mono"; a mode that isn't in the list stays untouched.
    section.type.onClick = [this, &block] {
        if (const auto next = nextOf(delayTypes, block.mode.toString()); next.isNotEmpty())
            writeTypeName(block.mode, next);
    };
    addAndMakeVisible(section.group);
}

// The main reverb ------------------------------------------------------------------------------

void GUI_Retro::addFront_MainReverb() {
    // The lambdas below hold a reference to this block, so the engine's image has to be changed in
    // place while the panel exists.
    auto& block = engine.image().mainGroup().chain.reverb;
    auto& section = mainReverb;
    auto& cover = section.cover;

    section.preDelay.setTextValueSuffix(" ms");
    addMainUnit(section, "reverb", block.enabled, int(FXId::reverb),
                engine.instanceRecords().sound.mainReverbLock, Kivo::BoundField(block.model),
                [this] { updateReverbLeds(); });
    // As with the delay time, the engine follows this field when it alone is refreshed.
    follow(Kivo::BoundField(block.preDelay),
           [this] { engine.updateFxGroupReverb(Kivo::mainFxGroup); });

    const Control dials[] = {
        {.control = &section.type, .name = "type"},
        knob(section.mix, "mix", block.mix),
        knob(section.preDelay, "pre-dly", block.preDelay, "pre-delay", preDelayMaximum),
        knob(section.decay, "dec", block.decay, "decay"),
        knob(section.modulation, "mod", block.modulation, "modulation"),
        knob(section.lowCut, "lo-cut", block.lowCut, "low-cut"),
        knob(section.highCut, "hi-cut", block.highCut, "high-cut"),
    };
    addControls(cover, dials);
    addTypeChoices(
        cover, section.typeLeds, section.typeClicks, reverbTypes,
        [this, &block](size_t index) { writeTypeName(block.model, reverbTypes[index]); });
    // Unlike the delay's button, this one falls back to the first entry: an unlisted model becomes
    // "room", so a click always leaves a listed one.
    section.type.onClick = [this, &block] {
        const auto next = nextOf(reverbTypes, block.model.toString());
        writeTypeName(block.model, next.isNotEmpty() ? next : juce::String(reverbTypes[0]));
    };
    // The names go into the group and not the cover, so disabling the cover doesn't reach them.
    // Added after the cover, they also lie in front of it.
    section.group.addAndMakeVisible(section.names);
    addAndMakeVisible(section.group);
}

// The output -----------------------------------------------------------------------------------

void GUI_Retro::addFront_Output() {
    auto& section = output;
    auto& component = section.component;
    component.addAndMakeVisible(section.meterL);
    component.addAndMakeVisible(section.meterR);
    component.setTitle("output");
    component.setDescription("output");
    component.setFocusContainerType(juce::Component::FocusContainerType::focusContainer);

    // The level belongs to the image's properties and not to the main group's chain, and the
    // section has neither power button nor cover.
    addControl(component, knob(section.level, "output", engine.image().properties.outputLevel));

    auto& logo = section.logo;
    logo.setAccessible(false);
    const auto normal = Kivo::getAssetImage("retro/logos.png");
    // A juce::Image shares its pixels when copied by assignment, so without createCopy() the two
    // effects would brighten the normal picture too.
    auto hover = normal.isValid() ? normal.createCopy() : juce::Image();
    Kivo::applyBrightness(hover, logoHoverBrightness);
    Kivo::applyContrast(hover, logoHoverContrast);
    // The three flags keep the button at the size the layout gives it and scale the picture to fit
    // in proportion. The hover picture also serves for the pressed state.
    logo.setImages(false, true, true, normal, 1.0f, juce::Colours::transparentBlack, hover, 1.0f,
                   juce::Colours::transparentBlack, hover, 1.0f, juce::Colours::transparentBlack);
    logo.onClick = [this] { editor.showBackSide(); };
    component.addAndMakeVisible(logo);
    addAndMakeVisible(component);
}
