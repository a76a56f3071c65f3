/*
 * Shows a page that is painted once into an image, with a light and a fan on top that a timer
 * animates. Showing the page renders it if needed and starts the timer; hiding it stops the timer
 * and drops the images. render also works out where the licensing link lies, and the mouse methods
 * use that area only while pageRendered is true. The random tilts are drawn once, in the
 * constructor, so a later render puts every piece at the same angle.
 */
#include "ui/pages/backside/GUI_Backside.h"

#include "base/product/Product.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/pages/backside/BacksideArtwork.h"

#include <algorithm>
#include <array>

namespace Kivo {
namespace {

/// Where the artwork goes on the page, in page pixels.
constexpr float screwInset = 30.0f, screwRadius = 11.0f;
constexpr float ventTop = 70.0f, ventHeight = 250.0f, ventWidth = 444.0f;
constexpr float fanSize = 230.0f;
constexpr float connectorRowY = 0.76f; ///< of the page height
constexpr float jackRadius = 24.0f, dinRadius = 34.0f, powerRadius = 26.0f;
constexpr float lightSize = 40.0f;
constexpr float labelWidth = 380.0f, labelHeight = 290.0f, labelTop = 80.0f;
constexpr float badgeScale = 0.25f; ///< page pixels per unit of a badge's artwork
constexpr float badgeGap = 24.0f;
// Image pixels per page pixel along each side, so the page image holds four times as many pixels
// as the page.
constexpr int renderScale = 2;

constexpr juce::uint32 legalHeadingColour = 0xFF57C6F6;
constexpr float legalFontHeight = 14.0f;
constexpr int legalViewerReduction = 500;
constexpr int legalButtonSize = 40;

const juce::Colour textColour = juce::Colour::fromHSV(0.5833f, 0.111f, 0.753f, 0.753f);

float degrees(float value) {
    return juce::degreesToRadians(value);
}

// One row of the connector table; render calls the function it points to and so needs no case for
// each kind, except that jacks are drawn in pairs.
struct Connector {
    const char* label;
    float x; ///< share of the page width
    void (*paint)(juce::Graphics&, juce::Point<float>, float);
    float radius;
};
// The power socket has to stay at index 2, because resized places the light beside connectors[2].
constexpr std::array<Connector, 3> connectors{{
    {"output", 0.22f, Backside::paintJack, jackRadius},
    {"midi", 0.5f, Backside::paintDinSocket, dinRadius},
    {"power", 0.78f, Backside::paintPowerSocket, powerRadius},
}};

/// The two format badges: the plug-in's formats and the program of its own.
struct FormatBadge {
    const char* caption;
    const char* name;
    float width, height; ///< units of its artwork
};
// tilts.stickers is read with the same index, so it needs at least as many entries as this table.
// At badgeScale the first badge measures 126 by 50 page pixels and the second 119.5 by 60.
constexpr std::array<FormatBadge, 2> formatBadges{{
    {"PLUG-IN", "VST3 / VST", 504.0f, 200.0f},
    {"STANDALONE", "APP", 478.0f, 240.0f},
}};

} // namespace

GUI_Backside::GUI_Backside(BacksideContent pageContent) : content(std::move(pageContent)) {
    setLookAndFeel(&look);
    setName("backside");
    for (const int id : {int(juce::Label::textColourId), int(juce::TextEditor::textColourId),
                         int(Colour::pathIcon), int(Colour::pathButtonIcon)})
        setColour(id, textColour);
    setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);

    juce::Random random(DisplayClock::randomSeed());
    // Gives the label a tilt between about -0.17 and 0.83 degrees.
    tilts.label = random.nextFloat() * degrees(1.0f) - degrees(1.0f / 6);
    tilts.text = tilts.label + random.nextFloat() * degrees(1.0f / 3) - degrees(1.0f / 6);
    for (auto& sticker : tilts.stickers) {
        // Up to 2 degrees either way, of which render applies a quarter, and up to one page pixel
        // of offset on each axis.
        sticker.angle = random.nextFloat() * degrees(4.0f) - degrees(2.0f);
        sticker.offset = {random.nextFloat() * 2 - 1, random.nextFloat() * 2 - 1};
    }
    for (auto& angle : tilts.screwAngles)
        angle = random.nextFloat() * juce::MathConstants<float>::twoPi;

    // The light lets the mouse through, so a click on it reaches the page behind.
    light.setInterceptsMouseClicks(false, false);
    fan.setTooltip("haha fan go brrrrr");
    addAndMakeVisible(light);
    addAndMakeVisible(fan);
    // Comes last because a change of size calls resized, which places both pictures.
    setSize(content.width, content.height);
}

