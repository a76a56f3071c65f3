// The small pictures: knob and screw frames, LED layers, name plates, disk lamps and word mark.

#include "content/retro/Art.h"

#include "ui/graphics/Fonts.h"
#include "ui/graphics/LookAndFeel.h"

#include <cmath>

namespace retroart {
namespace {

// An odd number, so that one frame falls exactly in the middle. The 64 steps between the frames
// are 270 / 64, about 4.2 degrees each.
constexpr int numFrames = 65;
constexpr float sweepDegrees = 270.0f; ///< of a knob from frame 0 to 64, upright in frame 32
constexpr juce::uint32 ink = 0xff1e1e37;

// The last argument clears the image, so whatever is not painted stays transparent.
juce::Image blank(int width, int height) {
    return juce::Image(juce::Image::ARGB, width, height, true);
}

// Two digits with a leading zero: index 7 in "dial" gives "dial/white_07.png".
juce::String frameName(const juce::String& folder, int index) {
    return folder + "/white_" + juce::String(index).paddedLeft('0', 2) + ".png";
}

/// Clockwise from twelve o'clock, in radians.
float frameAngle(int index) {
    // Dividing by numFrames - 1 puts the last frame on the end of the sweep: index 0 gives -135
    // degrees, 32 gives 0 and 64 gives +135.
    return juce::degreesToRadians(-sweepDegrees / 2.0f +
                                  sweepDegrees * float(index) / float(numFrames - 1));
}

// JUCE also measures this angle clockwise from the top, so the result of frameAngle goes in
// unchanged.
juce::Point<float> polar(juce::Point<float> centre, float radius, float angle) {
    return centre.getPointOnCircumference(radius, angle);
}

void fillCircle(juce::Graphics& g, juce::Point<float> centre, float radius) {
    g.fillEllipse(juce::Rectangle<float>(2 * radius, 2 * radius).withCentre(centre));
}

// The gradient's second point lies on the circle's edge, so the outer colour is reached just where
// the fill stops. With a transparent outer colour the glow ends without a visible rim.
void radialGlow(juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour inner,
                juce::Colour outer) {
    juce::ColourGradient glow(inner, centre, outer, centre.translated(radius, 0), true);
    g.setGradientFill(glow);
    fillCircle(g, centre, radius);
}

// Paints from back to front: shadow, skirt, ridges, cap, pointer. Only the ridges and the pointer
// use the angle; the gradients stay fixed to the image. At size 122 the skirt's radius is about 50
// and the cap's about 40.
void drawKnob(juce::Graphics& g, float size, float angle) {
    const juce::Point<float> centre(size / 2, size / 2);
    const float skirt = size * 0.41f, cap = size * 0.325f;

    // Its shadow falls down and a little to the right.
    radialGlow(g, centre.translated(1.5f, 4.0f), size * 0.49f,
               juce::Colours::black.withAlpha(0.42f), juce::Colours::black.withAlpha(0.0f));

    juce::ColourGradient body(juce::Colour(0xff3a3f46), centre.x, centre.y - skirt,
                              juce::Colour(0xff121418), centre.x, centre.y + skirt, false);
    g.setGradientFill(body);
    fillCircle(g, centre, skirt);

    // The grip turns with the knob; the light does not.
    constexpr int ridges = 40;
    for (int ridge = 0; ridge < ridges; ++ridge) {
        const float at = angle + juce::MathConstants<float>::twoPi * float(ridge) / ridges;
        // Brightness follows where a ridge points, not which ridge it is. One at the top gets
        // light 1 and alpha 0.70, one at the bottom gets light 0 and alpha 0.25.
        const float light = 0.5f + 0.5f * std::cos(at);
        g.setColour(juce::Colour(0xff5a616b).withAlpha(0.25f + 0.45f * light));
        g.drawLine(juce::Line<float>(polar(centre, cap + size * 0.025f, at),
                                     polar(centre, skirt - size * 0.012f, at)),
                   size * 0.018f);
    }
    g.setColour(juce::Colours::black.withAlpha(0.8f));
    g.drawEllipse(juce::Rectangle<float>(2 * skirt, 2 * skirt).withCentre(centre), size * 0.012f);

    juce::ColourGradient top(juce::Colour(0xff59606a), centre.x, centre.y - cap,
                             juce::Colour(0xff23272c), centre.x, centre.y + cap, false);
    top.addColour(0.45, juce::Colour(0xff3b4047));
    g.setGradientFill(top);
    fillCircle(g, centre, cap);
    // Fine rings of a turned cap, and its edge catching the light above.
    for (float ring = cap * 0.2f; ring < cap; ring += size * 0.02f) {
        g.setColour(juce::Colours::white.withAlpha(0.025f));
        g.drawEllipse(juce::Rectangle<float>(2 * ring, 2 * ring).withCentre(centre), 0.8f);
    }
    // Light at the top and dark at the bottom, over the cap's own gradient, which makes the rim
    // look raised.
    juce::ColourGradient edge(juce::Colours::white.withAlpha(0.35f), centre.x, centre.y - cap,
                              juce::Colours::black.withAlpha(0.4f), centre.x, centre.y + cap,
                              false);
    g.setGradientFill(edge);
    g.drawEllipse(juce::Rectangle<float>(2 * cap, 2 * cap).withCentre(centre).reduced(0.6f),
                  size * 0.014f);

    // The pointer comes last, so it lies over both the cap and the ridges. It starts a little away
    // from the centre and stops just short of the skirt's edge.
    g.setColour(juce::Colour(0xfff4f6f8));
    g.drawLine(juce::Line<float>(polar(centre, cap * 0.28f, angle),
                                 polar(centre, skirt - size * 0.02f, angle)),
               size * 0.045f);
}

// Takes the same arguments as drawKnob, so that writeFrames can call either of them.
void drawScrew(juce::Graphics& g, float size, float angle) {
    const juce::Point<float> centre(size / 2, size / 2);
    const float head = size * 0.42f;
    radialGlow(g, centre.translated(0.5f, 1.5f), size * 0.5f, juce::Colours::black.withAlpha(0.45f),
               juce::Colours::black.withAlpha(0.0f));
    // The gradient runs from top left to bottom right and does not use the angle, so the light on
    // the head is the same in all the frames.
    juce::ColourGradient metal(juce::Colour(0xffe2e5e9), centre.x - head, centre.y - head,
                               juce::Colour(0xff7d838b), centre.x + head, centre.y + head, false);
    metal.addColour(0.5, juce::Colour(0xffb4b9bf));
    g.setGradientFill(metal);
    fillCircle(g, centre, head);
    g.setColour(juce::Colour(0xff464b52));
    g.drawEllipse(juce::Rectangle<float>(2 * head, 2 * head).withCentre(centre), size * 0.03f);

    // The slot is built around the origin, because the rotation turns about that point. Only then
    // does the translation move it to the centre of the image.
    juce::Path slot;
    slot.addRoundedRectangle(-head * 0.85f, -size * 0.06f, head * 1.7f, size * 0.12f, size * 0.04f);
    const auto turn = juce::AffineTransform::rotation(angle).translated(centre);
    g.setColour(juce::Colour(0xff2b2f35));
    g.fillPath(slot, turn);
    // The offset is applied before the turn, so it is measured across the slot and the bright line
    // keeps to the same long side as the screw rotates.
    g.setColour(juce::Colours::white.withAlpha(0.45f));
    g.strokePath(slot, juce::PathStrokeType(size * 0.015f),
                 juce::AffineTransform::translation(0, size * 0.02f).followedBy(turn));
}

// Calls draw with the graphics, the size and the frame's angle. Each frame starts from a new
// transparent image, so nothing of the frame before shows through.
template <typename Draw>
void writeFrames(const juce::String& folder, int size, Draw&& draw, const Writer& write) {
    for (int index = 0; index < numFrames; ++index) {
        auto image = blank(size, size);
        juce::Graphics g(image);
        draw(g, float(size), frameAngle(index));
        write(frameName(folder, index), image);
    }
}

} // namespace

juce::Font font(int weight, float height) {
    // Built on the first call and then kept, so later calls share it. That first call has to come
    // after JUCE's GUI is initialised.
    static Kivo::LookAndFeel look;
    return look.getFont(weight, height);
}

void drawKnobs(const Writer& write) {
    writeFrames("dial", 122, drawKnob, write);
}

void drawScrews(const Writer& write) {
    writeFrames("contrast_screw", 40, drawScrew, write);
}

// The four layers share one size and one centre, so they line up when laid over each other. They
// are drawn in black, greys and white only.
void drawLedLayers(const Writer& write) {
    constexpr int size = 54;
    const juce::Point<float> centre(size / 2.0f, size / 2.0f);
    constexpr float lamp = 11.5f;

    auto hole = blank(size, size);
    {
        juce::Graphics g(hole);
        g.setColour(juce::Colours::black);
        // The hole's radius is 14.5 against the lamp's 11.5, which leaves a dark ring of 3 pixels
        // around the body.
        fillCircle(g, centre, lamp + 3.0f);
    }
    write("led_hole.png", hole);

    auto body = blank(size, size);
    {
        juce::Graphics g(body);
        // The bright point sits up and to the left of the centre. The gradient reaches about 21
        // pixels from there, while the lamp's farthest edge is 16.5 away, so the darkest grey is
        // approached but not reached.
        juce::ColourGradient dome(juce::Colour::greyLevel(0.86f), centre.x - 3, centre.y - 4,
                                  juce::Colour::greyLevel(0.5f), centre.x + lamp, centre.y + lamp,
                                  true);
        g.setGradientFill(dome);
        fillCircle(g, centre, lamp);
    }
    write("led_body.png", body);

    auto highlight = blank(size, size);
    {
        juce::Graphics g(highlight);
        const juce::Point<float> spot(centre.x - 4.0f, centre.y - 5.0f);
        // The shine fades out over 6 pixels. The ellipse is 6.5 wide to each side, so it ends
        // softly there, but only 4.5 high, so its top and bottom are cut while still faintly
        // visible.
        juce::ColourGradient shine(juce::Colours::white, spot, juce::Colours::white.withAlpha(0.0f),
                                   spot.translated(6.0f, 0), true);
        g.setGradientFill(shine);
        g.fillEllipse(juce::Rectangle<float>(13.0f, 9.0f).withCentre(spot));
    }
    write("led_highlight.png", highlight);

    auto glow = blank(size, size);
    {
        juce::Graphics g(glow);
        juce::ColourGradient halo(juce::Colours::white, centre,
                                  juce::Colours::white.withAlpha(0.0f),
                                  centre.translated(size / 2.0f - 1.0f, 0), true);
        // This stop bends the fade: at 0.4 of the radius, 10.4 pixels out, alpha is 0.55 where a
        // straight fade would have 0.6.
        halo.addColour(0.4, juce::Colours::white.withAlpha(0.55f));
        g.setGradientFill(halo);
        fillCircle(g, centre, size / 2.0f - 1.0f);
    }
    write("led_glow.png", glow);
}

// Each name is also the id of a lamp in the layout, below "reverb/cover". Renaming one here or in
// the layout document breaks the lookup.
void drawReverbPlates(const Places& places, const Writer& write) {
    const auto plate = places.at("reverb/reverbNames");
    const juce::StringArray sets[] = {{"room", "hall", "arena"},
                                      {"nuclear", "solar", "nova", "space", "singularity"}};
    const auto size = (plate.getSmallestIntegerContainer().getWidth()) * pixelScale;
    const auto height = plate.getHeight() * pixelScale;
    // Follows the order of the sets: the one beginning with "room" becomes reverb_names_1.png, the
    // one beginning with "nuclear" reverb_names_2.png.
    int number = 1;
    for (const auto& set : sets) {
        auto image = blank(int(size), int(height));
        juce::Graphics g(image);
        g.setColour(juce::Colours::white);
        const auto text = font(Kivo::FontWeight::bold, 11.5f * pixelScale);
        for (const auto& name : set) {
            const auto led = places.at("reverb/cover/" + name);
            // Both positions are measured on the whole panel, so the difference is the lamp's
            // height within the plate. With a scale of 2, a plate at 100 and a lamp centred at 130
            // give 60.
            const float centreY = (led.getCentreY() - plate.getY()) * pixelScale;
            juce::GlyphArrangement glyphs;
            // The text is set at the origin, measured and then moved, so that its box rather than
            // its baseline is centred on the lamp, with its left edge 4 panel pixels in. The -1
            // stands for all the glyphs.
            glyphs.addLineOfText(text.withExtraKerningFactor(0.08f), name.toUpperCase(), 0, 0);
            const auto box = glyphs.getBoundingBox(0, -1, true);
            glyphs.moveRangeOfGlyphs(0, -1, 4.0f * pixelScale - box.getX(),
                                     centreY - box.getCentreY());
            glyphs.draw(g);
        }
        write("reverb_names_" + juce::String(number++) + ".png", image);
    }
}

// The four pictures share one drive and differ only in the lamp's colour and the sign above it.
// Mark::none gets a grey lamp and no sign.
void drawDiskLamps(const Writer& write) {
    constexpr int size = 320;
    enum class Mark { reading, writing, erasing, none };
    const std::pair<const char*, Mark> lamps[] = {{"retro_hdd_load.png", Mark::reading},
                                                  {"retro_hdd_save.png", Mark::writing},
                                                  {"retro_hdd_delete.png", Mark::erasing},
                                                  {"retro_hdd.png", Mark::none}};
    for (const auto& [file, mark] : lamps) {
        auto image = blank(size, size);
        juce::Graphics g(image);
        // The drive fills most of the lamp's square.
        g.addTransform(juce::AffineTransform::scale(1.4f, 1.4f, size / 2.0f, size / 2.0f));
        // The rectangle's middle is (160, 160), the point the scaling is about, so the drive stays
        // centred and grows from 180 by 136 to about 252 by 190. The coordinates below are all in
        // units before scaling.
        const juce::Rectangle<float> drive(70, 92, 180, 136);
        g.setColour(juce::Colour(ink).withAlpha(0.92f));
        g.fillRoundedRectangle(drive, 18);
        g.setColour(juce::Colour(0xffe9edf1));
        g.drawRoundedRectangle(drive.reduced(7), 12, 4);
        // A platter and its arm.
        const juce::Point<float> hub(135, 160);
        g.drawEllipse(juce::Rectangle<float>(92, 92).withCentre(hub), 5);
        fillCircle(g, hub, 9);
        g.drawLine(hub.x + 38, hub.y + 42, hub.x + 12, hub.y + 8, 7);

        const juce::Colour lampColour = mark == Mark::writing   ? juce::Colour(0xffff9a1f)
                                        : mark == Mark::erasing ? juce::Colour(0xffff4040)
                                        : mark == Mark::reading ? juce::Colour(0xff2fd3ff)
                                                                : juce::Colour(0xff6b7079);
        const juce::Point<float> lampAt(222, 200);
        radialGlow(g, lampAt, 26, lampColour.withAlpha(0.9f), lampColour.withAlpha(0.0f));
        // A lighter core over the glow, so that the lamp still stands out from its own halo.
        g.setColour(lampColour.brighter(0.4f));
        fillCircle(g, lampAt, 8);

        juce::Path sign;
        const float x = 222, y = 132;
        // An arrow points from the first end of its line to the second: up for reading, down for
        // writing. Erasing gets a cross made of two bars.
        if (mark == Mark::reading) {
            sign.addArrow({x, y + 24, x, y - 26}, 9, 26, 20);
        } else if (mark == Mark::writing) {
            sign.addArrow({x, y - 26, x, y + 24}, 9, 26, 20);
        } else if (mark == Mark::erasing) {
            sign.addLineSegment({x - 18, y - 18, x + 18, y + 18}, 9);
            sign.addLineSegment({x - 18, y + 18, x + 18, y - 18}, 9);
        }
        g.setColour(lampColour);
        // For Mark::none the path is empty, and filling it draws nothing.
        g.fillPath(sign);
        write(file, image);
    }
}

void drawWordMark(const Writer& write) {
    constexpr int width = 160, height = 240;
    auto image = blank(width, height);
    juce::Graphics g(image);
    const juce::Colour mark(ink);
    // Four layers of light, one above the other, in a ring.
    const juce::Point<float> centre(width / 2.0f, 84);
    g.setColour(mark);
    // With its line the ring reaches 68 pixels from the centre, from 16 to 152 down the image.
    // That leaves 16 pixels above it and 16 more before the text's box at 168.
    g.drawEllipse(juce::Rectangle<float>(128, 128).withCentre(centre), 8);
    for (int layer = 0; layer < 4; ++layer) {
        const float y = centre.y - 33 + 22 * float(layer);
        // The bars are symmetric about the middle: half is 26, 38, 38 and 26 for layers 0 to 3, at
        // heights of -33, -11, 11 and 33 from the centre, which keeps them inside the ring.
        const float half = 44 - 6 * std::abs(float(layer) - 1.5f) * 2.0f;
        g.fillRoundedRectangle(centre.x - half, y - 5, 2 * half, 10, 5);
    }
    const auto text = font(Kivo::FontWeight::bold, 34).withExtraKerningFactor(0.12f);
    g.setFont(text);
    g.drawText("LUMAR", juce::Rectangle<float>(0, 168, width, 48), juce::Justification::centred,
               false);
    write("logos.png", image);
}

} // namespace retroart
