/*
 * Draws audio as a waveform with the current variation's zones over it, and lets the mouse scroll,
 * zoom, create zones and drag their edges, loops and fades. The view is a start and a length in
 * frames; frameToX() and xToFrame() tie it to pixels for both painting and hit-testing. View
 * changes go through viewUpdated(), which marks the cached outlines stale, and the next paint()
 * builds them again. A drag works from a copy of the zone taken at the press, writes into the set
 * itself and announces the field through the binder. The audio is either an own copy or the
 * engine's buffer, which is used only while the engine's audio generation is unchanged.
 */
#include "ui/parts/sampleeditor/display/GUI_BufferRenderer.h"

#include "dsp/core/Maths.h"
#include "model/Record.h"
#include "samples/import/SetEditing.h"
#include "samples/import/ZoneImport.h"
#include "samples/sets/SampleEditorEngine.h"
#include "ui/dialogs/DialogService.h"
#include "ui/editor/EditorContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/keyboard/LayerColours.h"
#include "ui/widgets/waveforms/WaveformColumns.h"

namespace UserSamples {

namespace {

constexpr double peaksAbove = 15.0;  ///< frames per pixel, above which columns show peaks
constexpr float thinnestBar = 5.0f;  ///< over the height, the least span of a bar, in sample units
constexpr float lineWidth = 2.0f;    ///< pixels; its corners are round, so that no peak is cut off
constexpr int handleReach = 10;      ///< pixels either side of a handle that grab it
constexpr float curveReach = 3.0f;   ///< pixels from a fade curve that grab it
constexpr int snapWindow = 128;      ///< frames either side searched for a zero crossing
constexpr int minZoneFrames = 1024;  ///< a drag keeps a zone at least this long
constexpr int minCrossfade = 10;     ///< frames
constexpr int handlesFrom = 51;      ///< pixels of height from which handles are drawn
constexpr float stereoBand = 0.495f; ///< of the height, for each channel's band
constexpr float wheelStep = 0.15f;   ///< of the view, scrolled per wheel unit
constexpr float zoomStep = 0.7f;     ///< of the view, zoomed per wheel unit
constexpr float markerWidth = 1.5f;  ///< pixels of a playhead
constexpr int markerMargin = 1;      ///< pixels repainted left of a playhead, for its edge
constexpr int markerStrip = 4;       ///< pixels repainted for one playhead
constexpr int maxCurve = 127;        ///< stored fade curve at its most bent
constexpr float curveRange = 30.0f;  ///< the drag's units at the stored extreme
constexpr uint32_t markerColour = 0xFF00FF88;
constexpr float sparseDotsBelow = 0.05f; ///< frames per pixel below which dots are opaque

// audio() returns a reference, so its empty answer needs an object that outlives the call.
const juce::AudioBuffer<float> noAudio;

// The eight colours repeat, so zone 8 looks like zone 0.
juce::Colour zoneColour(int zone, bool switchedOff) {
    const auto colour = juce::Colour(Kivo::layerColours[size_t(zone % 8)]);
    return switchedOff ? colour.withSaturation(0.0f).withMultipliedBrightness(0.375f) : colour;
}

juce::Colour switchedOffLook(juce::Colour colour) {
    return colour.withSaturation(0.0f).withMultipliedBrightness(0.375f);
}

/// The lower bound wins where the bounds cross: a real bound of the audio is passed as `low`.
int atLeastThenAtMost(int value, int low, int high) {
    // For a zone that ends at frame 1000, a start may be at most 1000 - 1024 = -24; the lower
    // bound of 0 then wins, so the start never goes before the audio.
    return std::max(low, std::min(value, high));
}

/// The upper bound wins where the bounds cross.
int atMostThenAtLeast(int value, int low, int high) {
    // With a shortest end of 6024 and only 5500 frames of audio, the result is 5500: the real end
    // of the audio beats the least zone length.
    return std::min(high, std::max(value, low));
}

float distanceToSegment(juce::Point<float> p, juce::Point<float> a, juce::Point<float> b) {
    juce::Point<float> nearest;
    return juce::Line<float>(a, b).getDistanceFromPoint(p, nearest);
}

// One fade in one channel's band, in pixels. Its sides may lie far outside the view when zoomed
// in.
struct FadeRegion {
    juce::Rectangle<float> area;
    bool fadeIn;
};

/// The fade curve's points over the part of the region within `visible` (its x range), every
/// pixel from the left and the right end; a region zoomed far wider than the view costs no more.
std::vector<juce::Point<float>> curvePoints(const FadeRegion& region, int fadeCurve,
                                            juce::Range<float> visible) {
    std::vector<juce::Point<float>> points;
    const auto& r = region.area;
    const auto at = [&](float x) {
        // A region without width would divide by zero; it counts as the start of the ramp.
        const float t = r.getWidth() > 0.0f ? (x - r.getX()) / r.getWidth() : 0.0f;
        // A fade-out is the same curve read backwards, so one bend setting shapes both. A level of
        // 1 lies at the top of the region, 0 at its bottom.
        const float level =
            region.fadeIn ? fadeInLevel(t, fadeCurve) : fadeInLevel(1.0f - t, fadeCurve);
        return juce::Point<float>(x, r.getBottom() - level * r.getHeight());
    };
    const float left = std::max(r.getX(), visible.getStart());
    const float right = std::min(r.getRight(), visible.getEnd());
    if (right < left)
        return points;
    for (float x = left; x < right; x += 1.0f)
        points.push_back(at(x));
    // The loop stops short of the right end, so that point is added by itself; otherwise the curve
    // would end up to a pixel early.
    points.push_back(at(right));
    return points;
}

} // namespace

float fadeInLevel(float t, int fadeCurve) {
    // The bend that the loop's crossfade plays, so that the curve shows the gain that is heard.
    return Kivo::bendRamp(juce::jlimit(0.0f, 1.0f, t), Kivo::normalised(int8_t(fadeCurve)));
}

GUI_BufferRenderer::GUI_BufferRenderer(EditorContext& owner, SampleEditorEngine& set)
    : editor(owner), engine(set), settings(set.getSettings()), watches(owner) {
    // Being opaque obliges paint() to cover the whole area, which it does first, even when there
    // is no audio to draw.
    setOpaque(true);
    // An edit of a zone in any variation repaints, but leaves the outlines alone: they depend on
    // the audio, the view and the size, not on zones.
    watches.watchRange(
        &settings.variations, sizeof(settings.variations), [this] { repaint(); }, true);
}

// The shared pointer is followed only while the engine reports the generation noted in
// showSetAudio(). After that the display counts as empty until it is given audio again, so callers
// must cope with zero channels and zero frames.
const juce::AudioBuffer<float>& GUI_BufferRenderer::audio() const {
    if (shared == nullptr)
        return owned;
    return engine.getAudioGeneration() == sharedGeneration ? *shared : noAudio;
}

// Shows the whole of the new audio. The view is one frame shorter than the audio, so that the last
// frame falls on the right edge: 1000 frames give a view from 0 to 999. The outlines are rebuilt
// by the next paint() since viewUpdated() marks them stale.
void GUI_BufferRenderer::takeBuffer(int channels, int frames) {
    if (int(channelPaths.size()) != channels) {
        channelPaths.clear();
        channelPaths.resize(size_t(channels));
    }
    totalLength = maxViewLength = frames;
    viewStart = 0.0;
    viewLength = std::max(frames - 1, 0);
    viewUpdated();
}

void GUI_BufferRenderer::setBuffer(const juce::AudioBuffer<float>& source) {
    // Cleared so that audio() answers with the copy and no longer with the engine's buffer.
    shared = nullptr;
    owned.makeCopyOf(source);
    takeBuffer(owned.getNumChannels(), owned.getNumSamples());
}

// Takes no copy: the buffer has to stay alive for as long as the engine's audio generation stays
// the same. The generation is noted before takeBuffer(), because the listeners called from there
// may already ask for the audio.
void GUI_BufferRenderer::showSetAudio(const juce::AudioBuffer<float>& source) {
    owned.setSize(0, 0);
    shared = &source;
    sharedGeneration = engine.getAudioGeneration();
    takeBuffer(source.getNumChannels(), source.getNumSamples());
}

void GUI_BufferRenderer::clear() {
    shared = nullptr;
    owned.setSize(0, 0);
    fileName.clear();
    // With a longest view of 0, setViewStart() and setViewEnd() do nothing until audio is shown
    // again.
    viewStart = viewLength = totalLength = maxViewLength = 0.0;
    channelPaths.clear();
    viewUpdated();
}

// The common end of every change to the view or the size. The outlines are only marked here, so
// several changes before the next paint cost one rebuild.
void GUI_BufferRenderer::viewUpdated() {
    pathsDirty = true;
    repaint();
    listeners.call(&Listener::viewChanged);
}

// A length outside the limits leaves the view as it was. A range past either end keeps its length
// and is shifted back instead: with 1000 frames, 800 to 1200 becomes 600 to 1000. Scrolling and
// panning rely on this to stop at the ends without zooming.
void GUI_BufferRenderer::setViewRange(double start, double end) {
    double length = end - start;
    if (length < minViewLength || length > maxViewLength)
        return;
    length = std::min(length, totalLength); // the limit may be longer than the audio
    if (start < 0.0)
        start = 0.0;
    if (start + length > totalLength)
        start = std::max(0.0, totalLength - length);
    viewStart = start;
    viewLength = length;
    viewUpdated();
}

void GUI_BufferRenderer::setViewStart(double start) {
    if (maxViewLength <= 0.0)
        return;
    // The end stays put and only the start moves, so this changes the zoom. The start is held
    // between the longest and the shortest allowed view, then at frame 0.
    const double end = getViewEnd();
    const double longest = std::max(0.0, end - maxViewLength);
    const double newStart = start < longest ? longest : std::min(start, end - minViewLength);
    viewStart = std::max(0.0, newStart);
    viewLength = end - viewStart;
    viewUpdated();
}

void GUI_BufferRenderer::setViewEnd(double end) {
    if (maxViewLength <= 0.0)
        return;
    const double start = viewStart;
    const double newEnd = end < start + minViewLength
                              ? start + minViewLength
                              : std::min({end, totalLength, start + maxViewLength});
    // Limited to the audio once more, because the start plus the shortest view may reach past the
    // last frame.
    viewLength = std::max(0.0, std::min(newEnd, totalLength) - start);
    viewUpdated();
}

void GUI_BufferRenderer::zoomAround(double anchor, double factor) {
    const double length = factor * viewLength;
    const double start = anchor + (viewStart - anchor) * factor;
    setViewRange(start, start + length);
}

void GUI_BufferRenderer::scrollBy(double frames) {
    if (frames == 0.0)
        return;
    setViewRange(viewStart + frames, viewStart + frames + viewLength);
}

// The limit may exceed the audio's length, and setViewRange() allows for that. A view that is now
// too long is cut at its right end.
void GUI_BufferRenderer::setMaxViewLength(double frames) {
    maxViewLength = frames;
    if (viewLength > frames) {
        viewLength = std::max(frames, 0.0);
        viewUpdated();
    }
}

// Gives positions outside 0 to the width for frames outside the view; callers clip where it
// matters. An empty view puts every frame at 0 instead of dividing by zero.
double GUI_BufferRenderer::frameToX(double frame) const {
    return viewLength > 0.0 ? getWidth() * (frame - viewStart) / viewLength : 0.0;
}

// At 500 pixels for a view of 2000 frames from frame 1000, x = 125 is frame 1500.
double GUI_BufferRenderer::xToFrame(double x) const {
    return getWidth() > 0 ? viewStart + x * viewLength / getWidth() : viewStart;
}

void GUI_BufferRenderer::setMarkers(const std::vector<int>& frames) {
    if (frames == markers)
        return;
    // Playheads move with every update of the display: only the columns that they leave and enter
    // change, and painting the whole waveform each time would keep the message thread busy.
    const auto repaintAround = [this](int frame) {
        // A playhead at x = 10.4 covers 10.4 to 11.9; the strip repainted runs from 9 to 13, so
        // its soft edges go as well.
        repaint(int(std::floor(frameToX(frame))) - markerMargin, 0, markerStrip, getHeight());
    };
    // Both the old and the new places are repainted: the old ones to wipe the playheads, the new
    // ones to draw them.
    std::ranges::for_each(markers, repaintAround);
    std::ranges::for_each(frames, repaintAround);
    markers = frames;
}

void GUI_BufferRenderer::addListener(Listener* listener) {
    if (listener != nullptr)
        listeners.add(listener);
}

void GUI_BufferRenderer::removeListener(Listener* listener) {
    listeners.remove(listener);
}

void GUI_BufferRenderer::resized() {
    viewUpdated();
}

// The zones.

SAMPLE_SETTINGS::Variation& GUI_BufferRenderer::variation() const {
    // The remainder keeps a stored index that is too high inside the array.
    return settings
        .variations[size_t(settings.prop.currentVariation % SAMPLE_SETTINGS::maxVariations)];
}

SAMPLE_PRESET& GUI_BufferRenderer::zone(int index) const {
    return variation().zones[size_t(index)];
}

bool GUI_BufferRenderer::isShownFile(const SAMPLE_PRESET& z) const {
    return z.path.toString() == fileName;
}

// Decides for painting and for the mouse alike, so that nothing can be grabbed that is not meant
// to be seen. An audio file chosen in its own right, any index but -1, hides the zones.
bool GUI_BufferRenderer::zonesShown() const {
    return settings.prop.currentAudioFile == -1 && fileName.isNotEmpty() &&
           !variation().usedZones().empty() && audio().getNumSamples() > 0;
}

void GUI_BufferRenderer::announce(const void* field) {
    editor.getDirectMemory().refresh(field);
}

// Painting.

double GUI_BufferRenderer::framesPerPixel() const {
    return getWidth() > 0 ? viewLength / getWidth() : 0.0;
}

// One second at 44100 frames over 1000 pixels is 44.1 frames per pixel and shows peaks; 10000
// frames over the same width is 10 and shows a line.
bool GUI_BufferRenderer::drawsPeaks() const {
    return alwaysPeaks || framesPerPixel() > peaksAbove;
}

// The outline has pixels across but sample units upwards; paintChannels() scales it to the lane.
// At a height of 100 the thinnest bar spans 0.05 units, 2.5 pixels in a mono lane, so silence
// still shows as a line.
void GUI_BufferRenderer::buildPeaks(int channel, ChannelPaths& paths) const {
    const auto& source = audio();
    const float height = float(std::max(getHeight(), 1));
    const auto bars =
        Kivo::reduceToColumns({source.getReadPointer(channel), size_t(source.getNumSamples())},
                              {.firstFrame = viewStart,
                               .framesPerColumn = framesPerPixel(),
                               .columns = getWidth(),
                               .thinnest = thinnestBar / height});
    paths.outline = Kivo::traceColumns(bars);
}

void GUI_BufferRenderer::buildLine(int channel, ChannelPaths& paths) const {
    const auto& source = audio();
    const float* samples = source.getReadPointer(channel);
    const int frames = source.getNumSamples();
    auto& outline = paths.outline;
    outline.clear();

    // Takes one frame before the view and one past it, so that the line runs in and out at the
    // edges instead of starting inside. A view from 10.4 to 20.4 draws frames 9 to 21. The limits
    // to real frames need audio that is not empty, which paint() has checked.
    const int from = std::clamp(int(viewStart) - (viewStart > 0.0 ? 1 : 0), 0, frames - 1);
    const int to = std::min(frames - 1, int(viewStart + viewLength + 1.0));
    // The path starts and ends on the zero line outside the view, so that these upright strokes
    // stay out of sight.
    outline.startNewSubPath(-2.0f, 0.0f);
    outline.lineTo(-1.0f, samples[from]);
    for (int frame = from; frame <= to; ++frame)
        outline.lineTo(float(frameToX(frame)), samples[frame]);
    outline.lineTo(float(getWidth() + 2), samples[to]);
    outline.lineTo(float(getWidth() + 2), 0.0f);
}

// Covers only channels that have both a cached path and audio behind them, since reading a channel
// that the buffer lacks would go out of bounds.
void GUI_BufferRenderer::rebuildPaths() {
    const bool peaks = drawsPeaks();
    for (int channel = 0; channel < int(channelPaths.size()) && channel < numChannels();
         ++channel) {
        if (peaks)
            buildPeaks(channel, channelPaths[size_t(channel)]);
        else
            buildLine(channel, channelPaths[size_t(channel)]);
    }
    pathsDirty = false;
}

void GUI_BufferRenderer::paintChannels(juce::Graphics& g, bool switchedOff) const {
    const int channels = std::min(int(channelPaths.size()), numChannels());
    if (channels == 0)
        return;
    const float laneHeight = float(getHeight()) / float(channels);
    const auto colour = switchedOff ? switchedOffLook(waveformColour) : waveformColour;
    const bool peaks = drawsPeaks();
    const double perPixel = framesPerPixel();
    for (int channel = 0; channel < channels; ++channel) {
        const float top = laneHeight * float(channel);
        const float centre = top + laneHeight / 2.0f;
        // Turns sample units upside down into pixels, since y grows downwards. In a lane 100 high
        // centred at 150, a sample of 0.5 lands at 125.
        const auto toLane =
            juce::AffineTransform::scale(1.0f, -laneHeight / 2.0f).translated(0.0f, centre);
        g.setColour(colour);
        const auto& paths = channelPaths[size_t(channel)];
        if (peaks) {
            g.fillPath(paths.outline, toLane);
        } else {
            g.strokePath(paths.outline,
                         juce::PathStrokeType(lineWidth, juce::PathStrokeType::curved), toLane);
            // Below one frame per pixel each sample gets a dot, which fades in as the view is
            // zoomed: at 0.5 frames per pixel the opacity is about 0.53, and at 0.05 it reaches 1,
            // where the fixed value takes over without a jump.
            if (perPixel < 1.0) {
                const float alpha =
                    perPixel < sparseDotsBelow ? 1.0f : 1.0526316f * float(1.0 - perPixel);
                g.setColour(colour.withMultipliedAlpha(alpha));
                const float* samples = audio().getReadPointer(channel);
                const int frames = audio().getNumSamples();
                // The same frames as in buildLine(), so that every dot sits on a corner of the
                // line.
                const int from =
                    std::clamp(int(viewStart) - (viewStart > 0.0 ? 1 : 0), 0, frames - 1);
                const int to = std::min(frames - 1, int(viewStart + viewLength + 1.0));
                for (int frame = from; frame <= to; ++frame)
                    g.fillRect(float(frameToX(frame)) - 1.5f,
                               centre - samples[frame] * laneHeight / 2.0f - 1.5f, 3.0f, 3.0f);
            }
        }
        g.setColour(juce::Colours::black.withAlpha(0.33f));
        g.fillRect(0.0f, centre - 0.5f, float(getWidth()), 1.0f);
    }
}

void GUI_BufferRenderer::paintZoneSpans(juce::Graphics& g) {
    const float width = float(getWidth()), height = float(getHeight());
    // Where the view is too low for handles, the spans alone mark the zones and are drawn
    // stronger.
    const float alpha = getHeight() < handlesFrom ? 0.2f : 0.12f;
    const auto zones = variation().usedZones();
    for (int index = 0; index < int(zones.size()); ++index) {
        const auto& z = zones[size_t(index)];
        if (!isShownFile(z))
            continue;
        const float x0 = float(frameToX(z.start)), x1 = float(frameToX(z.end));
        if (x1 < 0.0f || x0 > width)
            continue;
        g.setColour(zoneColour(index, z.power == 0).withAlpha(alpha));
        const float left = std::max(0.0f, x0), right = std::min(width, x1);
        if (z.loopOn != 0) {
            // The loop may start outside the view, so the split is held between the visible edges.
            const float split = std::clamp(float(frameToX(z.loopStart)), left, right);
            g.fillRect(juce::Rectangle<float>::leftTopRightBottom(left, 0.0f, split, height));
            g.fillRect(juce::Rectangle<float>::leftTopRightBottom(split, 0.0f, right, height));
        } else {
            g.fillRect(juce::Rectangle<float>::leftTopRightBottom(left, 0.0f, right, height));
        }
    }
}

// Draws the loop start and the crossfade of looped zones; other zones show only their spans. A
// zone whose audio the engine does not have is left out, because the channel count decides how its
// fades are laid out.
void GUI_BufferRenderer::paintHandles(juce::Graphics& g) {
    const float width = float(getWidth()), height = float(getHeight());
    const auto zones = variation().usedZones();
    for (int index = 0; index < int(zones.size()); ++index) {
        const auto& z = zones[size_t(index)];
        if (!isShownFile(z) || z.loopOn == 0)
            continue;
        const float x0 = float(frameToX(z.start)), x1 = float(frameToX(z.end));
        if (x1 < 0.0f || x0 > width)
            continue;
        const auto* zoneAudio = engine.getSampleBuffer(z.path.toString());
        if (zoneAudio == nullptr)
            continue;
        g.setColour(zoneColour(index, z.power == 0).withAlpha(0.7f));
        const float loopX = float(frameToX(z.loopStart));
        g.fillRect(loopX - 2.0f, 0.0f, 2.0f, height);
        if (z.crossfadeOn == 0)
            continue;
        g.setColour(juce::Colours::white.withAlpha(0.1f));
        // The fade-in takes up the frames just before the loop start, the fade-out the same number
        // before the zone's end. A loop from 5000 to 20000 with a crossfade of 1000 fades in over
        // 4000 to 5000 and out over 19000 to 20000.
        const float fadeInX = float(frameToX(z.loopStart - z.crossfade));
        const float fadeOutX = float(frameToX(z.end - z.crossfade));
        g.fillRect(fadeInX - 1.0f, 0.0f, 2.0f, height);
        g.fillRect(fadeOutX - 1.0f, 0.0f, 2.0f, height);

        std::vector<juce::Rectangle<float>> bands;
        // At a height of 200 the bands are 0 to 99 and 101 to 200, which leaves free the divider
        // that paint() draws between the channels.
        if (zoneAudio->getNumChannels() == 2)
            bands = {{0.0f, 0.0f, width, stereoBand * height},
                     {0.0f, (1.0f - stereoBand) * height, width, stereoBand * height}};
        else
            bands = {{0.0f, 0.0f, width, height}};
        for (const auto& band : bands) {
            for (const bool fadeIn : {true, false}) {
                const float left = fadeIn ? fadeInX : fadeOutX;
                const float right = fadeIn ? loopX : x1;
                const FadeRegion region{{left, band.getY(), right - left, band.getHeight()},
                                        fadeIn};
                // One pixel beyond each side keeps the ends of the filled shape out of view. A
                // fade wholly outside gives no points.
                const auto points = curvePoints(region, z.fadeCurve, {-1.0f, width + 1.0f});
                if (points.empty())
                    continue;
                // The area under the curve, down to the band's bottom.
                const float bottom = region.area.getBottom();
                juce::Path area;
                area.startNewSubPath(points.front().x, bottom);
                for (const auto& point : points)
                    area.lineTo(point);
                area.lineTo(points.back().x, bottom);
                area.closeSubPath();
                g.fillPath(area);
            }
        }
    }
}

void GUI_BufferRenderer::paint(juce::Graphics& g) {
    g.fillAll(backgroundColour);
    // The audio is asked as well as the stored length: the length stays when the engine's audio is
    // replaced, but audio() is then empty and there is nothing to read.
    if (totalLength < 2.0 || audio().getNumSamples() < 2 || getWidth() <= 0)
        return;
    const bool zonesOn = zonesShown();
    // Spans go under the waveform, handles over it at the end.
    if (showZones && zonesOn)
        paintZoneSpans(g);
    if (pathsDirty)
        rebuildPaths();

    // Switched-off zones of the shown file are drawn in the switched-off look.
    juce::RectangleList<int> switchedOff;
    if (zonesOn)
        for (const auto& z : variation().usedZones()) {
            if (z.power != 0 || !isShownFile(z))
                continue;
            const int left = juce::roundToInt(std::max(0.0, frameToX(z.start)));
            const int right = juce::roundToInt(std::min(double(getWidth()), frameToX(z.end)));
            // Drops zones narrower than a pixel and those outside the view: a zone starting at x =
            // 900 in a view 500 wide gives 500 - 900 = -400.
            if (right - left >= 1)
                switchedOff.add({left, 0, right - left, getHeight()});
        }
    if (switchedOff.isEmpty()) {
        paintChannels(g, false);
    } else {
        {
            // The waveform is painted with the switched-off areas cut out, then once more inside
            // each of them. Drawing the grey look over the normal one would let the colour show
            // through at the soft edges.
            juce::Graphics::ScopedSaveState kept(g);
            for (const auto& area : switchedOff)
                g.excludeClipRegion(area);
            paintChannels(g, false);
        }
        for (const auto& area : switchedOff) {
            juce::Graphics::ScopedSaveState kept(g);
            g.reduceClipRegion(area);
            paintChannels(g, true);
        }
    }

    if (numChannels() == 2) {
        g.setColour(juce::Colours::black);
        g.fillRect(0.0f, 0.495f * float(getHeight()), float(getWidth()),
                   0.01f * float(getHeight()));
    }
    g.setColour(juce::Colour(markerColour));
    for (const int frame : markers)
        g.fillRect(float(frameToX(frame)), 0.0f, markerWidth, float(getHeight()));
    if (showZones && zonesOn && getHeight() >= handlesFrom)
        paintHandles(g);
}

// The mouse.

GUI_BufferRenderer::Hit GUI_BufferRenderer::findHandleAt(juce::Point<float> position) {
    // The first zone with a match wins, and within a zone the order of the tests settles overlaps:
    // loop start, crossfade edges, fade curve, then the zone's own start and end. With a loop that
    // begins at the zone's start, the loop start is therefore what gets grabbed.
    if (!zonesShown())
        return {};
    const float x = position.x;
    // Strictly less than the reach: a pointer 9 pixels away grabs the handle, one 10 pixels away
    // does not.
    const auto near = [&](int frame) { return std::abs(x - float(frameToX(frame))) < handleReach; };
    const auto zones = variation().usedZones();
    for (int index = 0; index < int(zones.size()); ++index) {
        const auto& z = zones[size_t(index)];
        if (!isShownFile(z))
            continue;
        const bool loops = z.loopOn != 0, fades = loops && z.crossfadeOn != 0;
        if (loops && near(z.loopStart))
            return {index, DragMode::loopStart};
        if (fades && (near(z.loopStart - z.crossfade) || near(z.end - z.crossfade)))
            return {index, DragMode::crossfade};
        if (fades) {
            const auto* zoneAudio = engine.getSampleBuffer(z.path.toString());
            if (zoneAudio != nullptr) {
                const float width = float(getWidth()), height = float(getHeight());
                // The bands and curve points are worked out as in paintHandles(); a change to one
                // has to be made in the other, or the pointer would grab the curve beside where it
                // is drawn.
                std::vector<juce::Rectangle<float>> bands;
                if (zoneAudio->getNumChannels() == 2)
                    bands = {{0.0f, 0.0f, width, stereoBand * height},
                             {0.0f, (1.0f - stereoBand) * height, width, stereoBand * height}};
                else
                    bands = {{0.0f, 0.0f, width, height}};
                const float fadeInX = float(frameToX(z.loopStart - z.crossfade));
                const float loopX = float(frameToX(z.loopStart));
                const float fadeOutX = float(frameToX(z.end - z.crossfade));
                const float endX = float(frameToX(z.end));
                for (const auto& band : bands)
                    for (const bool fadeIn : {true, false}) {
                        const float left = fadeIn ? fadeInX : fadeOutX;
                        const float right = fadeIn ? loopX : endX;
                        const FadeRegion region{{left, band.getY(), right - left, band.getHeight()},
                                                fadeIn};
                        const auto points = curvePoints(region, z.fadeCurve, {-1.0f, width + 1.0f});
                        // The distance is taken to the pieces between points, not to the points,
                        // since a steep curve can have neighbours many pixels apart. A single
                        // point makes no piece and cannot be grabbed.
                        for (size_t i = 1; i < points.size(); ++i)
                            if (distanceToSegment(position, points[i - 1], points[i]) <= curveReach)
                                return {index, DragMode::fadeCurve};
                    }
            }
        }
        if (near(z.start))
            return {index, DragMode::start};
        if (near(z.end))
            return {index, DragMode::end};
    }
    return {};
}

// Reaches as far outside a zone as a handle can be grabbed, so pressing just beside an edge still
// selects the zone. Where zones overlap, the lowest index wins.
int GUI_BufferRenderer::findZoneAt(float x) {
    if (!zonesShown())
        return -1;
    const auto zones = variation().usedZones();
    for (int index = 0; index < int(zones.size()); ++index) {
        const auto& z = zones[size_t(index)];
        if (isShownFile(z) && frameToX(z.start) - handleReach <= x &&
            x <= frameToX(z.end) + handleReach)
            return index;
    }
    return -1;
}

// Moves a frame to the nearest sign change in any channel, so that a cut there clicks less.
// Returns the frame unchanged while shift is held, when no crossing is near, or when it lies too
// far outside the audio; the result is not limited to the audio, which is left to the caller.
int GUI_BufferRenderer::snapToZeroCrossing(int frame) const {
    if (shiftHeld)
        return frame;
    const auto& source = audio();
    // The larger of the two is taken before subtracting, so that the window never starts below 0:
    // frame 50 searches from 0, frame 1000 from 872.
    const int lo = std::max(frame, snapWindow) - snapWindow;
    const int hi = std::min(frame + snapWindow, source.getNumSamples());
    if (hi - lo < 2 || source.getNumChannels() == 0)
        return frame;
    int best = frame, bestDistance = std::numeric_limits<int>::max();
    for (int channel = 0; channel < source.getNumChannels(); ++channel) {
        const float* samples = source.getReadPointer(channel);
        for (int i = lo; i + 1 < hi; ++i) {
            if (std::signbit(samples[i]) == std::signbit(samples[i + 1]))
                continue;
            // Of the two samples around the crossing the quieter one is taken: -0.3 followed by
            // 0.1 gives the second.
            const int candidate = std::abs(samples[i + 1]) < std::abs(samples[i]) ? i + 1 : i;
            const int distance = std::abs(candidate - frame);
            // At equal distance the first one found stays, which within a channel is the earlier
            // frame.
            if (distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
    }
    return best;
}

void GUI_BufferRenderer::createZoneAt(double c) {
    // The zone ends at 70% of the way to the end of the view: from frame 1000 with the view ending
    // at 11000, that is 8000. A zone of the same file starting at 5000 pulls it in to 1000 + 0.7 *
    // 4000 = 3800, so the new zone stops short of those after it.
    double r = c + 0.7 * (getViewEnd() - c);
    const auto zones = variation().usedZones();
    for (const auto& z : zones) {
        if (!isShownFile(z))
            continue;
        if (z.start <= c && c <= z.end)
            return;
        if (z.start > c && z.start < r)
            r = c + 0.7 * (z.start - c);
    }
    // A zone needs a frame of its own.
    if (int(c) == int(r) || !engine.hasFile())
        return;
    OSHelpers::Samples::addZoneFromFile(
        {settings, engine.getAudio(), engine.getFile(), engine.getNoteName}, fileName, int(c),
        int(r));
    // Leaves the separate choice of an audio file; otherwise zonesShown() would keep the new zone
    // hidden.
    settings.prop.currentAudioFile = -1;
    announce(&settings.prop.currentAudioFile);
    // A failed save is reported, but the zone stays in the set in memory and is shown all the
    // same.
    if (const auto saved = engine.saveFile(); !saved)
        editor.getDialogs().showErrorDialog("Save Failed", saved.error(), "OK");
    editor.getDirectMemory().refreshAll();
}

void GUI_BufferRenderer::mouseDown(const juce::MouseEvent& event) {
    const auto hit = findHandleAt(event.position);
    dragMode = hit.kind;
    dragZoneIndex = hit.zone;
    dragAnchor = xToFrame(event.position.x);
    // The drag computes every value from this copy, not from the last step, so limits met on the
    // way leave no trace when the pointer comes back.
    if (hit.zone >= 0)
        dragSnapshot = zone(hit.zone);
    // A press that grabs no handle scrolls the view when dragged.
    panning = hit.zone < 0;
    if (hit.kind == DragMode::fadeCurve)
        fadeDragAnchor = event.position.y;

    // Only a double-click away from the handles makes a zone, and one inside a zone ends here; the
    // first of the two clicks has already selected that zone.
    if (hit.zone < 0 && event.getNumberOfClicks() == 2 && fileName.isNotEmpty()) {
        const double c = xToFrame(event.position.x);
        for (const auto& z : variation().usedZones())
            if (isShownFile(z) && z.start <= c && c <= z.end)
                return;
        createZoneAt(c);
    }

    // Runs for a grabbed handle and after a new zone too, so that the zone being worked on becomes
    // the current one. Choosing a zone also gives up a separately chosen audio file.
    if (const int found = findZoneAt(event.position.x); found >= 0) {
        settings.prop.currentZone = uint16_t(found);
        settings.prop.currentAudioFile = -1;
        announce(&settings.prop.currentZone);
    }
}

void GUI_BufferRenderer::dragZone(const juce::MouseEvent& event) {
    // The zones may have become fewer since the press, and the index would then point at a free
    // slot.
    if (dragZoneIndex >= int(variation().usedZones().size()))
        return;
    auto& z = zone(dragZoneIndex);
    const auto* zoneAudio = engine.getSampleBuffer(z.path.toString());
    if (zoneAudio == nullptr)
        return;
    const int length = zoneAudio->getNumSamples();
    const int rate = engine.getSampleInfo(z.path.toString()).sampleRate;
    const auto& s = dragSnapshot;
    shiftHeld = event.mods.isShiftDown();
    // The whole distance since the press, in frames; it is added to the values of the snapshot.
    const int d = int(xToFrame(event.position.x)) - int(dragAnchor);
    const void* moved = nullptr;
    switch (dragMode) {
    case DragMode::start: {
        const int p = atLeastThenAtMost(snapToZeroCrossing(s.start + d), 0, s.end - minZoneFrames);
        z.start = p;
        // The loop start is pushed along by the zone's start and, as it is taken from the
        // snapshot, returns to its place when the start is dragged back.
        z.loopStart = std::max(p, s.loopStart);
        moved = &z.start;
        break;
    }
    case DragMode::end: {
        // A looped zone keeps twice the least length, so that its loop and the part before it each
        // get 1024 frames: from a start of 1000 the end stays at 3048 or later, which leaves room
        // for a loop start at 2024. The end of the audio still has the last word.
        const int shortest = s.start + minZoneFrames * (s.loopOn != 0 ? 2 : 1);
        const int p = atMostThenAtLeast(snapToZeroCrossing(s.end + d), shortest, length);
        z.end = p;
        z.loopStart = std::min(s.loopStart, p - minZoneFrames);
        moved = &z.end;
        break;
    }
    case DragMode::loopStart: {
        // The loop keeps at least 1024 frames, unless the zone is too short for that; then the
        // loop starts with the zone.
        const int p =
            atLeastThenAtMost(snapToZeroCrossing(s.loopStart + d), s.start, s.end - minZoneFrames);
        z.loopStart = p;
        moved = &z.loopStart;
        break;
    }
    case DragMode::crossfade: {
        // The handles lie before the loop start and the end, so dragging right shortens the fade:
        // 1000 frames moved by 100 become 900. The upper limit comes from the zone and its sample
        // rate.
        const int n = s.crossfade - d;
        z.crossfade = n < minCrossfade ? minCrossfade
                                       : std::min(OSHelpers::Samples::getMaxCrossfade(z, rate), n);
        moved = &z.crossfade;
        break;
    }
    case DragMode::fadeCurve: {
        // The stored -127 to 127 is worked on as -30 to 30. The speed depends on the bend at the
        // press: 0.01 units per pixel from a straight curve, 0.1 from the most bent one. From 0,
        // 100 pixels downwards give 1 unit, stored as 4. Beyond either end the stored extreme is
        // used, so the conversion to eight bits cannot overflow.
        const float c0 = float(s.fadeCurve) * curveRange / float(maxCurve);
        const float a = std::abs(c0);
        const float c = c0 + (event.position.y - fadeDragAnchor) *
                                 (0.003f * a * (2.0f - a / curveRange) + 0.01f);
        z.fadeCurve = int8_t(c > curveRange    ? maxCurve
                             : c < -curveRange ? -maxCurve
                                               : int(c * float(maxCurve) / curveRange));
        moved = &z.fadeCurve;
        break;
    }
    case DragMode::none:
        // Leaves before the shared steps below, which need a field to announce.
        return;
    }
    // Moving an edge changes how long a crossfade can be. It is limited again from its length at
    // the press, so it grows back when the edge does.
    if (dragMode == DragMode::start || dragMode == DragMode::end || dragMode == DragMode::loopStart)
        z.crossfade = std::min(OSHelpers::Samples::getMaxCrossfade(z, rate), s.crossfade);
    // Comes after the limits above, since it works on the zone as a whole, and before the
    // announcement, so that those who follow the field read the final values.
    OSHelpers::Samples::keepInsideAudio(z, length, rate);
    announce(moved);
}

void GUI_BufferRenderer::mouseDrag(const juce::MouseEvent& event) {
    if (dragZoneIndex < 0) {
        if (getWidth() <= 0)
            return;
        // Puts the frame that was pressed back under the pointer, so the waveform follows the
        // hand. At an end of the audio setViewRange() holds the view.
        const double start = dragAnchor - event.position.x * viewLength / getWidth();
        setViewRange(start, start + viewLength);
        return;
    }
    dragZone(event);
}

void GUI_BufferRenderer::mouseUp(const juce::MouseEvent&) {
    dragMode = DragMode::none;
    dragZoneIndex = -1;
    panning = false;
}

void GUI_BufferRenderer::mouseWheelMove(const juce::MouseEvent& event,
                                        const juce::MouseWheelDetails& wheel) {
    if (!wheelEnabled)
        return;
    float h = wheel.deltaX, v = wheel.deltaY;
    const bool shift = event.mods.isShiftDown();
    // Some systems report a wheel turned with shift as horizontal movement. It is moved to the
    // vertical value, so that it scrolls once, through the shift branch below.
    if (shift && wheel.deltaY == 0.0f && wheel.deltaX != 0.0f) {
        h = 0.0f;
        v = wheel.deltaX;
    }
    if (h != 0.0f)
        scrollBy(h * -wheelStep * viewLength);
    if (v == 0.0f)
        return;
    if (shift) {
        scrollBy(v * -wheelStep * viewLength);
        return;
    }
    if (getWidth() <= 0)
        return;
    // The pointer's distance from the left edge, in frames. The frame under the pointer stays
    // there: with a = 400 and a wheel step of 1, f is 0.3 and the start moves by 400 - 120 = 280,
    // leaving the pointer 120 frames into a view 0.3 times as long.
    const double a = event.position.x * viewLength / getWidth();
    // The limits keep a fast wheel from turning the view inside out: a step of 2 would give -0.4
    // and is held at 0.2.
    const double f = juce::jlimit(0.2, 1.9, 1.0 - zoomStep * double(v));
    const double start = viewStart + a - a * f;
    setViewRange(start, start + f * viewLength);
}

juce::MouseCursor GUI_BufferRenderer::getMouseCursor() {
    if (panning && dragZoneIndex < 0 && isMouseButtonDown())
        return juce::MouseCursor::DraggingHandCursor;
    const auto hit = findHandleAt(getMouseXYRelative().toFloat());
    const bool curveDrag = dragMode == DragMode::fadeCurve;
    if (hit.kind == DragMode::fadeCurve)
        return juce::MouseCursor::UpDownResizeCursor;
    if (hit.kind != DragMode::none)
        return curveDrag ? juce::MouseCursor::UpDownResizeCursor
                         : juce::MouseCursor::LeftRightResizeCursor;
    // A limited or snapped handle can fall behind the pointer during a drag, so with nothing under
    // the pointer the drag itself decides the cursor.
    if (curveDrag)
        return juce::MouseCursor::UpDownResizeCursor;
    if (dragMode != DragMode::none)
        return juce::MouseCursor::LeftRightResizeCursor;
    return juce::MouseCursor::NormalCursor;
}

} // namespace UserSamples
