// The faceplate: a light brushed panel with a frame and title for every section, a scale at every
// knob, a socket under every LED, the captions of every control and the LCD's bezel, all placed
// from the layout document.

#include "content/retro/Art.h"

#include "ui/graphics/Fonts.h"
#include "ui/pages/retro/widgets/RetroPictures.h"

#include <cmath>

namespace retroart {
namespace {

using Kivo::FontWeight::bold;
using Kivo::FontWeight::semiBold;

// Panel units, not pixels: with pixelScale at 2 the picture comes out 3386 by 1920.
constexpr int width = 1693, height = 960;
const juce::Colour ink(0xff1e1e37);
constexpr float captionSize = 10.5f, captionKerning = 0.14f;
constexpr float plateMargin = 8.0f; ///< between a caption and its plate's edge
constexpr float captionGap = 10.0f; ///< between the captions of neighbouring knobs

struct Caption {
    const char* path;
    const char* text;
};

/// Under each knob.
constexpr Caption knobCaptions[] = {
    {"filtermod/cover/env", "env amount"},
    {"filtermod/cover/cutoff", "cutoff"},
    {"filtermod/cover/res", "resonance"},
    {"filtermod/cover/atk", "attack"},
    {"filtermod/cover/dec", "decay"},
    {"filtermod/cover/sus", "sustain"},
    {"filtermod/cover/rel", "release"},
    {"ampmod/cover/pan", "pan"},
    {"ampmod/cover/spike", "spike"},
    {"ampmod/cover/spread", "spread"},
    {"ampmod/cover/atk", "attack"},
    {"ampmod/cover/dec", "decay"},
    {"ampmod/cover/sus", "sustain"},
    {"ampmod/cover/rel", "release"},
    {"filter/cover/cutoff", "cutoff"},
    {"filter/cover/res", "resonance"},
    {"delay/cover/mix", "mix"},
    {"delay/cover/mod", "mod"},
    {"delay/cover/time", "time"},
    {"delay/cover/f-back", "feedback"},
    {"delay/cover/lo-cut", "low cut"},
    {"delay/cover/hi-cut", "high cut"},
    {"reverb/cover/mix", "mix"},
    {"reverb/cover/mod", "mod"},
    {"reverb/cover/pre-dly", "pre-delay"},
    {"reverb/cover/dec", "decay"},
    {"reverb/cover/lo-cut", "low cut"},
    {"reverb/cover/hi-cut", "high cut"},
    {"output/output", "level"},
};

/// Under each button.
constexpr Caption buttonCaptions[] = {
    {"filtermod/cover/power", "on"}, {"ampmod/cover/power", "on"}, {"filter/cover/power", "on"},
    {"delay/cover/power", "on"},     {"reverb/cover/power", "on"}, {"filter/cover/type", "type"},
    {"filter/cover/slope", "slope"}, {"delay/cover/type", "type"}, {"reverb/cover/type", "type"},
};

/// Beside each type LED, over its click area.
constexpr Caption ledCaptions[] = {
    {"filter/cover/lp", "lp"},
    {"filter/cover/hp", "hp"},
    {"filter/cover/bp", "bp"},
    {"filter/cover/notch", "notch"},
    {"filter/cover/6", "6 db"},
    {"filter/cover/12", "12 db"},
    {"filter/cover/24", "24 db"},
    {"delay/cover/mono", "mono"},
    {"delay/cover/stereo", "stereo"},
    {"delay/cover/cross", "cross"},
    {"delay/cover/pingpong", "ping pong"},
};

// The path does two jobs: it finds the section's area in the layout, and it is compared with the
// part of a knob's path before the first slash to find the plate that the knob's caption must stay
// on.
struct Section {
    const char* path;
    const char* title;
    /// Into the gap beside it, so that its outermost knob's scale and caption keep clear of it.
    float growRight = 0.0f;
};

constexpr Section sections[] = {
    {"filtermod", "filter mod"}, {"ampmod", "amp mod"}, {"filter", "filter"},
    {"delay", "delay", 6.0f},    {"reverb", "reverb"},  {"output", "output"},
};

// Knob paths that start with one of these get a long tick at the middle of their scale. The choice
// goes by section, so attack and release have it as well as pan. The slash ends the section's
// name, so that a longer name with the same beginning would not match.
constexpr const char* bipolarSections[] = {"filtermod/", "ampmod/"};

// Throws on an unknown path, so that a component renamed in the layout document stops the drawing
// instead of leaving a caption at some default spot. The reference points into the map and lasts
// as long as its entry.
const juce::Rectangle<float>& at(const Places& places, const juce::String& path) {
    const auto found = places.find(path);
    if (found == places.end())
        throw std::runtime_error("the layout places no " + path.toStdString());
    return found->second;
}

// Upper-cases the text itself, so code that measures a string beforehand has to measure its
// upper-case form with the same weight, size and kerning. Text too long for its area gets no
// ellipsis.
void drawText(juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
              juce::Justification justification, int weight, float size, float kerning,
              juce::Colour colour = ink) {
    g.setColour(colour);
    g.setFont(font(weight, size).withExtraKerningFactor(kerning));
    g.drawText(text.toUpperCase(), area, justification, false);
}

void drawBrushedPanel(juce::Graphics& g) {
    juce::ColourGradient base(juce::Colour(0xfff1f3f5), 0, 0, juce::Colour(0xffd9dde2), 0,
                              float(height), false);
    base.addColour(0.55, juce::Colour(0xffe6e9ec));
    g.setGradientFill(base);
    g.fillAll();

    // Fine grain along the panel, the same on every run.
    juce::Random grain(0x5eed);
    // Half a unit is one row of pixels at the picture's scale, so 1920 rows get a tint of their
    // own, with an opacity from 0.012 up to 0.042. Each row takes two draws from the generator,
    // first light or dark, then strength; another draw in between would change the whole pattern.
    for (float y = 0; y < float(height); y += 0.5f) {
        const bool light = grain.nextBool();
        g.setColour((light ? juce::Colours::white : juce::Colours::black)
                        .withAlpha(0.012f + 0.03f * grain.nextFloat()));
        g.fillRect(juce::Rectangle<float>(0, y, float(width), 0.5f));
    }
    g.setColour(juce::Colours::white.withAlpha(0.7f));
    g.fillRect(juce::Rectangle<float>(0, 0, float(width), 1.5f));
    g.setColour(juce::Colours::black.withAlpha(0.18f));
    g.fillRect(juce::Rectangle<float>(0, float(height) - 2.0f, float(width), 2.0f));
}

/// Plates that meet in the layout keep a narrow gap on the panel.
juce::Rectangle<float> plateOf(juce::Rectangle<float> area, const Section& section) {
    // A negative trim moves the right edge outwards. Two areas that meet at x = 500 normally leave
    // plates ending at 496 and starting at 504. With a growRight of 6 the left plate ends at 502,
    // which still leaves a gap of 2.
    return area.reduced(4.0f).withTrimmedRight(-section.growRight);
}

void drawSection(juce::Graphics& g, juce::Rectangle<float> area, const Section& section) {
    const auto plate = plateOf(area, section);
    const juce::String title = section.title;
    g.setColour(juce::Colours::white.withAlpha(0.22f));
    g.fillRoundedRectangle(plate, 9.0f);
    g.setColour(ink.withAlpha(0.42f));
    g.drawRoundedRectangle(plate, 9.0f, 1.3f);

    // Has to match the weight, size and kerning passed to drawText below, since the line that
    // fills the rest of the title row starts 12 units after the measured end of the title.
    const auto titleFont = font(bold, 14.0f).withExtraKerningFactor(0.22f);
    const juce::Rectangle<float> titleArea(plate.getX() + 15, plate.getY() + 7, 200, 20);
    drawText(g, title, titleArea, juce::Justification::centredLeft, bold, 14.0f, 0.22f);
    const float end = titleArea.getX() +
                      juce::GlyphArrangement::getStringWidth(titleFont, title.toUpperCase()) + 12;
    g.setColour(ink.withAlpha(0.35f));
    g.fillRect(juce::Rectangle<float>(end, titleArea.getCentreY() - 0.6f,
                                      plate.getRight() - 18 - end, 1.2f));
}

void drawKnobScale(juce::Graphics& g, juce::Rectangle<float> knob, bool bipolar) {
    const auto centre = knob.getCentre();
    // The layout's width is taken as the knob's diameter, and the ticks start 2.5 units outside
    // its edge. Long ticks therefore end 8.5 units from the edge, short ones 6.5.
    const float inner = knob.getWidth() / 2 + 2.5f;
    constexpr int ticks = 11;
    for (int tick = 0; tick < ticks; ++tick) {
        // Angles run clockwise from the top. Eleven ticks make ten steps of 27 degrees: tick 0
        // lies at -135, tick 5 at 0, straight up, and tick 10 at 135, which leaves the lower
        // quarter open. An even number of ticks would have none at the top for the bipolar mark.
        const float angle = juce::degreesToRadians(-135.0f + 270.0f * float(tick) / (ticks - 1));
        const bool major = tick == 0 || tick == ticks - 1 || (bipolar && tick == ticks / 2);
        const float outer = inner + (major ? 6.0f : 4.0f);
        g.setColour(ink.withAlpha(major ? 0.75f : 0.5f));
        g.drawLine(juce::Line<float>(centre.getPointOnCircumference(inner, angle),
                                     centre.getPointOnCircumference(outer, angle)),
                   major ? 1.6f : 1.1f);
    }
}

void drawMeterSlot(juce::Graphics& g, juce::Rectangle<float> meter) {
    // The slot is 17 units wide however wide the meter is. The radius of 9 is more than half of
    // that, so the ends come out fully round.
    const auto slot = meter.withSizeKeepingCentre(17.0f, meter.getHeight() - 6.0f);
    g.setColour(juce::Colours::white.withAlpha(0.75f));
    // Painted first and a little lower, so that only a thin light lip shows below the dark slot.
    g.fillRoundedRectangle(slot.translated(0, 0.8f), 9.0f);
    g.setColour(juce::Colour(0xff24272d));
    g.fillRoundedRectangle(slot, 9.0f);
}

void drawBezel(juce::Graphics& g, juce::Rectangle<float> glass) {
    // The layers go from back to front: a light copy shifted down for the lower lip, the dark
    // frame, then the glass, which leaves 9 units of the frame visible around it.
    const auto bezel = glass.expanded(9.0f);
    g.setColour(juce::Colours::white.withAlpha(0.8f));
    g.fillRoundedRectangle(bezel.translated(0, 1.2f), 16.0f);
    juce::ColourGradient frame(juce::Colour(0xff1b1d22), 0, bezel.getY(), juce::Colour(0xff33373e),
                               0, bezel.getBottom(), false);
    g.setGradientFill(frame);
    g.fillRoundedRectangle(bezel, 16.0f);
    // The glass is the skin's, painted by the panel; this is what shows before it.
    g.setColour(juce::Colour(170, 184, 203));
    g.fillRoundedRectangle(glass, 10.0f);
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    g.drawRoundedRectangle(glass.expanded(0.5f), 10.5f, 1.0f);
}

/// Every knob caption is set alike, centred under its knob; one that would reach within a margin of
/// its plate's edge or of a neighbour's caption on the same row stops the drawing, so that a long
/// word is shortened rather than squeezed.
template <typename Width>
void checkCaptionRoom(const Places& places, const Caption& caption, juce::Rectangle<float> knob,
                      const Width& width) {
    const juce::String path = caption.path;
    const auto sectionName = path.upToFirstOccurrenceOf("/", false, false);
    const Section* section = nullptr;
    // Compares whole names, so "filter/cover/res" finds "filter" and not "filtermod". For
    // "output/output" the part before the slash is "output".
    for (const auto& candidate : sections)
        if (sectionName == candidate.path)
            section = &candidate;
    if (section == nullptr)
        throw std::runtime_error("no section holds the knob " + path.toStdString());
    // Measures against the same plate that drawSection paints, growRight included, and not against
    // the bare area of the layout.
    const auto plate = plateOf(at(places, sectionName), *section);
    const float half = width(caption) / 2.0f;
    const float centre = knob.getCentreX();
    bool fits = centre - half >= plate.getX() + plateMargin &&
                centre + half <= plate.getRight() - plateMargin;
    for (const auto& other : knobCaptions) {
        const auto place = at(places, other.path);
        // The caption is told from its neighbours by address, so callers must pass the element of
        // knobCaptions itself. A copy would meet its own entry at distance 0 and be refused. Knobs
        // count as one row when their lower edges differ by at most 1 unit.
        if (&other == &caption || !juce::String(other.path).startsWith(sectionName + "/") ||
            std::abs(place.getBottom() - knob.getBottom()) > 1.0f)
            continue;
        // Centres must lie at least both half widths plus the gap apart. Captions 60 and 50 units
        // wide need 30 + 25 + 10 = 65; exactly 65 still fits.
        if (std::abs(place.getCentreX() - centre) < half + width(other) / 2.0f + captionGap)
            fits = false;
    }
    if (!fits)
        throw std::runtime_error("the caption \"" + std::string(caption.text) +
                                 "\" does not fit under its knob " + path.toStdString());
}

} // namespace

// Paints from back to front into one image and hands it over as the last step. A missing place or
// a caption without room throws before that, so the writer never gets a half-finished faceplate.
void drawFaceplate(const Places& places, const Writer& write) {
    juce::Image image(juce::Image::RGB, int(width * pixelScale), int(height * pixelScale), true);
    juce::Graphics g(image);
    // From here on all coordinates are panel units, the same as those in places.
    g.addTransform(juce::AffineTransform::scale(pixelScale));

    drawBrushedPanel(g);

    // The brand between the contrast screw and the MIDI LED.
    const auto librarian = at(places, "librarian");
    // Only the sideways position follows the layout; the heights of both brand lines are fixed, so
    // moving the librarian down does not take them along.
    drawText(g, "lumar", {librarian.getX(), 72, librarian.getWidth(), 40},
             juce::Justification::centred, bold, 34.0f, 0.42f);
    drawText(g, "multi-layer sample & synthesis", {librarian.getX(), 110, librarian.getWidth(), 16},
             juce::Justification::centred, semiBold, 10.5f, 0.3f, ink.withAlpha(0.7f));

    // One pane covers the librarian and the info area with 10 units around them. The bezel adds 9
    // more, so its dark frame reaches 19 units beyond the two.
    const auto glass = librarian.getUnion(at(places, "infoArea")).expanded(10.0f);
    drawBezel(g, glass);

    const auto screw = at(places, "lcdContrast");
    g.setColour(juce::Colour(0xff2b2e35));
    g.fillEllipse(screw.expanded(3.0f));
    drawText(g, "contrast", {screw.getRight() + 9, screw.getY() - 2, 120, screw.getHeight() + 4},
             juce::Justification::centredLeft, semiBold, 10.5f, 0.16f);

    const auto midi = at(places, "midiLed");
    retro::drawLedSocket(g, midi.getCentre());
    // The box ends 8 units left of the LED, and the text is set against that end.
    drawText(g, "midi", {midi.getX() - 128, midi.getY(), 120, midi.getHeight()},
             juce::Justification::centredRight, semiBold, 10.5f, 0.16f);

    // Plates come before scales, sockets and captions, because their translucent white would veil
    // whatever was already there.
    for (const auto& section : sections)
        drawSection(g, at(places, section.path), section);

    // Repeats what drawText does to a knob caption, upper case included. If the two differed, the
    // check would pass or refuse widths that are not the drawn ones.
    const auto captionWidth = [](const Caption& caption) {
        return juce::GlyphArrangement::getStringWidth(
            font(semiBold, captionSize).withExtraKerningFactor(captionKerning),
            juce::String(caption.text).toUpperCase());
    };
    for (const auto& caption : knobCaptions) {
        const auto knob = at(places, caption.path);
        bool bipolar = false;
        for (const auto* prefix : bipolarSections)
            bipolar = bipolar || juce::String(caption.path).startsWith(prefix);
        drawKnobScale(g, knob, bipolar);
        checkCaptionRoom(places, caption, knob, captionWidth);
        drawText(g, caption.text, {knob.getCentreX() - 60, knob.getBottom() + 9, 120, 14},
                 juce::Justification::centred, semiBold, captionSize, captionKerning);
    }

    for (const auto& caption : buttonCaptions) {
        const auto button = at(places, caption.path);
        drawText(g, caption.text, {button.getCentreX() - 40, button.getBottom() + 5, 80, 14},
                 juce::Justification::centred, semiBold, 10.5f, 0.14f);
    }

    // Sockets are found by place instead of by a list. Knobs and buttons share the filter and
    // delay prefixes with the LEDs, so the size of exactly 27 by 27 tells them apart; an LED laid
    // out at another size gets no socket.
    for (const auto& [path, place] : places) {
        const auto leaf = path.fromLastOccurrenceOf("/", false, false);
        // The reverb's type LEDs come and go with their set; the panel paints their sockets.
        const bool isLed =
            leaf == "led" || path.startsWith("filter/cover/") || path.startsWith("delay/cover/");
        if (isLed && place.getWidth() == 27.0f && place.getHeight() == 27.0f)
            retro::drawLedSocket(g, place.getCentre());
    }
    for (const auto* meter : {"output/meterL", "output/meterR"})
        drawMeterSlot(g, at(places, meter));
    for (const auto& [meter, letter] : {std::pair{"output/meterL", "l"}, {"output/meterR", "r"}}) {
        const auto slot = at(places, meter);
        // The box is 14 high and starts 17 above the meter, which leaves 3 units between the two.
        drawText(g, letter, {slot.getX(), slot.getY() - 17, slot.getWidth(), 14},
                 juce::Justification::centred, semiBold, 10.5f, 0.14f);
    }

    for (const auto& caption : ledCaptions) {
        const auto led = at(places, caption.path);
        drawText(g, caption.text, {led.getRight() + 5, led.getY(), 110, led.getHeight()},
                 juce::Justification::centredLeft, semiBold, 11.0f, 0.14f);
    }

    // The envelope row of each modifier under a rule of its own.
    for (const auto* section : {"filtermod", "ampmod"}) {
        const auto area = at(places, section);
        const auto top = at(places, juce::String(section) + "/cover/atk");
        // The rule's height is taken from the attack knob, 34 units above its top. That clears the
        // knob's scale, which reaches 8.5 units beyond the edge.
        const float y = top.getY() - 34.0f;
        const auto ruleFont = font(semiBold, 10.5f).withExtraKerningFactor(0.2f);
        // Measured in capitals because drawText sets it so. The extra 20 leaves 10 units free on
        // either side of the word.
        const float textWidth = juce::GlyphArrangement::getStringWidth(ruleFont, "ENVELOPE") + 20;
        const float left = area.getX() + 28, right = area.getRight() - 28;
        // The word sits midway between attack and decay, not in the middle of the section, and the
        // rule is drawn as two pieces around it. In an area from 0 to 500 with the middle at 200
        // and a text width of 100, the pieces run from 28 to 150 and from 250 to 472.
        const float middle = (at(places, juce::String(section) + "/cover/atk").getCentreX() +
                              at(places, juce::String(section) + "/cover/dec").getCentreX()) /
                             2.0f;
        g.setColour(ink.withAlpha(0.35f));
        g.fillRect(juce::Rectangle<float>(left, y - 0.6f, middle - textWidth / 2 - left, 1.2f));
        g.fillRect(juce::Rectangle<float>(middle + textWidth / 2, y - 0.6f,
                                          right - middle - textWidth / 2, 1.2f));
        drawText(g, "envelope", {middle - textWidth / 2, y - 8, textWidth, 16},
                 juce::Justification::centred, semiBold, 10.5f, 0.2f, ink.withAlpha(0.8f));
    }

    // The path is relative to the retro asset folder; where and how the picture is stored is up to
    // the writer.
    write("background/white.jpg", image);
}

} // namespace retroart
