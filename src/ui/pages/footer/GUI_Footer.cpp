/*
 * Assembles the strip from its children, ties its two switches to the engine's instance records
 * and keeps its read-outs current. The constructor does the wiring once; after that `updateMeters`
 * pulls voices, load and level from the engine on each timer step, while `updateInfo` rewrites the
 * information line only when asked. Positions come from JSON through `layout`, and the one meter
 * figure kept between steps is the last voice limit that could be read.
 */
#include "ui/pages/footer/GUI_Footer.h"

#include "base/product/Product.h"
#include "engine/OS.h"
#include "engine/Readouts.h"
#include "services/Preferences.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/PageFactories.h"
#include "ui/editor/base/GUI_AudioProcessorEditor.h"
#include "ui/graphics/Drawing.h"

using namespace Kivo;

namespace {

constexpr float dividerAlpha = 0.1f;
// The two thresholds lie only 0.1 apart so that a full limit and an exceeded one can differ: 16
// voices of 16 give 100, and a 17th gives 106.25.
constexpr float voicesWarningAt = 100.0f, voicesAlarmAt = 100.1f; ///< percent of the limit
constexpr float cpuWarningAt = 60.0f, cpuAlarmAt = 80.0f;         ///< percent of real time
constexpr char infoGap[] = "   ";

GUI_Filler makeDivider(const char* name) {
    return {name, Colour::text, Corner::square, CornerMask::all, dividerAlpha};
}

/// "VST", "VST3" or "APP": how the host reaches this instance.
juce::String formatName(const juce::String& hostFormat) {
    // `true` makes the match ignore case, so "Standalone" turns into "app" and then "APP", while
    // "VST3" passes through unchanged.
    return hostFormat.replace("Standalone", "app", true).toUpperCase();
}

} // namespace

GUI_Footer::GUI_Footer(EditorContext& owner)
    : SkinnedComponent("footer"), info("info", "info", Colour::textOnSecondary, FontStyle::footer,
                                       juce::Justification::centredLeft),
      divider1(makeDivider("div1")), voices("voices", voicesWarningAt, voicesAlarmAt),
      divider2(makeDivider("div2")), cpu("cpu", cpuWarningAt, cpuAlarmAt),
      divider3(makeDivider("div3")), macros(owner), modSources(owner),
      ledOff("midiLED_off", Colour::primary, Corner::rounded, CornerMask::all, 1.0f),
      ledOn("midiLED_on", Colour::productLogoAccent, Corner::rounded, CornerMask::all, 0.0f),
      hold("Hold", FontStyle::fxText), editor(owner), bindings(owner) {
    setTitle("footer");
    setDescription("footer");
    setFocusContainerType(FocusContainerType::focusContainer);

    for (auto* quiet : std::initializer_list<juce::Component*>{
             &info, &divider1, &divider2, &divider3, &voices, &cpu, &ledOff, &ledOn, &panic})
        quiet->setAccessible(false);
    // Children added later lie on top. `ledOn` must follow `ledOff`, because the light works by
    // fading the lit shape in over the unlit one.
    for (auto* child : std::initializer_list<juce::Component*>{
             &info, &divider1, &voices, &cpu, &divider2, &divider3, &macros, &modSources, &ledOff,
             &ledOn, &panic, &keyboard})
        addAndMakeVisible(*child);
    ledOn.setInterceptsMouseClicks(false, false);
    ledOff.setInterceptsMouseClicks(false, false);

    // Out of the keyboard's way, as it is out of the accessibility tree.
    panic.setWantsKeyboardFocus(false);
    // The engine takes what it needs itself; no lock may be held around it.
    panic.onClick = [this] { editor.getOS().reset(true); };

    auto& engine = editor.getOS();
    keyboard.onClick = [this] { keyboardClicked(); };
    bindings.bind(keyboard, BoundField::onOff(engine.instanceRecords().ui.keyboardShown));

    hold.setName("hold");
    hold.setButtonText("Hold");
    // Without this a click would leave the switch's state as it was, and the on/off binding below
    // would have no change to store.
    hold.setClickingTogglesState(true);
    addAndMakeVisible(hold);
    bindings.bind(hold, BoundField::onOff(engine.instanceRecords().sound.hold));
}

// Works from the bound record, not from the button. Only showing the keyboard needs room, so
// hiding it skips the fit, as does a footer that sits in no editor window; the preference is saved
// in each of these cases.
void GUI_Footer::keyboardClicked() {
    const auto shown = editor.instanceRecords().ui.keyboardShown;
    if (shown != 0)
        if (auto* window = findParentComponentOfClass<GUI_AudioProcessorEditor>())
            window->fitHeightToScreen(keyboardRoom);
    // New windows open as the last one was left.
    auto& preferences = editor.getPreferences();
    preferences.keyboardExpanded = shown != 0;
    preferences.save();
}

void GUI_Footer::resized() {
    layout.setLayout({"constants.json", "footer.json"});
}

void GUI_Footer::skinChanged() {
    // The tint is a stored copy of the accent colour, so it has to be set again with each skin.
    // `true` lets the lookup climb to the parent components.
    hold.setColour(Colour::tint, findColour(Colour::productLogoAccent, true));
}

void GUI_Footer::updateInfo() {
    auto& engine = editor.getOS();
    // When the engine gives no figure, 0 is formatted in its place.
    const auto memory = OSHelpers::formatMemorySize(engine.getSampleMemory().value_or(0), "");
    info.setText(juce::String(Product::version) + infoGap + formatName(editor.getHostFormat()) +
                 infoGap + memory);
}

void GUI_Footer::updateMeters() {
    auto& engine = editor.getOS();

    const int playing = engine.getVoiceCount();
    // A load or the host's state thread may be writing the image; the limit then stays as read.
    if (const auto held = engine.tryHoldState())
        voiceLimit = engine.image().properties.polyphony;
    // Until a first read succeeds, the default polyphony stands in. With a limit of 16, 12 voices
    // give a load of 75; testing for a positive limit first also keeps zero out of the division.
    const int limit = voiceLimit.value_or(int(Kivo::defaultPolyphony));
    // With no limit any voice is too many, and none is calm.
    const float load = limit > 0     ? float(playing) * 100.0f / float(limit)
                       : playing > 0 ? voicesAlarmAt
                                     : 0.0f;
    voices.show("Voices: " + juce::String(playing), load);

    // The text drops the fraction but the colour does not: a load of 0.799 reads "79%" and is
    // judged as 79.9, just under the alarm at 80.
    const float percent = float(engine.getCpuLoad() * 100.0);
    cpu.show("CPU: " + juce::String(int(percent)) + "%", percent);

    const float activity = engine.getOutputLevel();
    // Squaring keeps quiet output dim: a level of 0.5 lights the LED at a quarter of its strength,
    // and a level of 1 fully.
    ledOn.setFillAlpha(activity * activity);
}

std::unique_ptr<FooterRole> makeFooter(EditorContext& editor) {
    // The footer keeps a reference to `editor`, which therefore has to outlive the returned
    // object.
    return std::make_unique<GUI_Footer>(editor);
}
