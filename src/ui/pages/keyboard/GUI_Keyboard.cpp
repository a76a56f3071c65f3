/*
 * Builds the keyboard strip and ties its controls to the editor's data. The wheels are bound to
 * the image and the transpose frame to the instance's record, which the "+" and "-" buttons change
 * directly and then commit. A change in the key zones' bytes asks for an asynchronous update,
 * which rebuilds the zone strip. A resize runs the layout and then fits the key width to the space
 * the keyboard was given.
 */
#include "ui/pages/keyboard/GUI_Keyboard.h"

#include "model/preset/Instance.h"
#include "model/preset/Preset.h"
#include "model/preset/Queries.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/PageFactories.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Fonts.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <cmath>

namespace {

const juce::Colour frameFill{0xFF080A0D};
constexpr float frameLineAlpha = 0.1f;
// A trial width for `fitKeys`. It cancels out in the scaling, so its exact size does not matter as
// long as it is above zero.
constexpr float measuringKeyWidth = 10.0f;

// The line is centred 0.75 inside the edge, so its width of 1.5 ends flush with the component, and
// the fill begins where the line stops. At a width of 60 the line covers 0 to 1.5 and 58.5 to 60,
// and the fill lies between. The lower limit of 0 keeps a tiny component from getting a negative
// size.
void drawFrame(juce::Graphics& g, juce::Component& component) {
    const auto area = component.getLocalBounds().toFloat();
    g.setColour(component.findColour(Kivo::Colour::text, true).withAlpha(frameLineAlpha));
    g.drawRoundedRectangle(area.getX() + 0.75f, area.getY() + 0.75f,
                           std::max(area.getWidth() - 1.5f, 0.0f),
                           std::max(area.getHeight() - 1.5f, 0.0f), GUI_Keyboard::frameCorner,
                           GUI_Keyboard::lineWidth);
    g.setColour(frameFill);
    g.fillRoundedRectangle(area.getX() + 1.5f, area.getY() + 1.5f,
                           std::max(area.getWidth() - 3.0f, 0.0f),
                           std::max(area.getHeight() - 3.0f, 0.0f), GUI_Keyboard::fillCorner);
}

} // namespace

std::unique_ptr<KeyboardRole> makeKeyboard(EditorContext& editor) {
    return std::make_unique<GUI_Keyboard>(editor);
}

void GUI_Keyboard::KeyboardFrame::paint(juce::Graphics& g) {
    drawFrame(g, *this);
}

void GUI_Keyboard::TransposeFrame::setValue(double newValue) {
    value = newValue;
    repaint();
}

void GUI_Keyboard::TransposeFrame::paint(juce::Graphics& g) {
    drawFrame(g, *this);
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::medium, fontHeight));
    // The frame is dark in every skin, so a light skin's dark text would vanish on it.
    auto ink = findColour(Kivo::Colour::text, true);
    // At full amount, `contrasting` turns an ink below half brightness into white.
    if (ink.getPerceivedBrightness() < 0.5f)
        ink = ink.contrasting(1.0f);
    g.setColour(ink);
    // The cast drops any fraction, and a positive value gets no plus sign.
    g.drawText(juce::String(int(value)), getLocalBounds(), juce::Justification::centred, true);
}

GUI_Keyboard::TransposeButton::TransposeButton(const juce::String& name, const juce::String& text)
    : Button(name) {
    setButtonText(text);
    setClickingTogglesState(false);
    // The name decides the spoken title: "up" gives "octave up", and any other name "octave down".
    setTitle(name == "up" ? "octave up" : "octave down");
}

void GUI_Keyboard::TransposeButton::paintButton(juce::Graphics& g, bool, bool) {
    g.setColour(findColour(Kivo::Colour::containerFG, true));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 3.0f);
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::medium, fontHeight));
    g.setColour(findColour(Kivo::Colour::text, true));
    g.drawText(getButtonText(), getLocalBounds(), juce::Justification::centred, false);
}

