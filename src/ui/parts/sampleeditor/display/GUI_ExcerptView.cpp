/*
 * Copies short stretches of the selected zone's audio into small waveform panes, and turns drags
 * and wheel steps over them into edits of the settings. Those settings are the shared state: the
 * mouse handlers write to them and announce the change, the bindings made in the constructor queue
 * an asynchronous update, and update() cuts new excerpts. shownZone() decides for updating,
 * dragging and the seam line alike whether there is a zone to work on. A drag needs mouseDown()
 * first, which fixes the side, the anchor frame and the zone snapshot that mouseDrag() measures
 * from.
 */
#include "ui/parts/sampleeditor/display/GUI_ExcerptView.h"

#include "samples/import/SetEditing.h"
#include "samples/sets/SampleEditorEngine.h"
#include "ui/editor/EditorContext.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace UserSamples {

namespace {

constexpr int minZoneFrames = 1024;
constexpr float minLength = 10.0f, maxLength = 1000.0f; ///< frames shown
constexpr float minGain = 1.0f, maxGain = 50.0f;
constexpr float edgeFade = 50.0f; ///< pixels at the start view's right edge
/// The page sets each view's title 10 px inside its top-left corner, 15 px tall; the waveform
/// starts 3 px below it, so that a loud or magnified excerpt never runs through the text.
constexpr int titleStrip = 10 + 15 + 3;
// Indexes into the panes. The start view has just the first two and uses them for channels 0 and
// 1, whatever their names say.
enum Pane { end0, end1, start0, start1 };

// Turns a wheel step into a multiplier: 0.2 gives 0.86 and -0.2 gives 1.14. The limits keep a
// large step from reaching zero or below, as a step of 2 would with -0.4.
float wheelFactor(float amount) {
    return juce::jlimit(0.2f, 1.9f, 1.0f - 0.7f * amount);
}

/// N frames of one channel from `first` on, silent where the audio has none.
juce::AudioBuffer<float> excerpt(const juce::AudioBuffer<float>& audio, int channel, int first,
                                 int frames, float gain) {
    juce::AudioBuffer<float> out(1, frames);
    out.clear();
    // The stretch may begin before the audio does: `first` -40 with 100 frames copies frames 0 to
    // 59 to position 40, so the excerpt keeps its length and alignment behind 40 silent frames.
    const int from = std::max(first, 0);
    const int to = std::min(first + frames, audio.getNumSamples());
    if (to > from && !audio.hasBeenCleared())
        out.copyFrom(0, from - first, audio, channel, from, to - from);
    out.applyGain(gain);
    return out;
}

} // namespace

GUI_ExcerptView::GUI_ExcerptView(Kind shows, EditorContext& owner, SampleEditorEngine& set)
    : SkinnedComponent(shows == Kind::start ? "in" : "loops"), kind(shows), editor(owner),
      engine(set), settings(set.getSettings()), watches(owner) {
    for (int i = 0; i < numPanes(); ++i) {
        auto& pane = panes[size_t(i)];
        pane = std::make_unique<GUI_BufferRenderer>(editor, engine);
        pane->setOpaque(false);
        pane->backgroundColour = juce::Colours::transparentBlack;
        // The panes let the mouse through, so that presses and wheel steps arrive at this view,
        // which works out the pane itself.
        pane->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*pane);
    }
    auto& prop = settings.prop;
    // A burst of changes ends in one rebuild, since an update that is already pending is not
    // queued again.
    const auto onChange = [this] { triggerAsyncUpdate(); };
    watches.watch({Kivo::BoundField::counter(prop.currentZone),
                   Kivo::BoundField(prop.currentAudioFile), Kivo::BoundField(prop.currentVariation),
                   Kivo::BoundField(viewLength()), Kivo::BoundField(viewGain())},
                  onChange, true);
    watches.watchRange(&settings.variations, sizeof(settings.variations), onChange, true);
    triggerAsyncUpdate();
}

float& GUI_ExcerptView::viewLength() const {
    return kind == Kind::start ? settings.prop.startViewLength : settings.prop.loopViewLength;
}

float& GUI_ExcerptView::viewGain() const {
    return kind == Kind::start ? settings.prop.startViewGain : settings.prop.loopViewGain;
}

