/*
 * Paints the pieces of a metal panel from gradients, ellipses, rectangles and paths, with no image
 * files. The paint functions draw into the caller's Graphics and leave their last colour or fill
 * set in it, while drawFan and drawLight each return a new image. Every piece is layered from back
 * to front, shadow first and details last, so the order of the fills matters. Nothing is shared
 * between calls, and the same arguments give the same picture.
 */
#include "ui/pages/backside/BacksideArtwork.h"

#include <cmath>

namespace Kivo::Backside {
namespace {

constexpr float pi = juce::MathConstants<float>::pi;
constexpr int brushStrokes = 900;
constexpr uint32_t brushSeed = 0x5eed; ///< the same grain on every showing
constexpr float ventSlotWidth = 9.0f, ventSlotGap = 9.0f, ventRowGap = 12.0f;
constexpr int ventRows = 3;
constexpr int fanBlades = 7;

} // namespace

void paintPanel(juce::Graphics& g, juce::Rectangle<float> page) {
    g.setGradientFill(juce::ColourGradient(panelTop, page.getTopLeft(), panelBottom,
                                           page.getBottomLeft(), false));
    g.fillRect(page);

    // Brushed grain: faint horizontal strokes of random length.
    juce::Random random(brushSeed);
    for (int i = 0; i < brushStrokes; ++i) {
        // The random draws run in a fixed order: y, x, length, shade, strength. Adding or moving
        // one changes the whole grain even though the seed stays the same.
        const float y = page.getY() + random.nextFloat() * page.getHeight();
        const float x = page.getX() + random.nextFloat() * page.getWidth();
        const float length = 80.0f + random.nextFloat() * 400.0f;
        const bool light = random.nextBool();
        g.setColour((light ? juce::Colours::white : juce::Colours::black)
                        .withAlpha(0.012f + random.nextFloat() * 0.02f));
        // A stroke is 80 to 480 long and may start close to the right edge, so it can run past the
        // page; only the clip of the Graphics cuts it off.
        g.fillRect(x, y, length, 1.0f);
    }

    // A bevel: light above, dark below, and a darker rim.
    g.setColour(juce::Colours::white.withAlpha(0.08f));
    g.fillRect(page.getX(), page.getY(), page.getWidth(), 2.0f);
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    g.fillRect(page.getX(), page.getBottom() - 3.0f, page.getWidth(), 3.0f);
    // Drawn last so that the rim also darkens the outermost pixel of both bevel strips.
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.drawRect(page, 1.0f);
}

void paintScrew(juce::Graphics& g, juce::Point<float> centre, float radius, float angle) {
    const auto head = juce::Rectangle<float>(radius * 2, radius * 2).withCentre(centre);
    g.setColour(juce::Colours::black.withAlpha(0.45f));
    // The shadow is a little larger than the head and lies lower: at radius 11 it grows by about
    // 0.9 and drops by about 2. It has to come before the head, which covers most of it.
    g.fillEllipse(head.translated(0.0f, radius * 0.18f).expanded(radius * 0.08f));
    juce::ColourGradient metal(juce::Colour(0xFFD5DBE2), head.getTopLeft(),
                               juce::Colour(0xFF5B636D), head.getBottomRight(), false);
    g.setGradientFill(metal);
    g.fillEllipse(head);
    g.setColour(juce::Colours::black.withAlpha(0.4f));
    // Taking half the line's width off the outline keeps the one-pixel stroke inside the head.
    g.drawEllipse(head.reduced(0.5f), 1.0f);

    juce::Path slot;
    const float arm = radius * 0.62f, half = radius * 0.13f;
    slot.addRoundedRectangle(-arm, -half, arm * 2, half * 2, half);
    slot.addRoundedRectangle(-half, -arm, half * 2, arm * 2, half);
    // The two bars overlap in the middle; under the even-odd rule that square would be left
    // unfilled.
    slot.setUsingNonZeroWinding(true);
    g.setColour(juce::Colour(0xFF2A2F36));
    // The cross is built around the origin, so it has to be rotated first and moved second; the
    // other way round it would swing about the origin of the page.
    g.fillPath(slot, juce::AffineTransform::rotation(angle).translated(centre));
}

void paintVents(juce::Graphics& g, juce::Rectangle<float> area) {
    // The rows share what the gaps between them leave: a height of 250 gives (250 - 24) / 3, about
    // 75.3 each.
    const float rowHeight = (area.getHeight() - ventRowGap * (ventRows - 1)) / ventRows;
    // A row of n slots has n - 1 gaps, so one gap is added to the width before dividing. A width
    // of 444 gives 453 / 18, cut to 25 slots; they use 25 * 18 - 9 = 441, and the remaining 3 are
    // split between both sides. An area narrower than one slot gets none.
    const int slots = int((area.getWidth() + ventSlotGap) / (ventSlotWidth + ventSlotGap));
    const float used = float(slots) * (ventSlotWidth + ventSlotGap) - ventSlotGap;
    const float left = area.getX() + (area.getWidth() - used) / 2;
    for (int row = 0; row < ventRows; ++row) {
        const float top = area.getY() + float(row) * (rowHeight + ventRowGap);
        for (int i = 0; i < slots; ++i) {
            const juce::Rectangle<float> slot(left + float(i) * (ventSlotWidth + ventSlotGap), top,
                                              ventSlotWidth, rowHeight);
            // The shadow of the hole's far edge, then the dark inside and a lit lower lip.
            g.setColour(juce::Colours::black.withAlpha(0.25f));
            // Growing by 1.5 and moving up by 1 leaves 2.5 of shadow showing above the slot but
            // only 0.5 below it.
            g.fillRoundedRectangle(slot.expanded(1.5f).translated(0.0f, -1.0f), ventSlotWidth / 2);
            // Gradient points are in page coordinates and not relative to the shape, so each slot
            // needs a gradient of its own.
            juce::ColourGradient inside(juce::Colour(0xFF05070A), slot.getTopLeft(),
                                        juce::Colour(0xFF12161B), slot.getBottomLeft(), false);
            g.setGradientFill(inside);
            g.fillRoundedRectangle(slot, ventSlotWidth / 2);
            g.setColour(juce::Colours::white.withAlpha(0.07f));
            g.drawRoundedRectangle(slot.translated(0.0f, 1.0f), ventSlotWidth / 2, 1.0f);
        }
    }
}

namespace {

void paintNut(juce::Graphics& g, juce::Point<float> centre, float radius) {
    juce::Path nut;
    // JUCE measures angles clockwise from twelve o'clock, so a start at 30 degrees puts corners at
    // 90 and 270 and leaves flat edges at the top and bottom.
    nut.addPolygon(centre, 6, radius, pi / 6);
    g.setColour(juce::Colours::black.withAlpha(0.45f));
    g.fillPath(nut, juce::AffineTransform::translation(0.0f, radius * 0.12f));
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xFFC9D0D8), centre.translated(0, -radius),
                                           juce::Colour(0xFF69717B), centre.translated(0, radius),
                                           false));
    g.fillPath(nut);
}

