// The dials of GUI_LookAndFeel. Modulation repaints hundreds of them, so a paint makes no image and
// copies no shape.

#include "ui/graphics/Colours.h"
#include "ui/graphics/Dial.h"
#include "ui/graphics/DisplayClock.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/graphics/Shadows.h"

#include <cmath>

namespace Kivo {
namespace {

using Angles = juce::Range<float>;

// Any smaller depth, of either sign, counts as no modulation: the value ring is then drawn whole
// and the modulation ring not at all.
constexpr float smallestModulation = 0.001f; // of the travel
constexpr float shortestArc = 0.001f;        // radians
constexpr juce::uint32 dropHintPeriodMs = 3000;

/// The part of the value ring that the modulation ring leaves to be seen.
Angles uncoveredPart(Angles value, Angles modulation) {
    // An empty result has length 0, so drawRings drops it at its shortestArc test.
    if (modulation.contains(value))
        return {};
    // The exact comparison of floats works because drawRings builds both ranges from the same
    // angle, so a shared end is the same number. Here modulation pulls back from the dial's
    // position: a value of 1.0 to 3.0 under a modulation of 2.5 to 3.0 leaves 1.0 to 2.5.
    if (modulation.getStart() > value.getStart() && modulation.getEnd() == value.getEnd())
        return value.withEnd(modulation.getStart());
    // The mirrored case, in which the dial stands before its origin and modulation pushes it
    // towards that origin.
    if (modulation.getStart() == value.getStart() && modulation.getEnd() < value.getEnd())
        return value.withStart(modulation.getEnd());
    // Otherwise the modulation leads away from the value and the two only touch at the dial's
    // angle, so nothing is hidden.
    return value;
}

/// One paint of one dial.
struct DialPainter {
    // The painter owns none of what it refers to, the appearance included, so it must not outlive
    // the call that made it.
    juce::Graphics& g;
    const juce::Slider& slider;
    const Dial::Appearance& dial;
    const DialStyle& style;
    const juce::Path& shape;
    juce::Point<float> centre;
    float radius;
    float position; ///< 0 to 1
    float startAngle, endAngle;

    // This and the next two members are left out of the initialiser in drawRotarySlider and
    // computed here. Members are initialised in the order of their declaration, so these must stay
    // below the position, angles, radius and references they read.
    float angle = angleAt(position);
    // What remains inside the ring and its gap. On a dial too small for both it is 0 rather than
    // negative, which would turn the shape over when used as a scale.
    float bodyRadius = std::max(0.0f, radius - style.ringSpace - style.ringWidth);
    float hover = slider.isEnabled() && slider.isMouseOver() ? style.hoverBrightness : 0.0f;

    float angleAt(float share) const { return std::lerp(startAngle, endAngle, share); }

    // A positive amount brightens and a negative one darkens, so a style can choose either for
    // hovering. The colour is also looked up in the slider's parents.
    juce::Colour lit(int colourId, float amount) const {
        const auto colour = slider.findColour(colourId, true);
        if (std::abs(amount) < 0.01f)
            return colour;
        return amount > 0.0f ? colour.brighter(amount) : colour.darker(-amount);
    }
    juce::Colour bodyColour(int colourId) const { return lit(colourId, 0.5f * hover); }
    // Only the rings turn grey on a disabled dial; the body's colours merely lose the hover
    // effect.
    juce::Colour ringColour(int colourId) const {
        return greyedUnless(slider.isEnabled(), lit(colourId, hover));
    }

    juce::AffineTransform placed(float scale) const {
        // The order matters: scaling and turning both work about the origin, so the move to the
        // centre has to come last. The shape is therefore expected around the origin, in units of
        // the radius.
        return juce::AffineTransform::scale(scale).rotated(angle).translated(centre);
    }

    /// From the lit side of a disc to its far side. The light turns a little with the dial.
    juce::ColourGradient shading(juce::Colour near, juce::Colour far, float discRadius) const {
        // The style gives the light's angles in degrees. With limits of -40 and -20, a dial at
        // half its travel is lit from -30 degrees.
        const float light =
            juce::degreesToRadians(std::lerp(style.lightAngleMin, style.lightAngleMax, position));
        // A negative radius gives the point straight across the centre, so the gradient runs along
        // a full diameter.
        return {near, centre.getPointOnCircumference(discRadius, light), far,
                centre.getPointOnCircumference(-discRadius, light), false};
    }

    void strokeRing(Angles span, float width, float inset, juce::Colour colour) const {
        if (colour.isTransparent())
            return;
        g.setColour(colour);
        // A stroke lies half on each side of its path, so the path is drawn half a width further
        // in. The ring's outer edge then falls at the radius less the inset.
        g.strokePath(makeArc(centre, radius - 0.5f * width - inset, span.getStart(), span.getEnd()),
                     roundStroke(width));
    }

    void drawOutline() const {
        if (style.outline <= 0.0f)
            return;
        // This makes the path's radius bodyRadius plus half the outline, so the outline begins
        // where the body ends and grows outwards.
        const float inset = style.ringWidth + style.ringSpace - 0.5f * style.outline;
        g.setColour(bodyColour(Colour::dialOutline));
        // The transform is applied before stroking, so the width stays in pixels however large the
        // dial is.
        g.strokePath(shape, juce::PathStrokeType(style.outline),
                     placed(std::max(0.0f, radius - inset)));
    }