GUI_Keyboard::GUI_Keyboard(EditorContext& context)
    : SkinnedComponent("keyboard"), editor(context),
      keyboard(context.getKeyboardState(), juce::MidiKeyboardComponent::horizontalKeyboard),
      keyzones(keyboard, context.getKeyboardState()),
      bindings(context, Kivo::BindingSet::Commit::own) {
    pitchBend.setName("pitchBend");
    modWheel.setName("modWheel");
    pitchBend.setTitle("pitch bend");
    modWheel.setTitle("modulation wheel");
    // These are left out for screen readers. The transpose is still reachable through its two
    // buttons, which have titles of their own.
    for (juce::Component* hidden :
         std::initializer_list<juce::Component*>{&keyzones, &logo, &partnerLogo, &keyFrame, &frame})
        hidden->setAccessible(false);
    logo.onClick = [this] { editor.showBackSide(); };
    partnerLogo.onClick = [this] { editor.showBackSide(); };
    keyboard.setAvailableRange(lowestNote, highestNote);

    // Children added later lie on top, so the key frame has to come before the keyboard that it
    // surrounds.
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &keyFrame, &keyboard, &keyzones, &pitchBend, &modWheel, &logo, &partnerLogo, &frame,
             &up, &down})
        addAndMakeVisible(child);

    auto& image = editor.image();
    bindings.bind(pitchBend, Kivo::BoundField(image.pitchWheel));
    bindings.bind(modWheel, Kivo::BoundField(image.modWheel));
    bindings.bind(frame, Kivo::BoundField(editor.instanceRecords().sound.transpose));
    up.onClick = [this] { stepTranspose(1); };
    down.onClick = [this] { stepTranspose(-1); };
    // Several changes before the update runs lead to a single rebuild. The first fill is done
    // directly below, without waiting for a change.
    bindings.watchRange(&image.keyZones, sizeof image.keyZones, [this] { triggerAsyncUpdate(); });
    rebuildKeyZones();
}

GUI_Keyboard::~GUI_Keyboard() = default;

void GUI_Keyboard::stepTranspose(int octaves) {
    auto& transpose = editor.instanceRecords().sound.transpose;
    // Just the direction of the step is blocked at a limit: at 3, "+" does nothing and "-" gives
    // 2. The test looks at the value before the step, so it fits steps of one, as the buttons send
    // them.
    if ((octaves > 0 && transpose >= largestTranspose) ||
        (octaves < 0 && transpose <= -largestTranspose))
        return;
    transpose = int8_t(transpose + octaves);
    // The record was written directly and not through a control, so its address is reported for
    // the bound frame to follow.
    editor.getDirectMemory().refresh(&transpose);
    editor.commit();
}

void GUI_Keyboard::rebuildKeyZones() {
    // Cleared first, or zones that are no longer in use would stay on the strip.
    keyzones.clearZones();
    for (const auto& [low, high, index] : Kivo::getActiveKeyZones(editor.image()))
        keyzones.setZone(index, low, high, index);
    keyzones.repaint();
}

// Measures all keys at the trial width and scales from there. Notes 36 to 96 have 36 white keys,
// 360 wide at 10 each; a keyboard 720 wide gives 720 * 10 / 360 = 20 per key. A total of 0 is not
// divided by.
void GUI_Keyboard::fitKeys() {
    if (keyboard.getWidth() <= 0)
        return;
    keyboard.setKeyWidth(measuringKeyWidth);
    const float total = keyboard.getTotalKeyboardWidth();
    if (total > 0.0f)
        keyboard.setKeyWidth(float(keyboard.getWidth()) * measuringKeyWidth / total);
}

void GUI_Keyboard::resized() {
    const bool shown = editor.instanceRecords().ui.keyboardShown != 0;
    // Set before `setLayout`, so that the layout is worked out with the current state. Showing or
    // hiding the keys can come without a change of size, which is why `layoutAgain` runs this
    // method too.
    layout.setConstant("expanded", shown ? 1 : 0);
    layout.onLayoutFinished = [this] { fitKeys(); };
    layout.setLayout({"constants.json", "keyboard.json"});
    // The keys are fitted now and again when the layout reports that it has finished, since the
    // keyboard's width may change until then.
    fitKeys();
    keyzones.setKeyGeometry(shown ? 3 : 0, shown ? 3.0f : 0.0f);
}

void GUI_Keyboard::paint(juce::Graphics& g) {
    g.fillAll(findColour(Kivo::Colour::background, true));
}

void GUI_Keyboard::skinChanged() {
    // The keyboard has to be told to take the new colours, while the two frames look theirs up as
    // they paint and need just a repaint.
    keyboard.takeSkinColours();
    keyboard.repaint();
    frame.repaint();
    keyFrame.repaint();
}