void paintHole(juce::Graphics& g, juce::Point<float> centre, float radius) {
    const auto hole = juce::Rectangle<float>(radius * 2, radius * 2).withCentre(centre);
    g.setColour(juce::Colour(0xFF050608));
    g.fillEllipse(hole);
    g.setColour(juce::Colours::white.withAlpha(0.12f));
    g.drawEllipse(hole.reduced(0.5f), 1.0f);
}

} // namespace

void paintJack(juce::Graphics& g, juce::Point<float> centre, float radius) {
    paintNut(g, centre, radius);
    // 1.3 is a diameter, so the ring reaches 0.65 of the radius. That is inside the nut's flats at
    // about 0.87 and outside the hole at 0.42, so a band of each stays visible.
    const auto ring = juce::Rectangle<float>(radius * 1.3f, radius * 1.3f).withCentre(centre);
    g.setColour(juce::Colour(0xFF8E969F));
    g.fillEllipse(ring);
    paintHole(g, centre, radius * 0.42f);
}

void paintDinSocket(juce::Graphics& g, juce::Point<float> centre, float radius) {
    const auto body = juce::Rectangle<float>(radius * 2, radius * 2).withCentre(centre);
    g.setColour(juce::Colours::black.withAlpha(0.45f));
    g.fillEllipse(body.translated(0.0f, radius * 0.1f));
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xFFB8C0C9), body.getTopLeft(),
                                           juce::Colour(0xFF59616B), body.getBottomRight(), false));
    g.fillEllipse(body);
    g.setColour(juce::Colour(0xFF0B0D10));
    g.fillEllipse(body.reduced(radius * 0.18f));
    // Five pins on a half circle, and the key notch.
    for (int pin = 0; pin < 5; ++pin) {
        // The angle runs from 180 to 360 degrees in steps of 45. The quarter turn added below
        // allows for JUCE's zero at twelve o'clock, so the pins go from the left over the top to
        // the right.
        const float a = pi + float(pin) * pi / 4;
        const auto at = centre.getPointOnCircumference(radius * 0.5f, a + pi / 2);
        g.setColour(juce::Colour(0xFFC4A55A));
        g.fillEllipse(juce::Rectangle<float>(radius * 0.16f, radius * 0.16f).withCentre(at));
    }
    g.setColour(juce::Colour(0xFF59616B));
    // The notch spans 0.60 to 0.84 of the radius. It clears the top pin, which ends at 0.58, and
    // passes the edge of the dark face at 0.82, so it joins the rim.
    g.fillRect(juce::Rectangle<float>(radius * 0.22f, radius * 0.24f)
                   .withCentre(centre.translated(0.0f, -radius * 0.72f)));
}

