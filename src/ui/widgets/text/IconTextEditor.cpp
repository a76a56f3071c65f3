/*
 * Surrounds an inner text field with a rounded frame, a focus outline and an icon, since the field
 * is told to leave the frame to its owner. Colours and font are read from the field at each paint,
 * so styling the field restyles the whole control. The field is child 0; a subclass that adds a
 * child gets it laid out as a button at the right.
 */
#include "ui/widgets/text/IconTextEditor.h"

#include "ui/graphics/icons/Icons.h"

namespace Kivo {
namespace {

constexpr int frameInset = 2;     // pixels
constexpr float iconShare = 0.8f; // of the font's height

} // namespace

IconTextEditor::IconTextEditor(const juce::String& icon) : iconName(icon) {
    editor.temporaryFocus = false;
    editor.setWantsKeyboardFocus(true);
    editor.ownerDrawsFrame = true;
    editor.addListener(this);
    addAndMakeVisible(editor);
}

IconTextEditor::~IconTextEditor() {
    editor.removeListener(this);
}

void IconTextEditor::resized() {
    const int s = getIconSize();
    const bool hasButton = getNumChildComponents() > 1;
    // At 200 by 24 the field starts at 24 and is 176 wide, or 152 with a button. The max calls
    // keep tiny sizes from going negative.
    editor.setBounds(s, frameInset, std::max(0, getWidth() - (hasButton ? 2 * s : s)),
                     std::max(s, 2 * frameInset) - 2 * frameInset);
    if (hasButton)
        getChildComponent(1)->setBounds(getWidth() - s, frameInset, s - 2 * frameInset,
                                        s - 2 * frameInset);
}

void IconTextEditor::textEditorTextChanged(juce::TextEditor&) {
    if (getNumChildComponents() > 1)
        getChildComponent(1)->repaint();
}

float IconTextEditor::getCornerSize() {
    // A factor of -6 gives 6 pixels; a factor of 1 with a 24 pixel icon gives 12, a half circle.
    return cornerFactor < 0.0f ? -cornerFactor
                               : static_cast<float>(getIconSize()) * 0.5f * cornerFactor;
}

void IconTextEditor::paint(juce::Graphics& g) {
    const float corner = getCornerSize();
    const auto area = getLocalBounds().toFloat();
    g.setColour(editor.findColour(juce::TextEditor::backgroundColourId, false));
    g.fillRoundedRectangle(area, corner);

    if (editor.isEnabled() && editor.hasKeyboardFocus(true) && !editor.isReadOnly()) {
        const float border = editor.getProperties().getWithDefault("borderWidth", 2.0);
        g.setColour(editor.findColour(juce::TextEditor::focusedOutlineColourId));
        // A stroke straddles its path, so insetting by half its width keeps it inside the bounds,
        // and the corner shrinks equally to stay concentric.
        g.drawRoundedRectangle(area.reduced(0.5f * border), corner - 0.5f * border, border);
    }

    const float s = static_cast<float>(getIconSize());
    const float d = iconShare * editor.getFont().getHeight();
    g.setColour(editor.findColour(juce::TextEditor::textColourId));
    g.fillPath(getIconImage(
        iconName, 0,
        {0.33f * corner + (s - d) / 2.0f, static_cast<float>(frameInset) + (s - d) / 2.0f, d, d}));
}

} // namespace Kivo