    void drawRings() const {
        const bool isModulated = std::abs(dial.modulation) >= smallestModulation;
        // The depth is halved for a slider that reaches below zero. From position 0.5, a depth of
        // 0.4 leads to 0.7 there and to 0.9 on other sliders. The clamp below stops the ring at
        // the ends of the travel.
        const float reach = slider.getMinimum() < 0.0 ? 0.5f * dial.modulation : dial.modulation;
        const auto modulation =
            Angles::between(angle, angleAt(std::clamp(position + reach, 0.0f, 1.0f)));

        if (style.ringWidth > 0.0f) {
            auto value = Angles::between(originAngle(), angle);
            // The covered part is cut away instead of being painted over, so the value colour
            // cannot show through or beside the modulation ring.
            if (isModulated)
                value = uncoveredPart(value, modulation);
            if (value.getLength() > shortestArc)
                strokeRing(value, style.ringWidth, 0.0f, ringColour(Colour::dialValue));
        }

        if (style.modRingWidth <= 0.0f)
            return;
        if (isModulated)
            strokeRing(modulation, style.modRingWidth, style.modRingSpace,
                       ringColour(Colour::dialModulated));
        // The hint spans the whole travel in the modulation ring's own track, and comes last so
        // that it pulses over the current depth.
        if (dial.acceptsModulationDrag && slider.isEnabled())
            strokeRing(Angles::between(startAngle, endAngle), style.modRingWidth,
                       style.modRingSpace,
                       ringColour(Colour::dialModulated).withMultipliedAlpha(dropHintAlpha()));
    }

    // The value ring grows from this angle. In a range of -50 to 50 a centre value of 0 gives a
    // share of 0.5, the middle of the travel. An empty range takes the early return, which also
    // avoids dividing by its zero length.
    float originAngle() const {
        const auto range = slider.getRange();
        if (range.isEmpty() || dial.centreValue <= range.getStart())
            return startAngle;
        return angleAt(
            static_cast<float>((dial.centreValue - range.getStart()) / range.getLength()));
    }

    static float dropHintAlpha() {
        const float phase =
            static_cast<float>(juce::uint32(DisplayClock::milliseconds()) % dropHintPeriodMs) /
            dropHintPeriodMs;
        // Half a sine wave per period: the alpha rises from 0.15 to 0.35 at 1500 ms and falls back
        // to 0.15 at 3000 ms, so the next period starts without a jump.
        return 0.15f + 0.2f * std::sin(juce::MathConstants<float>::pi * phase);
    }

    void drawBody() const {
        const auto top = bodyColour(Colour::dialTop), bottom = bodyColour(Colour::dialBottom);
        if (top.isTransparent() && bottom.isTransparent())
            return;
        // Equal colours need no gradient, so a flat fill does.
        if (top == bottom)
            g.setColour(top);
        else
            g.setGradientFill(shading(top, bottom, bodyRadius));
        g.fillPath(shape, placed(bodyRadius));
    }

    void drawBevel() const {
        if (style.topBevel <= 0.0f)
            return;
        const auto highlight = bodyColour(Colour::dialTopHighlight);
        const auto middle = bodyColour(Colour::dialTopMiddle);
        const auto shadow = bodyColour(Colour::dialTopShadow);
        if (highlight.isTransparent() && middle.isTransparent() && shadow.isTransparent())
            return;

        // It overhangs the body a little, so that no fringe of the body shows around it.
        constexpr float overhang = 0.25f;
        // With a body radius of 20 and a bevel of 2, the path has radius 19.25 and the stroke
        // covers 18.25 to 20.25.
        const float bevelRadius = std::max(0.0f, bodyRadius - 0.5f * style.topBevel + overhang);
        auto gradient = shading(highlight, shadow, bevelRadius);
        // Without a middle colour the highlight blends straight into the shadow; a transparent
        // stop would cut a gap into the bevel.
        if (!middle.isTransparent())
            gradient.addColour(0.5, middle);
        g.setGradientFill(std::move(gradient));
        g.strokePath(shape, juce::PathStrokeType(style.topBevel), placed(bevelRadius));
    }

    void drawPointer() const {
        // The distance from the centre to the pointer's outer end. If ring and gaps use up the
        // radius, it is not positive and no pointer is drawn.
        const float tip = radius - style.ringSpace - style.pointerSpace - style.ringWidth;
        const float length = style.pointerLength * tip;
        if (length <= 0.0f || style.pointerWidth <= 0.0f)
            return;
        juce::Path pointer;
        // The pointer is built upright above the origin, where y is negative, and already in
        // pixels. That is why it is placed with a scale of 1.
        pointer.addRectangle(-0.5f * style.pointerWidth, -tip, style.pointerWidth, length);
        g.setColour(bodyColour(Colour::dialLine));
        g.fillPath(pointer, placed(1.0f));
    }