void paintPowerSocket(juce::Graphics& g, juce::Point<float> centre, float radius) {
    paintNut(g, centre, radius);
    paintHole(g, centre, radius * 0.55f);
    g.setColour(juce::Colour(0xFFC4A55A));
    // The centre pin has to follow the hole, which would otherwise cover it.
    g.fillEllipse(juce::Rectangle<float>(radius * 0.22f, radius * 0.22f).withCentre(centre));
}

void paintBadge(juce::Graphics& g, juce::Rectangle<float> area, const juce::String& caption,
                const juce::String& name, const juce::Font& captionFont,
                const juce::Font& nameFont) {
    // Corners and insets follow the height, so a badge keeps its look at any size: a height of 50
    // gives corners of 8 and a frame 4 inside the edge.
    const float corner = area.getHeight() * 0.16f;
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    g.fillRoundedRectangle(area.translated(0.0f, 2.0f), corner);
    g.setColour(labelPaper);
    g.fillRoundedRectangle(area, corner);
    const auto inner = area.reduced(area.getHeight() * 0.08f);
    g.setColour(labelInk);
    g.drawRoundedRectangle(inner, corner * 0.6f, 1.5f);
    auto rows = inner.reduced(inner.getHeight() * 0.08f);
    // The rows are split in proportion to the fonts: heights of 10 and 17 give the caption 10 /
    // 27, about 37 percent.
    const float captionShare =
        captionFont.getHeight() / (captionFont.getHeight() + nameFont.getHeight());
    g.setFont(captionFont);
    // removeFromTop cuts the caption's strip off rows, and the name is then centred in what is
    // left, so the caption has to come first.
    g.drawText(caption, rows.removeFromTop(rows.getHeight() * captionShare),
               juce::Justification::centredBottom, false);
    g.setFont(nameFont);
    g.drawText(name, rows, juce::Justification::centred, false);
}

