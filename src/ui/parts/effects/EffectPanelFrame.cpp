/*
 * Owns one effect panel and keeps the title, the dimming and the layout in step with it. The unit
 * switch is bound by the panel, and its state changes come back to followUnitSwitch(); a change of
 * kind arrives through onKindChanged and renews the title and, where the document follows the
 * panel, the layout. An outside resize and a direct call both end in layOut(), whose flag stops it
 * from starting itself again.
 */
#include "ui/parts/effects/EffectPanelFrame.h"

#include "ui/editor/Decorations.h"
#include "ui/graphics/Colours.h"
#include "ui/parts/effects/EffectPanels.h"
#include "ui/parts/effects/GUI_FX_Base.h"

namespace {

constexpr float cornerSize = 5.0f;
constexpr int contentInset = GUI_FX_Base::cardInset;
constexpr int accentStripWidth = 4;
constexpr int switchSide = 22;

} // namespace

// An empty document name stands for "follow the panel".
EffectPanelFrame::EffectPanelFrame(std::unique_ptr<GUI_FX_Base> shownPanel)
    : EffectPanelFrame(std::move(shownPanel), {}) {}

// The initialisers read `*panel`, which works because `panel` is declared first and therefore set
// first; it must not be null.
EffectPanelFrame::EffectPanelFrame(std::unique_ptr<GUI_FX_Base> shownPanel,
                                   const juce::String& documentName)
    : panel(std::move(shownPanel)),
      document(documentName.isEmpty() ? getEffectLayoutDocument(*panel) : documentName),
      followsPanel(documentName.isEmpty()),
      title("fxLabel", getEffectTitle(*panel), Kivo::Colour::text, Kivo::FontStyle::normal,
            juce::Justification::centredLeft),
      layout(*this, createDecoration) {
    setTitle("effect");
    setDescription("effect");
    setFocusContainerType(FocusContainerType::focusContainer);
    title.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*panel);
    addAndMakeVisible(title);
    addAndMakeVisible(unitSwitch);
    unitSwitch.setTitle("effect on");
    panel->bindUnitSwitch(unitSwitch);
    unitSwitch.onStateChange = [this] { followUnitSwitch(); };
    panel->refreshFromRecord();
    panel->onKindChanged = [this] { followKind(); };
    // Sets the dimming for the start, whether or not the binding has changed the switch's state.
    followUnitSwitch();
}

EffectPanelFrame::~EffectPanelFrame() {
    // Both callbacks capture this frame. The panel is declared before the switch, the title and
    // the layout, so it is destroyed after them, and a late call would reach dead members.
    unitSwitch.onStateChange = nullptr;
    panel->onKindChanged = nullptr;
}

void EffectPanelFrame::followKind() {
    title.setText(getEffectTitle(*panel));
    // A document chosen by the caller stays through a change of kind; only the title follows.
    if (!followsPanel)
        return;
    document = getEffectLayoutDocument(*panel);
    layOut();
}

void EffectPanelFrame::followUnitSwitch() {
    panel->setAlpha(panel->isUnitEnabled() ? 1.0f : offAlpha);
}

void EffectPanelFrame::resized() {
    // The document sets the frame's size, which brings JUCE back here in the middle of the pass;
    // without the flag the layout would recurse.
    if (!layingOut)
        layOut();
}

void EffectPanelFrame::layOut() {
    const juce::ScopedValueSetter<bool> inPass(layingOut, true);
    layout.setConstant("showClose", 0);
    if (document.isNotEmpty())
        layout.setLayout({"constants.json", "constants_fx.json", document});
    // Comes after setLayout(), when the children have their bounds, and runs even if there is no
    // document.
    panel->afterLayout();
    // Placed last, so that this position holds over one from the document.
    unitSwitch.setBounds(contentInset, contentInset, switchSide, switchSide);
}

void EffectPanelFrame::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(findColour(Kivo::Colour::containerBG, true));
    g.fillRoundedRectangle(bounds, cornerSize);
    // A height of 100 leaves 67 for the inner card; a frame of 33 or less gets 0 instead of a
    // negative height.
    const float innerHeight =
        bounds.getHeight() > 8.0f ? std::max(0.0f, bounds.getHeight() - 33.0f) : 0.0f;
    const juce::Rectangle<float> inner(
        bounds.getX() + contentInset, bounds.getY() + float(GUI_FX_Base::titleStripHeight),
        std::max(0.0f, bounds.getWidth() - 2.0f * contentInset), innerHeight);
    g.setColour(findColour(Kivo::Colour::containerFG, true));
    g.fillRoundedRectangle(inner, cornerSize);
    juce::Path outline;
    outline.addRoundedRectangle(bounds, cornerSize);
    // The strip is a plain rectangle, and the clip makes it follow the rounded corners on the
    // left.
    g.reduceClipRegion(outline);
    g.setColour(findColour(panel->getAccentColourId(), true));
    g.fillRect(bounds.withWidth(float(accentStripWidth)));
}

void EffectPanelFrame::skinChanged() {
    repaint();
}
