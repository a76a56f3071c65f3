/*
 * Builds the rows of a reorderable modulation matrix and paints two of their controls, a bipolar
 * depth bar and a curve icon. The list creates the rows, hands them to its arranger and keeps
 * pointers in creation order, so an index still means the same row after a reorder. In a row,
 * everything but the switch sits in a wrapper that lets presses on its gaps fall through to the
 * row, where the list's drag test accepts them. The shape chooser uses its item index as the curve
 * number, so menu text, enum and icons must keep one order.
 */
#include "ui/widgets/matrix/MatrixRows.h"

#include "model/ModulationSlots.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/widgets/labels/GUI_AccentBar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double depthLimit = 127.0;
constexpr double detentWidth = 0.15;
constexpr float hoverBrightening = 0.4f;
constexpr float iconStroke = 1.5f;
// Curves from this value on are the upside-down twins of those below it, in the same order;
// curveIcon depends on that split.
constexpr int inverted = static_cast<int>(Kivo::TransferCurve::invertedLinear);

// Gives both depth controls of a row one range, -127 to 127 in whole steps. The detent at zero is
// added only where the slider is a SliderEx. The cast also works from the depth slider's
// constructor, since its SliderEx base is complete by then.
void setUpDepth(juce::Slider& slider) {
    slider.setRange(-depthLimit, depthLimit, 1.0);
    if (auto* detented = dynamic_cast<Kivo::SliderEx*>(&slider))
        detented->setDefaultValue(0.0, detentWidth);
}

/// From `from` to `to` along the bar, never of negative width, rounded at the end away from zero.
void drawBar(juce::Graphics& g, juce::Colour colour, float from, float to, float y, float height,
             float corner) {
    // The end away from zero may lie on either side. From 50 to 2 gives left 2, width 48 and
    // rounded left corners.
    const float left = std::min(from, to), width = std::abs(to - from);
    const int corners = to >= from ? Kivo::CornerMask::right : Kivo::CornerMask::left;
    if (width <= 0.0f)
        return;
    Kivo::fillRoundedRectangle(g, colour, {left, y, width, height}, corner, corners);
}

} // namespace

// Depth slider -------------------------------------------------------------------------------

GUI_mod_DepthSlider::GUI_mod_DepthSlider(const juce::String& name) : SliderEx(name) {
    setSliderStyle(juce::Slider::RotaryHorizontalDrag);
    setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    setUpDepth(*this);
}

// The test is against the last accepted value, not the last one passed in, so a slow drift adds up
// until it is large enough to show.
void GUI_mod_DepthSlider::setModulatedValue(float value) {
    if (Kivo::GUI_AccentBar::nearlyEqual(value, modulatedValue))
        return;
    modulatedValue = value;
    repaint();
}

void GUI_mod_DepthSlider::paint(juce::Graphics& g) {
    const float width = float(getWidth());
    // The live line starts 4 pixels above the track, so the component needs a height of at least
    // 18 to show it whole: (18 - 10) / 2 = 4.
    const float trackTop = float((getHeight() - trackHeight) / 2);
    Kivo::fillRoundedRectangle(g, findColour(Kivo::Colour::textbox, true),
                               {0.0f, trackTop, width, float(trackHeight)}, 5.0f);

    // Both bars divide by the span, so an empty range leaves just the bare track.
    const double minimum = getMinimum(), span = getMaximum() - getMinimum();
    if (span <= 0.0)
        return;
    const bool enabled = isEnabled();
    auto bar = findColour(Kivo::Colour::text, true);
    auto live = findColour(Kivo::Colour::blue, true);
    if (!enabled) {
        bar = Kivo::greyed(bar);
        live = Kivo::greyed(live);
    } else if (isMouseOverOrDragging()) {
        bar = bar.brighter(hoverBrightening);
    }

    // Positions are fractions of the range. At width 100 the bar has x0 = 2 and w0 = 96; with -127
    // to 127, minimum / span is -0.5, which puts zero at 2 + 48 = 50. A depth of 127 then reaches
    // 98, and -127 reaches 2.
    const float x0 = 2.0f, w0 = std::max(0.0f, width - 4.0f);
    const float valueX = x0 + w0 * float((getValue() - minimum) / span);
    const float zeroX = x0 - w0 * float(minimum / span);
    drawBar(g, bar, zeroX, valueX, trackTop + 2.0f, 6.0f, 3.0f);

    // The live line has wider margins but the same centre: at width 100, 4 + 92 / 2 = 50. A
    // modulated value of 0.5 ends at 4 + 92 * 0.5 * 1.5 = 73. The value is stored as given, so it
    // is limited here, and one that is not finite counts as zero.
    const float x1 = 4.0f, w1 = std::max(0.0f, width - 8.0f);
    const float shown =
        std::isfinite(modulatedValue) ? std::clamp(modulatedValue, -1.0f, 1.0f) : 0.0f;
    const float liveX = x1 + w1 * 0.5f * (shown + 1.0f);
    const float liveZeroX = x1 - w1 * float(minimum / span);
    drawBar(g, live, liveZeroX, liveX, trackTop - 4.0f, 2.0f, 1.0f);
}