GUI_Backside::~GUI_Backside() {
    // The timer stops first so that no tick arrives during teardown. The dialog holds the address
    // of legalViewer and this component uses look, both of which are members, so these ties are
    // cut before the members are destroyed.
    stopTimer();
    legalDialog.close();
    legalDialog.clearComponents();
    setLookAndFeel(nullptr);
}

juce::String GUI_Backside::versionLine(const juce::String& version, const juce::String& format) {
    // Version "1.2" and format "VST3" give "1.2 / VST3", with " / Intel" added in 64-bit x86
    // builds.
    auto line = version + " / " + format;
#if defined(__x86_64__)
    line << " / Intel";
#endif
    return line;
}

juce::String GUI_Backside::copyrightLine(int firstYear, int buildYear) {
    auto years = juce::String(firstYear);
    // A build year equal to or before the first year adds nothing, so the range never runs
    // backwards.
    if (buildYear > firstYear)
        years << "-" << buildYear;
    return juce::String::fromUTF8("\xc2\xa9 ") + years + " " + Product::maker;
}

void GUI_Backside::resized() {
    // The page is drawn at the size it is shown at, in design pixels.
    const float w = float(getWidth()), h = float(getHeight());
    const float fanX = float(content.rightVentX) + ventWidth / 2;
    // The fan is centred under the right vent with 40 pixels between them: its middle lies at 70 +
    // 250 + 40 + 115 = 475. render lines the badges up with these bounds.
    fan.setBounds(juce::Rectangle<float>(fanSize, fanSize)
                      .withCentre({fanX, ventTop + ventHeight + 40.0f + fanSize / 2})
                      .toNearestInt());
    const auto& power = connectors[2];
    light.setBounds(juce::Rectangle<float>(lightSize, lightSize)
                        .withCentre({power.x * w + 80.0f, connectorRowY * h})
                        .toNearestInt());
    // The image and the link area belong to the old size, so both are made again. A hidden page
    // only clears the flag and is rendered when it is next shown.
    if (pageRendered) {
        pageRendered = false;
        if (isVisible())
            render();
    }
}

void GUI_Backside::paint(juce::Graphics& g) {
    g.setOpacity(1.0f);
    draw(g, getLocalBounds().toFloat());
}

void GUI_Backside::visibilityChanged() {
    if (isVisible()) {
        if (!pageRendered)
            render();
        // The tick count restarts after rendering, so neither the time spent hidden nor the
        // rendering itself is caught up as missed ticks.
        ticksFrom = DisplayClock::milliseconds();
        ticksTaken = 0;
        startTimer(timerInterval);
    } else {
        stopTimer();
        release();
    }
}

void GUI_Backside::release() {
    for (auto* picture : {&light, &fan})
        for (int frame = 0; frame < GUI_AnimImage::numFrames; ++frame)
            picture->getPicture(frame).setImage({});
    setImage({});
    // Has to go with the images: if it stayed true, the next showing would skip render and the
    // page would be blank.
    pageRendered = false;
    // Runs after the images above have been let go, since the cache frees only those that nothing
    // else still holds.
    juce::ImageCache::releaseUnusedImages();
}