// Null while an audio file is chosen instead of a zone (currentAudioFile from 0 up), when the
// index lies past the used zones, and in the loop view when the zone's loop is off. The modulo
// keeps the variation index within 0 to 15.
SAMPLE_PRESET* GUI_ExcerptView::shownZone() const {
    const auto& prop = settings.prop;
    auto& variation = settings.variations[size_t(prop.currentVariation % 16)];
    if (prop.currentAudioFile >= 0 || prop.currentZone >= variation.usedZones().size())
        return nullptr;
    auto& zone = variation.zones[prop.currentZone];
    if (kind == Kind::loop && zone.loopOn == 0)
        return nullptr;
    return &zone;
}

void GUI_ExcerptView::clearPanes() {
    for (int i = 0; i < numPanes(); ++i)
        panes[size_t(i)]->clear();
}

void GUI_ExcerptView::update() {
    const auto* zone = shownZone();
    const auto* audio = zone != nullptr ? engine.getSampleBuffer(zone->path.toString()) : nullptr;
    if (audio == nullptr || audio->getNumChannels() == 0) {
        clearPanes();
        return;
    }
    const int frames = int(juce::jlimit(minLength, maxLength, viewLength()));
    const float gain = juce::jlimit(minGain, maxGain, viewGain());
    const bool stereo = audio->getNumChannels() == 2;
    for (int channel = 0; channel < 2; ++channel) {
        // With any channel count but two, only channel 0 is drawn, and the second channel's panes
        // must be emptied of what an earlier zone left there.
        if (channel == 1 && !stereo) {
            panes[1]->clear();
            if (kind == Kind::loop)
                panes[start1]->clear();
            continue;
        }
        if (kind == Kind::start) {
            panes[size_t(channel)]->setBuffer(excerpt(*audio, channel, zone->start, frames, gain));
        } else {
            panes[size_t(start0 + channel)]->setBuffer(
                excerpt(*audio, channel, zone->loopStart, frames, gain));
            // The left pane stops one frame short of the zone's end, so that it meets the loop
            // start at the middle: end 5000 with 200 frames shows 4800 to 4999.
            panes[size_t(end0 + channel)]->setBuffer(
                excerpt(*audio, channel, zone->end - frames, frames, gain));
        }
    }
    repaint();
}

void GUI_ExcerptView::skinChanged() {
    const auto colour = findColour(Kivo::Colour::text, true).withAlpha(0.7f);
    for (int i = 0; i < numPanes(); ++i)
        panes[size_t(i)]->waveformColour = colour;
    repaint();
}

void GUI_ExcerptView::resized() {
    const auto area = getLocalBounds().withTrimmedTop(titleStrip);
    if (kind == Kind::start) {
        // Both channels share one area; the transparent pane backgrounds let each show through the
        // other.
        for (int i = 0; i < numPanes(); ++i)
            panes[size_t(i)]->setBounds(area);
        return;
    }
    const int half = area.getWidth() / 2;
    for (const int i : {end0, end1})
        panes[size_t(i)]->setBounds(area.withWidth(half));
    for (const int i : {start0, start1})
        panes[size_t(i)]->setBounds(area.withTrimmedLeft(half));
}

void GUI_ExcerptView::paint(juce::Graphics& g) {
    if (kind == Kind::start)
        g.fillAll(findColour(Kivo::Colour::display, true));
    else
        g.fillAll(findColour(Kivo::Colour::text, true).withMultipliedAlpha(0.05f));
}

void GUI_ExcerptView::paintOverChildren(juce::Graphics& g) {
    const float width = float(getWidth()), height = float(getHeight());
    if (kind == Kind::start) {
        // Drawn over the panes, the waveform melts into the background towards the right edge. A
        // view narrower than 50 pixels fades across its whole width.
        const float w = std::min(width, edgeFade);
        const auto colour = findColour(Kivo::Colour::display, true);
        g.setGradientFill(juce::ColourGradient(colour.withAlpha(0.0f), width - w, 0.0f, colour,
                                               width, 0.0f, false));
        g.fillRect(width - w, 0.0f, w, height);
        return;
    }
    if (const auto* zone = shownZone(); zone != nullptr && !zone->path.empty()) {
        g.setColour(juce::Colours::white.withAlpha(0.2f));
        g.fillRect(width * 0.5f - 0.5f, 0.0f, 1.0f, height);
    }
}