// Shape chooser ------------------------------------------------------------------------------

const char* const GUI_mod_MatrixShapeDropBox::shapeMenu =
    "linear | - | soft | hard | ease | - | square | ^ | inv linear | - | inv soft | inv hard | "
    "inv ease | - | inv square";

GUI_mod_MatrixShapeDropBox::GUI_mod_MatrixShapeDropBox() : GUI_DropdownMenu("shaper") {
    setColour(juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    // The curve stands for the item's name.
    setColour(juce::ComboBox::textColourId, juce::Colours::transparentBlack);
    setDrawArrow(false);
    setTitle("shape");
}

void GUI_mod_MatrixShapeDropBox::fillShapes() {
    // Clearing first keeps a second call from appending the list again, which would break the
    // match between item index and curve.
    clear(juce::dontSendNotification);
    addItems(shapeMenu);
}

// Draws in a square of side h with y pointing down, so a rising curve goes from 0.75 h to 0.25 h.
// An inverted curve reuses the icon of its plain twin: item 6, "inv soft", is 6 % 5 = 1, "soft",
// flipped at the end. A number outside the enum gives an empty path.
juce::Path GUI_mod_MatrixShapeDropBox::curveIcon(int curve, float h) {
    juce::Path path;
    if (curve < 0 || curve > static_cast<int>(Kivo::TransferCurve::invertedSquare))
        return path;
    switch (static_cast<Kivo::TransferCurve>(curve % inverted)) {
    case Kivo::TransferCurve::linear:
        path.startNewSubPath(0.25f * h, 0.75f * h);
        path.lineTo(0.75f * h, 0.25f * h);
        break;
    case Kivo::TransferCurve::soft:
        path.startNewSubPath(0.25f * h, 0.75f * h);
        path.quadraticTo(0.75f * h, 0.75f * h, 0.75f * h, 0.25f * h);
        break;
    case Kivo::TransferCurve::hard:
        path.startNewSubPath(0.25f * h, 0.75f * h);
        path.quadraticTo(0.25f * h, 0.25f * h, 0.75f * h, 0.25f * h);
        break;
    case Kivo::TransferCurve::ease:
        path.startNewSubPath(0.2f * h, 0.75f * h);
        path.quadraticTo(0.5f * h, 0.75f * h, 0.5f * h, 0.5f * h);
        path.quadraticTo(0.5f * h, 0.25f * h, 0.8f * h, 0.25f * h);
        break;
    default:
        path.startNewSubPath(0.2f * h, 0.68f * h);
        path.lineTo(0.5f * h, 0.68f * h);
        path.lineTo(0.5f * h, 0.32f * h);
        path.lineTo(0.8f * h, 0.32f * h);
        break;
    }
    // The flip maps y to h - y, so the linear icon's start at 0.75 h moves to 0.25 h and the line
    // falls.
    if (curve >= inverted)
        path.applyTransform(juce::AffineTransform::verticalFlip(h));
    return path;
}

void GUI_mod_MatrixShapeDropBox::paint(juce::Graphics& g) {
    // The base draws the box first; its text is transparent, so the curve painted on top is all
    // that shows of the choice.
    GUI_DropdownMenu::paint(g);
    const int index = getSelectedItemIndex();
    if (index < 0)
        return;
    auto colour = getParentComponent() != nullptr
                      ? getParentComponent()->findColour(Kivo::Colour::text, true)
                      : findColour(Kivo::Colour::text, true);
    if (!isEnabled())
        colour = Kivo::greyed(colour);
    else if (isMouseOver(true))
        colour = colour.brighter(hoverBrightening);
    // The icon stays square and is centred: a box of 24 by 20 gives side 20 and a shift of 2 to
    // the right.
    const float side = float(std::min(getWidth(), getHeight()));
    g.setColour(colour);
    g.strokePath(curveIcon(index, side), Kivo::roundStroke(iconStroke),
                 juce::AffineTransform::translation((float(getWidth()) - side) / 2.0f,
                                                    (float(getHeight()) - side) / 2.0f));
}

// Row ----------------------------------------------------------------------------------------

GUI_mod_MatrixEntry::GUI_mod_MatrixEntry() {
    setFocusContainerType(FocusContainerType::focusContainer);
    // The switch is constructed with an empty name, so its layout id has to be set here.
    enabled.setName("enabled");
    enabled.setClickingTogglesState(true);
    enabled.setTitle("on");
    // The wrapper takes no clicks itself but its children still do. Were it to take them, presses
    // between the controls would stop short of the row.
    wrapper.setInterceptsMouseClicks(false, true);
    src.setTitle("source");
    dst.setTitle("destination");
    depthNumber.setTitle("depth");
    depth.setTitle("depth");
    bipolar.setClickingTogglesState(true);
    bipolar.setTitle("bipolar");
    setUpDepth(depthNumber);
    shaper.fillShapes();

    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &src, &shaper, &bipolar, &depthNumber, &depth, &dst, &grip})
        wrapper.addAndMakeVisible(child);
    addAndMakeVisible(enabled);
    addAndMakeVisible(wrapper);
}