void GUI_Backside::render() {
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    const float w = float(getWidth()), h = float(getHeight());
    // The moving parts.
    for (int frame = 0; frame < GUI_AnimImage::numFrames; ++frame) {
        fan.getPicture(frame).setImage(Backside::drawFan(int(fanSize) * renderScale, frame));
        light.getPicture(frame).setImage(Backside::drawLight(int(lightSize) * renderScale, frame));
    }

    // The image has no alpha and is not cleared, so paintPanel has to come first and cover all of
    // it.
    juce::Image page(juce::Image::RGB, getWidth() * renderScale, getHeight() * renderScale, false);
    juce::Graphics g(page);
    // From here on everything is placed in page pixels, and the transform alone accounts for
    // renderScale.
    g.addTransform(juce::AffineTransform::scale(float(renderScale)));
    const juce::Rectangle<float> area(w, h);

    Backside::paintPanel(g, area);
    for (size_t i = 0; i < tilts.screwAngles.size(); ++i) {
        // Even indices go left and odd ones right, the first two at the top: 0 is top left, 1 top
        // right, 2 bottom left and 3 bottom right.
        const float x = i % 2 == 0 ? screwInset : w - screwInset;
        const float y = i < 2 ? screwInset : h - screwInset;
        Backside::paintScrew(g, {x, y}, screwRadius, tilts.screwAngles[i]);
    }
    for (const int x : {content.leftVentX, content.rightVentX})
        Backside::paintVents(g, {float(x), ventTop, ventWidth, ventHeight});

    // The label, slightly askew as if stuck on by hand.
    const juce::Rectangle<float> label((w - labelWidth) / 2, labelTop, labelWidth, labelHeight);
    const auto askew =
        juce::AffineTransform::rotation(tilts.label, label.getCentreX(), label.getCentreY());
    {
        // Limits the tilt to this block; without it the connectors and badges would be turned too.
        const juce::Graphics::ScopedSaveState saved(g);
        g.addTransform(askew);
        g.setColour(juce::Colours::black.withAlpha(0.35f));
        g.fillRoundedRectangle(label.translated(2.0f, 4.0f), 8.0f);
        g.setColour(Backside::labelPaper);
        g.fillRoundedRectangle(label, 8.0f);

        auto rows = label.reduced(28.0f, 22.0f);
        // If the icon does not load, its 48-pixel strip is not taken either, and the text below
        // moves up.
        if (auto logo = loadIconDrawable("l5.svg")) {
            logo->replaceColour(juce::Colours::white, Backside::labelInk);
            auto logoArea = rows.removeFromTop(48.0f);
            const float logoWidth = 254.0f;
            // logoPosition shares out the spare width: 0 puts the logo at the label's left edge, 1
            // at the right, and 0.5 leaves (380 - 254) / 2 = 63 on each side.
            logoArea = logoArea.withWidth(logoWidth).withX(
                label.getX() + (label.getWidth() - logoWidth) * content.logoPosition);
            logo->drawWithin(g, logoArea, juce::RectanglePlacement::centred, 1.0f);
        }
        rows.removeFromTop(14.0f);
        // Each call takes a strip 8 higher than the font off the top of rows, so the order of
        // calls is the order on the label. The strip is returned because the link needs its
        // position for the underline and the click area.
        const auto line = [&](const juce::String& text, float height, int weight,
                              juce::Colour colour) {
            g.setColour(colour);
            g.setFont(look.getFont(weight, height));
            const auto row = rows.removeFromTop(height + 8.0f);
            g.drawText(text, row, juce::Justification::centred, false);
            return row;
        };
        const auto ink = Backside::labelInk;
        line(versionLine(content.version, content.format), 18.0f, 600, ink);
        line("Built " + content.buildDate, 14.0f, 400, ink.withAlpha(0.7f));
        rows.removeFromTop(10.0f);
        line("Code by", 13.0f, 600, ink.withAlpha(0.6f));
        for (const auto& credit : content.credits)
            line(credit, 15.0f, 500, ink);
        for (const auto& credit : content.furtherCredits)
            line(credit, 12.0f, 400, ink.withAlpha(0.7f));
        rows.removeFromTop(10.0f);
        line(copyrightLine(content.firstYear, content.buildYear), 13.0f, 500, ink.withAlpha(0.8f));
        const auto link = line("Licensing information", 13.0f, 600, Backside::linkInk);
        // Measured with the same font the line is drawn in, so that the underline is as wide as
        // the text.
        const float textWidth = juce::GlyphArrangement::getStringWidth(look.getFont(600, 13.0f),
                                                                       "Licensing information");
        const auto underline = link.withSizeKeepingCentre(textWidth, 1.0f).translated(0.0f, 9.0f);
        g.fillRect(underline);
        // The text was tilted by the Graphics, but the mouse is tested in plain page coordinates,
        // so the area gets the same tilt here and is then widened to an upright rectangle. It
        // reaches 6 pixels past the text on each side. renderScale plays no part, as it only
        // concerns the image.
        linkArea = link.withSizeKeepingCentre(textWidth + 12.0f, link.getHeight())
                       .transformedBy(askew)
                       .getSmallestIntegerContainer();
    }

    // The connectors and what they are.
    const float rowY = connectorRowY * h;
    g.setFont(look.getFont(600, 15.0f));
    for (const auto& connector : connectors) {
        const juce::Point<float> centre(connector.x * w, rowY);
        // Jacks come as a pair, 76 apart around the shared caption, which leaves 28 between two
        // nuts of radius 24.
        if (connector.paint == Backside::paintJack) {
            connector.paint(g, centre.translated(-38.0f, 0.0f), connector.radius);
            connector.paint(g, centre.translated(38.0f, 0.0f), connector.radius);
        } else {
            connector.paint(g, centre, connector.radius);
        }
        g.setColour(Backside::engraving);
        g.drawText(connector.label,
                   juce::Rectangle<float>(200.0f, 24.0f).withCentre(centre.translated(0.0f, 62.0f)),
                   juce::Justification::centred, false);
    }

    // The format badges, stuck on under the left vent across from the fan.
    float badgesWidth = badgeGap * float(formatBadges.size() - 1);
    for (const auto& badge : formatBadges)
        badgesWidth += badge.width * badgeScale;
    // The badges and the gap take 126 + 119.5 + 24 = 269.5 of the vent's 444, so the row starts
    // 87.25 in from its left edge.
    float badgeX = float(content.leftVentX) + (ventWidth - badgesWidth) / 2;
    for (size_t i = 0; i < formatBadges.size(); ++i) {
        const auto& badge = formatBadges[i];
        const juce::Graphics::ScopedSaveState saved(g);
        const auto& sticker = tilts.stickers[i];
        const juce::Rectangle<float> area(badgeX + sticker.offset.x,
                                          float(fan.getBounds().getCentreY()) -
                                              badge.height * badgeScale / 2 + sticker.offset.y,
                                          badge.width * badgeScale, badge.height * badgeScale);
        // Moves on by the width and the gap only, so one sticker's random offset does not shift
        // the next.
        badgeX += area.getWidth() + badgeGap;
        g.addTransform(juce::AffineTransform::rotation(sticker.angle * 0.25f, area.getCentreX(),
                                                       area.getCentreY()));
        Backside::paintBadge(g, area, badge.caption, badge.name, look.getFont(700, 10.0f),
                             look.getFont(700, 17.0f));
    }

    setImage(page);
    // Set once the image and linkArea both match the current size, which opens the link to the
    // mouse methods.
    pageRendered = true;
    repaint();
}