double GUI_ExcerptView::frameInPane(float x) const {
    const auto& pane = *panes[size_t(kind == Kind::loop && !endSide ? start0 : end0)];
    const float local = x - float(pane.getX());
    return pane.getWidth() > 0
               ? pane.getViewStart() + local * pane.getViewLength() / pane.getWidth()
               : 0.0;
}

void GUI_ExcerptView::mouseDown(const juce::MouseEvent& event) {
    const auto* zone = shownZone();
    if (zone == nullptr) {
        dragAnchor = -1.0;
        return;
    }
    // The side must be set before frameInPane() reads it. It then holds for the whole drag, even
    // when the pointer crosses the middle.
    endSide = event.position.x < float(getWidth()) * 0.5f;
    dragAnchor = frameInPane(event.position.x);
    dragSnapshot = *zone;
}

void GUI_ExcerptView::mouseDrag(const juce::MouseEvent& event) {
    auto* zone = shownZone();
    if (zone == nullptr || dragAnchor < 0.0)
        return;
    const auto name = zone->path.toString();
    const auto* audio = engine.getSampleBuffer(name);
    if (audio == nullptr)
        return;
    const int length = audio->getNumSamples();
    const int rate = engine.getSampleInfo(name).sampleRate;
    // The audio follows the pointer: pressed at pane frame 120 and now at 100, d is 20 and a start
    // of 5000 becomes 5020. Working from the snapshot keeps successive drag events from adding up.
    const double d = dragAnchor - frameInPane(event.position.x);
    const auto& s = dragSnapshot;
    const void* moved = nullptr;
    if (kind == Kind::start) {
        const int p = int(s.start + d);
        // A looped zone may start as late as its loop start; otherwise 1024 frames must remain, so
        // an end of 9000 allows a start up to 7976.
        const int last = zone->loopOn != 0 ? zone->loopStart : zone->end - minZoneFrames;
        zone->start = p < 0 ? 0 : std::min(p, last);
        // With the loop off, the start can pass the stored loop start, which is then carried along
        // so that it never lies before the zone.
        zone->loopStart = std::max(zone->loopStart, zone->start);
        moved = &zone->start;
    } else if (endSide) {
        const int p = int(s.end + d);
        // The audio's end wins over the shortest loop.
        zone->end = std::min(length, std::max(p, s.loopStart + minZoneFrames));
        moved = &zone->end;
    } else {
        const int p = int(s.loopStart + d);
        // The zone's start wins over the shortest loop: with start 4000 and end 4600 the upper
        // limit is 3576, and the loop start stays at 4000.
        zone->loopStart = std::max(s.start, std::min(s.end - minZoneFrames, p));
        moved = &zone->loopStart;
    }
    // Limited from the snapshot's value, so a crossfade that shrank during the drag grows back
    // when the pointer returns. The limit depends on the moved zone, hence the place after the
    // edits.
    zone->crossfade = std::min(OSHelpers::Samples::getMaxCrossfade(*zone, rate), s.crossfade);
    OSHelpers::Samples::keepInsideAudio(*zone, length, rate);
    editor.getDirectMemory().refresh(moved);
}

void GUI_ExcerptView::mouseWheelMove(const juce::MouseEvent& event,
                                     const juce::MouseWheelDetails& wheel) {
    float amount = wheel.deltaY;
    if (event.mods.isShiftDown() && wheel.deltaY == 0.0f)
        amount = wheel.deltaX;
    if (amount == 0.0f)
        return;
    auto& binder = editor.getDirectMemory();
    if (event.mods.isCtrlDown()) {
        // The sign is turned so that the same wheel direction magnifies and shows fewer frames: a
        // step of 0.2 takes the gain from 2 to 2.28 or, without Ctrl, the length from 200 to 172.
        if (!wheel.isReversed)
            amount = -amount;
        viewGain() = juce::jlimit(minGain, maxGain, wheelFactor(amount) * viewGain());
        binder.refresh(&viewGain());
    } else {
        viewLength() = juce::jlimit(minLength, maxLength, wheelFactor(amount) * viewLength());
        binder.refresh(&viewLength());
    }
}

juce::MouseCursor GUI_ExcerptView::getMouseCursor() {
    return dragAnchor >= 0.0 ? juce::MouseCursor::DraggingHandCursor
                             : juce::MouseCursor::NormalCursor;
}

} // namespace UserSamples