juce::Image drawFan(int size, int frame) {
    // Cleared to transparent, so the corners outside the round well show what lies behind the
    // image.
    juce::Image image(juce::Image::ARGB, size, size, true);
    juce::Graphics g(image);
    const float s = float(size);
    const juce::Point<float> centre(s / 2, s / 2);
    const auto well = juce::Rectangle<float>(s, s).reduced(s * 0.02f);

    g.setColour(juce::Colour(0xFF07090C));
    g.fillEllipse(well);
    // The blades, turned half a blade's pitch in the second frame.
    const float turn = float(frame) * pi / float(fanBlades);
    for (int blade = 0; blade < fanBlades; ++blade) {
        juce::Path path;
        // A blade is drawn around the origin in shares of the size, then rotated and moved to the
        // centre in that order.
        path.startNewSubPath(0.0f, -s * 0.08f);
        path.quadraticTo(s * 0.24f, -s * 0.30f, s * 0.40f, -s * 0.10f);
        path.quadraticTo(s * 0.22f, -s * 0.04f, 0.0f, s * 0.08f);
        path.closeSubPath();
        const float angle = turn + float(blade) * 2 * pi / float(fanBlades);
        g.setColour(juce::Colour(0xFF3B424B));
        g.fillPath(path, juce::AffineTransform::rotation(angle).translated(centre));
    }
    g.setColour(juce::Colour(0xFF4A525C));
    // The hub's radius of 0.1 covers the blade roots, which begin 0.08 from the centre.
    g.fillEllipse(juce::Rectangle<float>(s * 0.2f, s * 0.2f).withCentre(centre));

    // The grille: rings and four struts.
    g.setColour(juce::Colour(0xFF9AA3AE));
    // These are radii as shares of the size; the outermost ring stays just inside the well, whose
    // radius is 0.48.
    for (const float r : {0.47f, 0.36f, 0.25f, 0.14f})
        g.drawEllipse(juce::Rectangle<float>(s * r * 2, s * r * 2).withCentre(centre), s * 0.012f);
    for (int strut = 0; strut < 4; ++strut) {
        const float a = pi / 4 + float(strut) * pi / 2;
        g.drawLine(juce::Line<float>(centre, centre.getPointOnCircumference(s * 0.47f, a)),
                   s * 0.014f);
    }
    return image;
}

juce::Image drawLight(int size, int frame) {
    juce::Image image(juce::Image::ARGB, size, size, true);
    juce::Graphics g(image);
    const float s = float(size);
    const juce::Point<float> centre(s / 2, s / 2);
    const bool lit = frame == 1;
    if (lit) {
        // Both ends are the same green and only the alpha falls to 0, so the glow fades out
        // without changing its hue. It is painted before the lens, which lies on top of it.
        juce::ColourGradient glow(juce::Colour(0x8055FF8A), centre, juce::Colour(0x0055FF8A),
                                  centre.translated(s / 2, 0), true);
        g.setGradientFill(glow);
        g.fillEllipse(juce::Rectangle<float>(s, s));
    }
    const auto lens = juce::Rectangle<float>(s * 0.42f, s * 0.42f).withCentre(centre);
    g.setColour(juce::Colour(0xFF2C323A));
    g.fillEllipse(lens.expanded(s * 0.05f));
    // The bright point sits slightly up and left of the middle. The gradient's radius reaches to
    // the corner of the lens's bounding box, outside the circle, so the rim does not quite get the
    // outer colour.
    g.setGradientFill(juce::ColourGradient(
        lit ? juce::Colour(0xFFC8FFD6) : juce::Colour(0xFF2F4A37),
        lens.getCentre().translated(-s * 0.05f, -s * 0.05f),
        lit ? juce::Colour(0xFF22C55E) : juce::Colour(0xFF15261A), lens.getBottomRight(), true));
    g.fillEllipse(lens);
    return image;
}

} // namespace Kivo::Backside