GUI_mod_MatrixEntry::~GUI_mod_MatrixEntry() = default;

void GUI_mod_MatrixEntry::setRowName(const juce::String& name) {
    setName(name);
    setTitle(name);
    setDescription(name);
}

// Controls run left to right, each placed from the right edge of the one before. The grip is the
// exception: it hangs on the wrapper's right edge and must be placed before the destination, which
// reads its position.
void GUI_mod_MatrixEntry::resized() {
    const int h = getHeight();
    enabled.setBounds(0, 0, h, h);
    wrapper.setBounds(h + 4, 0, std::max(0, getWidth() - h - 4), h);
    src.setBounds(0, 0, 140, h);
    shaper.setBounds(src.getRight() + 4, 0, 24, h);
    bipolar.setBounds(shaper.getRight() + 3, 0, 24, h);
    depthNumber.setBounds(bipolar.getRight() + 3, 0, 40, h);
    depth.setBounds(depthNumber.getRight() + 20, 0, 100, h);
    grip.setBounds(wrapper.getWidth() - 10, 0, 10, h);
    // The destination starts at 378 and shrinks to stay 4 pixels clear of the grip. With the grip
    // at 500 it is 500 - 358 - 24 = 118 wide; from 620 on it keeps its full 238, and at 382 or
    // less it has no width.
    dst.setBounds(depth.getRight() + 20, 0,
                  std::max(0, std::min(238, grip.getX() - depth.getRight() - 24)), h);
}

void GUI_mod_MatrixEntry::paint(juce::Graphics&) {}

// List ---------------------------------------------------------------------------------------

GUI_mod_MatrixList::GUI_mod_MatrixList(int rowCount) {
    setName("entries");
    setMode(true);
    setSpacing(5);
    for (int index = 0; index < rowCount; ++index) {
        auto* row = new GUI_mod_MatrixEntry();
        // The list keeps a plain pointer while the arranger owns the row, so a row must not be
        // deleted while getEntry can still return it.
        entries.push_back(row);
        insertRow(row, index, true);
    }
    canStartDrag = [](const juce::MouseEvent& event) {
        return startsDrag(event.originalComponent);
    };
}

GUI_mod_MatrixEntry* GUI_mod_MatrixList::getEntry(int index) const {
    if (index < 0 || index >= int(entries.size()))
        return nullptr;
    return entries[size_t(index)];
}

// Decides by the component first pressed. The row itself qualifies. The switch is also a direct
// child of the row, but it is not the wrapper and is refused; a control inside the wrapper has the
// wrapper as parent and is refused too.
bool GUI_mod_MatrixList::startsDrag(const juce::Component* pressed) {
    if (pressed == nullptr)
        return false;
    if (dynamic_cast<const GUI_mod_MatrixEntry*>(pressed) != nullptr)
        return true;
    // The wrapper lets clicks through to its controls; a press on its gaps is on the row.
    if (auto* row = dynamic_cast<const GUI_mod_MatrixEntry*>(pressed->getParentComponent()))
        return pressed == &row->wrapper;
    return false;
}