    /// Frames are made at twice their size on screen, and shrink further where they would not fit.
    void drawFrame(std::span<const juce::Image> frames, juce::Rectangle<float> area) const {
        // The 0.01 keeps the last position inside the span: 100 frames at position 1 give 99.99,
        // which truncates to frame 99. The span must not be empty, which drawRotarySlider checks
        // first.
        const float index =
            (static_cast<float>(frames.size()) - 0.01f) * std::clamp(position, 0.0f, 1.0f);
        const auto& frame = frames[static_cast<size_t>(index)];
        auto size = frame.getBounds().toFloat() * 0.5f;
        if (size.getWidth() > area.getWidth() || size.getHeight() > area.getHeight())
            size.setSize(2.0f * radius, 2.0f * radius);
        // Images are drawn with the opacity of the current colour, and the rings may have left a
        // translucent one behind.
        g.setOpacity(1.0f);
        g.drawImage(frame, size.withCentre(centre.translated(0.0f, 0.5f)),
                    juce::RectanglePlacement::centred);
    }
};

} // namespace

std::span<const juce::Image> GUI_LookAndFeel::findFrames(const juce::Slider& slider,
                                                         const juce::String& styleName) {
    if (dialBitmaps.empty())
        return {};
    // A slider's own "bitmap" property takes precedence over the name in its style.
    const juce::String name = slider.getProperties().getWithDefault(
        "bitmap", juce::String(getDialStyle(styleName).bitmapName));
    // The style's name is part of the key, so the same bitmap name can stand for different frames
    // in each style. A missing entry gives an empty span, and the dial is then drawn from shapes.
    const auto found = dialBitmaps.find(styleName + "/" + name);
    return found != dialBitmaps.end() ? found->second : std::span<const juce::Image>();
}

void GUI_LookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                       float position, float startAngle, float endAngle,
                                       juce::Slider& slider) {
    // A plain juce::Slider is drawn too, with a default appearance.
    const auto* dial = dynamic_cast<const Dial*>(&slider);
    const auto appearance = dial != nullptr ? dial->getDialAppearance() : Dial::Appearance();
    const auto& style = getDialStyle(appearance.styleName);
    const auto area = juce::Rectangle(x, y, width, height).toFloat();
    // The dial fills a square at the area's top left: an area of 40 x 60 gives a radius of 20 and
    // leaves the lowest 20 pixels free.
    const float radius = 0.5f * std::min(area.getWidth(), area.getHeight());
    const DialPainter painter{.g = g,
                              .slider = slider,
                              .dial = appearance,
                              .style = style,
                              .shape = getShape(style.shapeBody),
                              .centre = area.getPosition().translated(radius, radius),
                              .radius = radius,
                              .position = position,
                              .startAngle = startAngle,
                              .endAngle = endAngle};

    // Frames replace outline, body, bevel and pointer, but the rings are still drawn, below the
    // frame.
    if (const auto frames = findFrames(slider, appearance.styleName); !frames.empty()) {
        painter.drawRings();
        painter.drawFrame(frames, area);
        return;
    }
    // From back to front: the bevel must cover the body's edge, and the pointer must lie on top of
    // both.
    painter.drawOutline();
    painter.drawRings();
    painter.drawBody();
    painter.drawBevel();
    painter.drawPointer();
}

void GUI_LookAndFeel::drawDialRing(juce::Graphics& g, juce::Rectangle<int> bounds,
                                   juce::Colour colour, float fromAngle, float toAngle,
                                   float width) {
    const float radius = 0.5f * static_cast<float>(std::min(bounds.getWidth(), bounds.getHeight()));
    const auto centre = bounds.getPosition().toFloat().translated(radius, radius);
    g.setColour(colour);
    // The path runs half a width inside the bounds, so the ring's outer edge just touches them.
    g.strokePath(makeArc(centre, radius - 0.5f * width, fromAngle, toAngle),
                 juce::PathStrokeType(width));
}

const juce::Image& GUI_LookAndFeel::getDialShadowImage(const DialStyle& style,
                                                       juce::Rectangle<float> bounds,
                                                       juce::Colour colour) {
    juce::String key("dial-");
    key << style.shapeBody << "-d" << static_cast<int>(bounds.getWidth()) << "-b"
        << style.shadowBlur << "-c" << colour.toString();

    // A new key gets an invalid image here, which the test below fills once. Callers receive a
    // reference to the cached image itself, so it holds only as long as the cache entry does.
    auto& image = shadowCache[key];
    if (!image.isValid()) {
        const auto doubled = bounds * 2.0f;
        // The image is made at double size, so the blur's margin doubles as well. Bounds 40 wide
        // with a blur of 6 give 80 pixels, of which the body takes the middle 56.
        const auto body =
            doubled.withZeroOrigin().reduced(2.0f * static_cast<float>(style.shadowBlur));
        const auto& shape = getShape(style.shapeBody);
        image = makeBlurredImage(
            juce::Image::ARGB, doubled.getSmallestIntegerContainer().withZeroOrigin(),
            body.isEmpty() ? juce::Path() : shape, shape.getTransformToScaleToFit(body, true),
            colour, style.shadowBlur);
    }
    return image;
}

} // namespace Kivo