void GUI_Backside::timerCallback() {
    // Counts the whole ticks due since the page was shown, so a late callback makes up for missed
    // ones: at an interval of 100, 250 milliseconds make 2.
    const auto due = juce::int64((DisplayClock::milliseconds() - ticksFrom) / timerInterval);
    // A machine that held the message thread for long skips the ticks beyond a few.
    ticksTaken = std::max(ticksTaken, due - mostTicksAtOnce);
    for (; ticksTaken < due; ++ticksTaken)
        step();
}

void GUI_Backside::step() {
    // The countdown is tested before it is lowered, so a drawn value of 3 switches the light on
    // the fourth step after it, and 0 on the very next.
    if (lightCountdown-- < 1) {
        lightCountdown = flicker.nextInt() & lightCountdownMask;
        lightFrame = 1 - lightFrame;
        light.setFrame(lightFrame);
    }
    // Unlike the light, the fan changes its frame at a fixed rate, every fanTicksPerFrame steps.
    if (++fanTicks >= fanTicksPerFrame) {
        fanTicks = 0;
        fanFrame = 1 - fanFrame;
        fan.setFrame(fanFrame);
    }
}

void GUI_Backside::mouseUp(const juce::MouseEvent& event) {
    // A press that turned into a drag neither opens the credits nor closes the page.
    if (!event.mouseWasClicked())
        return;
    if (pageRendered && linkArea.contains(event.getPosition()))
        showCredits();
    else if (onClose)
        onClose();
}

juce::MouseCursor GUI_Backside::getMouseCursor() {
    // The same test as in mouseUp, so the hand shows just where a click opens the credits.
    if (pageRendered && linkArea.contains(getMouseXYRelative()))
        return juce::MouseCursor::PointingHandCursor;
    return Component::getMouseCursor();
}

void GUI_Backside::showCredits() {
    MarkdownStyle style;
    style.font = look.getDefaultFont(legalFontHeight);
    style.heading1Colour = juce::Colour(legalHeadingColour);
    legalViewer.setStyle(style);
    // Half the page wide and 500 less than its height, so a page 900 high gives 400; a page lower
    // than 500 gives 0 and not a negative size.
    legalViewer.setSize(getWidth() / 2, std::max(getHeight() - legalViewerReduction, 0));
    legalViewer.setText(licenceDocument());
    legalDialog.setButtonSize(legalButtonSize, legalButtonSize);
    // The viewer is a member that is used again at each opening, so the dialog is emptied before
    // it is added once more.
    legalDialog.clearComponents();
    legalDialog.addComponent(&legalViewer, true);
    legalDialog.show(*this, [](int) {});
}

} // namespace Kivo
