/*
 * Shows the audio of the selected zone or chosen file in a main waveform and an overview strip,
 * and keeps the view range and the selection in step both ways. A changed selection queues
 * handleAsyncUpdate(), which hands the audio to both waveforms and restores the stored view. A
 * changed view comes back through viewChanged() and, once it has rested, storeView() saves it and
 * may select the zone that fills it. The frame over the strip turns mouse input into view ranges
 * of the main waveform, which reports them to its listeners. updatePlayback() moves the playheads
 * and, in follow mode, the selection too.
 */
#include "ui/parts/sampleeditor/display/GUI_SampleDisplay.h"

#include "samples/import/SetEditing.h"
#include "samples/sets/SampleEditorEngine.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/parts/sampleeditor/display/PlayingZones.h"
#include "ui/parts/sampleeditor/display/ZoomToZone.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

#include <map>

namespace UserSamples {

namespace {

constexpr int viewMemoryDelayMs = 100;
constexpr double longestView = 300.0; ///< seconds of audio that the main waveform shows at most
constexpr float frameInset = 2.0f;    ///< pixels between the frame's edge and the view area
constexpr double edgeReach = 20.0;    ///< pixels outside the view area that still grab its edge
constexpr float warningSize = 16.0f, warningOutlineSize = 18.0f;

SAMPLE_SETTINGS::Variation& currentVariation(SAMPLE_SETTINGS& settings) {
    return settings.variations[size_t(settings.prop.currentVariation % 16)];
}

// Null when the index lies past the used zones, as in a variation without any. A chosen audio file
// makes no difference here, so callers that must honour it look at currentAudioFile themselves.
const SAMPLE_PRESET* selectedZone(SAMPLE_SETTINGS& settings) {
    auto& variation = currentVariation(settings);
    const auto index = settings.prop.currentZone;
    return index < variation.usedZones().size() ? &variation.zones[index] : nullptr;
}

// With Shift held, some platforms report a vertical wheel as horizontal movement, so deltaX stands
// in when deltaY is zero.
float wheelAmount(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) {
    return event.mods.isShiftDown() && wheel.deltaY == 0.0f ? wheel.deltaX : wheel.deltaY;
}

} // namespace

// The display.

GUI_SampleDisplay::GUI_SampleDisplay(EditorContext& owner, SampleEditorEngine& set)
    : SkinnedComponent("sample"), editor(owner), engine(set), settings(set.getSettings()),
      inLabel("inLabel", "Sample Start", Kivo::Colour::text, Kivo::FontStyle::normal,
              juce::Justification::centredLeft),
      loopLabel("loopLabel", "Loop Point", Kivo::Colour::text, Kivo::FontStyle::normal,
                juce::Justification::centredLeft),
      renderer(owner, set), overview(owner, set), headers(owner, set, renderer),
      in(GUI_ExcerptView::Kind::start, owner, set), loops(GUI_ExcerptView::Kind::loop, owner, set),
      frame(owner, set, renderer, overview), watches(owner) {
    renderer.setName("renderer");
    overview.setName("overview");
    renderer.wheelEnabled = true;
    renderer.showZones = true;
    renderer.backgroundColour = juce::Colours::transparentBlack;
    renderer.setOpaque(false);
    overview.showZones = true;
    overview.alwaysPeaks = true;
    // The strip lets the mouse through, leaving all input there to the frame, which is added after
    // it and so lies on top.
    overview.setInterceptsMouseClicks(false, false);
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &renderer, &overview, &frame, &in, &loops, &headers, &inLabel, &loopLabel})
        addAndMakeVisible(child);

    auto& prop = settings.prop;
    watches.watch(
        {Kivo::BoundField::counter(prop.currentZone), Kivo::BoundField(prop.currentVariation),
         Kivo::BoundField(prop.currentAudioFile)},
        [this] { triggerAsyncUpdate(); }, true);
    // Setting the range here makes the renderer report back to viewChanged(), where the comparison
    // with the last view stops a range that did not change.
    watches.watch({Kivo::BoundField(prop.viewStart), Kivo::BoundField(prop.viewEnd)}, [this] {
        renderer.setViewRange(settings.prop.viewStart, settings.prop.viewEnd);
    });
    renderer.addListener(this);
}

// Runs while the renderer, a member, still exists.
GUI_SampleDisplay::~GUI_SampleDisplay() {
    renderer.removeListener(this);
}

void GUI_SampleDisplay::triggerUpdates() {
    triggerAsyncUpdate();
    in.triggerUpdate();
    loops.triggerUpdate();
}

void GUI_SampleDisplay::skinChanged() {
    const auto background = findColour(Kivo::Colour::display, true);
    const auto waveform = findColour(Kivo::Colour::text, true).withAlpha(0.7f);
    for (auto* view : {&renderer, &overview}) {
        view->backgroundColour = background;
        view->waveformColour = waveform;
        // An opaque component promises to fill its whole area, so the flag may be set only when
        // the skin's colour has no transparency.
        view->setOpaque(background.isOpaque());
        view->repaint();
    }
}

void GUI_SampleDisplay::handleAsyncUpdate() {
    const auto& prop = settings.prop;
    const auto* zone = selectedZone(settings);
    juce::String name = zone != nullptr ? zone->path.toString() : juce::String();
    // A chosen file takes precedence over the zone. An index past the folder's files gives an
    // empty name, which clears both waveforms below.
    if (prop.currentAudioFile >= 0) {
        const auto files = OSHelpers::Samples::getAudioFileNames(engine.getFile());
        name = prop.currentAudioFile < files.size() ? files[prop.currentAudioFile].getFileName()
                                                    : juce::String();
    }
    const auto* audio = name.isNotEmpty() ? engine.getSampleBuffer(name) : nullptr;
    if (audio == nullptr) {
        // Clearing also forgets the file name, so the next audio found differs by name and is
        // shown afresh.
        renderer.clear();
        overview.clear();
        return;
    }
    // A load or clear of the set lets its audio go: a file of the same name is new audio.
    const bool sameAudio = shownGeneration == engine.getAudioGeneration();
    shownGeneration = engine.getAudioGeneration();
    // Showing audio resets the view to the whole file, so it is skipped while file and generation
    // stay the same; moving between zones of one file keeps the zoom.
    if (!sameAudio || name != renderer.fileName) {
        renderer.fileName = name;
        renderer.showSetAudio(*audio);
        // At 44100 Hz this allows 13,230,000 frames. The overview gets no such limit, as it has to
        // show the whole file.
        renderer.setMaxViewLength(engine.getSampleInfo(name).sampleRate * longestView);
    }
    if (!sameAudio || name != overview.fileName) {
        overview.fileName = name;
        overview.showSetAudio(*audio);
    }
    // A negative viewEnd stands for no stored view and leaves the range as it is.
    if (prop.viewEnd >= 0.0)
        renderer.setViewRange(prop.viewStart, prop.viewEnd);
}

// The casts narrow without a check, so callers must pass indexes that fit 8 and 16 bits. The zone
// and the -1 that leaves file mode are both written before the zone is announced, so whoever
// reacts finds them together. The variation is announced only when it changes, the zone every
// time.
void GUI_SampleDisplay::select(int variation, int zone) {
    auto& prop = settings.prop;
    auto& binder = editor.getDirectMemory();
    if (prop.currentVariation != variation) {
        prop.currentVariation = uint8_t(variation);
        binder.refresh(&prop.currentVariation);
    }
    prop.currentZone = uint16_t(zone);
    prop.currentAudioFile = -1;
    binder.refresh(&prop.currentZone);
}

void GUI_SampleDisplay::updatePlayback() {
    const auto playing = getPlayingZones(engine);
    if (playing.empty()) {
        renderer.setMarkers({});
        overview.setMarkers({});
        return;
    }
    const auto& first = playing.front();
    const auto& prop = settings.prop;
    const auto& played = settings.variations[size_t(first.variation)].zones[size_t(first.zone)];
    const auto playedFile = played.path.toString();
    const auto* selected = selectedZone(settings);
    // Taken before select() below changes the selection, since the comparison needs the file that
    // was selected until now.
    const auto selectedFile = selected != nullptr ? selected->path.toString() : juce::String();

    if (prop.follow != 0) {
        const bool otherFile = prop.currentAudioFile >= 0 || playedFile != selectedFile;
        const bool otherZone =
            first.variation != prop.currentVariation || first.zone != prop.currentZone;
        if (otherFile || otherZone) {
            select(first.variation, first.zone);
            // Zooming comes after select(), when the selection already names the zone being
            // played.
            zoomToZone(editor, engine, first.zone);
            if (otherFile)
                return; // the playheads follow once the other file shows
        }
    }
    const auto markers = getPlayPositions(engine, playing, renderer.fileName);
    renderer.setMarkers(markers);
    overview.setMarkers(markers);
}

// Waits for the view to rest before storing it. Each change raises the counter, and a delayed call
// stores only if its own number is still the latest: with changes at 0, 40 and 80 ms, the first
// two calls do nothing and the third stores at 180 ms. The weak reference covers a display
// destroyed in the meantime, and the choice is captured now so that storeView() can tell whether
// the selection moved during the wait.
void GUI_SampleDisplay::viewChanged() {
    // The renderer also reports a view that stayed, as a new selection shows it again; that one
    // must not select the zone that fills it in place of the one just chosen.
    const juce::Range<double> view{renderer.getViewStart(), renderer.getViewEnd()};
    if (view == lastView)
        return;
    lastView = view;
    juce::Timer::callAfterDelay(viewMemoryDelayMs,
                                [display = juce::WeakReference<GUI_SampleDisplay>(this),
                                 change = ++viewChanges, choice = currentChoice()] {
                                    if (display != nullptr && display->viewChanges == change)
                                        display->storeView(choice);
                                });
}

GUI_SampleDisplay::Choice GUI_SampleDisplay::currentChoice() const {
    return {int(settings.prop.currentVariation), int(settings.prop.currentZone)};
}

void GUI_SampleDisplay::storeView(Choice whenViewChanged) {
    // A view of no audio is not the set's, nor one of a file that the selection has left and that
    // still shows until the display follows it.
    if (renderer.fileName.isEmpty() || int(renderer.getTotalLength()) == 0)
        return;
    auto& prop = settings.prop;
    if (const auto* selected = selectedZone(settings);
        prop.currentAudioFile < 0 && selected != nullptr &&
        selected->path.toString() != renderer.fileName)
        return;
    // The detour through float keeps only 24 significant bits: a view start of 16,777,217 is
    // stored as 16,777,216.
    prop.viewStart = double(float(renderer.getViewStart()));
    prop.viewEnd = double(float(renderer.getViewEnd()));
    // The view is kept in any case, but the selection is left alone when a file is chosen or when
    // another zone was selected during the delay.
    if (prop.currentAudioFile >= 0 || currentChoice() != whenViewChanged)
        return;
    // The first zone that covers more than half of the view is selected. For a view of 1000 to
    // 3000, a zone of 500 to 1900 covers 900 frames and fails, while one of 1900 to 4000 covers
    // 1100 and wins.
    const double s = prop.viewStart, e = std::max(prop.viewEnd, s), half = (e - s) / 2.0;
    const auto& variation = currentVariation(settings);
    int touched = -1, touching = 0;
    for (int index = 0; index < int(variation.usedZones().size()); ++index) {
        const auto& z = variation.zones[size_t(index)];
        if (z.path.toString() != renderer.fileName)
            continue;
        const double a = z.start, b = std::max(z.end, z.start);
        // Taking the larger start as a floor gives 0 for zones outside the view: for 4000 to 5000
        // against a view of 1000 to 3000 it is 4000 - 4000.
        const double overlap = std::max(std::min(e, b), std::max(s, a)) - std::max(s, a);
        if (overlap > half) {
            if (index != prop.currentZone)
                select(prop.currentVariation, index);
            // Also ends the search when the covering zone is already selected, so no later zone
            // can take its place.
            return;
        }
        if (b > s && e > a) {
            touched = index;
            ++touching;
        }
    }
    // Without a covering zone, a small one is selected only if it is alone in the view; with two
    // or more the choice would be arbitrary, so the selection stays. Zones that merely meet the
    // view's edge do not count.
    if (touching == 1 && touched != prop.currentZone)
        select(prop.currentVariation, touched);
}

// The frame over the overview.

GUI_OverviewFrame::GUI_OverviewFrame(EditorContext& owner, SampleEditorEngine& set,
                                     GUI_BufferRenderer& mainWaveform,
                                     GUI_BufferRenderer& overviewStrip)
    : SkinnedComponent("frame"), settings(set.getSettings()), waveform(mainWaveform),
      overview(overviewStrip), watches(owner) {
    waveform.addListener(this);
    watches.watch(Kivo::BoundField(settings.prop.numVariations), [this] { repaint(); }, true);
    // The warning signs depend on the root, power, span and path of the zones, so a change in the
    // table needs a repaint.
    watches.watchRange(
        &settings.variations, sizeof(settings.variations), [this] { repaint(); }, true);
}

// The waveform must outlive this frame, which unregisters from it here.
GUI_OverviewFrame::~GUI_OverviewFrame() {
    waveform.removeListener(this);
}

// Maps the waveform's view to pixels of this component, and frameAt() is its inverse. With a width
// of 404 the inner width is 400, so a view of 250 to 500 in 1000 frames spans x 102 to 202.
// Without audio the result is empty, which also avoids dividing by zero.
juce::Rectangle<double> GUI_OverviewFrame::getViewArea() const {
    const int total = int(waveform.getTotalLength());
    if (total == 0)
        return {};
    const double inner = std::max(getWidth() - 4, 0);
    const double left = frameInset + inner * waveform.getViewStart() / total;
    const double right = frameInset + inner * waveform.getViewEnd() / total;
    return {left, frameInset, right - left, double(std::max(getHeight() - 4, 0))};
}

// Not limited to the file: an x outside the inner area gives a negative frame or one past the end.
// The drags use differences of these values and leave it to the waveform to deal with the range.
double GUI_OverviewFrame::frameAt(float x) const {
    const double inner = std::max(getWidth() - 4, 0);
    return inner > 0.0 ? int(waveform.getTotalLength()) * (x - frameInset) / inner : 0.0;
}

void GUI_OverviewFrame::paint(juce::Graphics& g) {
    if (int(waveform.getTotalLength()) == 0)
        return;
    const auto view = getViewArea().toFloat();
    const auto inner = getLocalBounds().toFloat().reduced(frameInset);
    g.setColour(juce::Colours::black.withAlpha(0.5f));
    g.fillRect(juce::Rectangle<float>::leftTopRightBottom(
        inner.getX(), inner.getY(), std::max(inner.getX(), view.getX()), inner.getBottom()));
    // The limit keeps the rectangle's left side from passing its right one when the view reaches
    // the file's end.
    g.fillRect(juce::Rectangle<float>::leftTopRightBottom(
        std::min(inner.getRight(), view.getRight()), inner.getY(), inner.getRight(),
        inner.getBottom()));

    // Zones of the shown file whose root another switched-on zone shares.
    const auto* selected = selectedZone(settings);
    if (selected != nullptr) {
        const auto zones = currentVariation(settings).usedZones();
        // Counts the switched-on zones of the whole variation, whatever their file. Three zones on
        // root 60 with one switched off count 2, so the two others qualify for a sign.
        std::map<int, int> perRoot;
        for (const auto& z : zones)
            if (z.power != 0)
                ++perRoot[z.rootKey];
        const auto path = selected->path.toString();
        const float cy = float(getHeight()) / 2.0f;
        for (const auto& z : zones) {
            if (z.power == 0 || perRoot[z.rootKey] < 2 || z.path.toString() != path)
                continue;
            const float x0 = float(overview.frameToX(z.start)),
                        x1 = float(overview.frameToX(z.end));
            // frameToX() answers in the strip's own pixels, and the inset moves that to this
            // component's: edges at 100 and 180 put the sign at 142.
            const float cx = frameInset + x0 + (x1 - x0) / 2.0f;
            if (cx <= 0.0f || cx >= float(getWidth()))
                continue;
            const juce::Point<float> centre(cx, cy);
            g.setColour(juce::Colours::white.withAlpha(0.8f));
            // The smaller white triangle is painted first, so that it lies beneath the red sign.
            g.fillPath(Kivo::getIconImage(
                "solid_triangle.svg", 0,
                juce::Rectangle<float>(warningSize, warningSize).withCentre(centre)));
            g.setColour(juce::Colours::red.withAlpha(0.6f));
            g.fillPath(Kivo::getIconImage(
                "solid_triangle-exclamation.svg", 0,
                juce::Rectangle<float>(warningOutlineSize, warningOutlineSize).withCentre(centre)));
        }
    }
    if (dynamic_cast<Kivo::GUI_LookAndFeel*>(&getLookAndFeel()) != nullptr)
        Kivo::outlineRoundedRectangle(g, view, findColour(Kivo::Colour::text, true), 2.0f,
                                      Kivo::CornerMask::all, 1.0f);
}

// Finds which part of the view area a point would grab. The edges reach 20 pixels outwards but at
// most a quarter of the width inwards, so half of a narrow area still moves it: at x 100 and width
// 40, the left edge takes 80 to 110, moving 110 to 130 and the right edge 130 to 160.
GUI_OverviewFrame::Drag GUI_OverviewFrame::zoneAt(juce::Point<float> p) const {
    if (int(waveform.getTotalLength()) == 0)
        return Drag::none;
    const auto view = getViewArea();
    const double x = view.getX(), w = view.getWidth();
    const double hw = std::min(w / 4.0, edgeReach);
    if (p.y < view.getY() || p.y >= view.getBottom())
        return Drag::none;
    if (p.x >= std::max(x - edgeReach, 0.0) && p.x < x + hw)
        return Drag::leftEdge;
    if (p.x >= x + w - hw && p.x < std::min(x + w + edgeReach, double(getWidth())))
        return Drag::rightEdge;
    if (p.x >= x + hw && p.x < x + w - hw)
        return Drag::move;
    return Drag::none;
}

juce::MouseCursor GUI_OverviewFrame::getMouseCursor() {
    // During a drag the grabbed part decides, so the cursor holds even when the pointer leaves
    // that part.
    const auto shown = drag != Drag::none ? drag : zoneAt(getMouseXYRelative().toFloat());
    switch (shown) {
    case Drag::leftEdge:
    case Drag::rightEdge:
        return juce::MouseCursor::LeftRightResizeCursor;
    case Drag::move:
        return juce::MouseCursor::DraggingHandCursor;
    case Drag::none:
        break;
    }
    return juce::MouseCursor::NormalCursor;
}

void GUI_OverviewFrame::mouseDown(const juce::MouseEvent& event) {
    if (int(waveform.getTotalLength()) == 0) {
        drag = Drag::none;
        return;
    }
    dragAnchor = frameAt(event.position.x);
    dragStart = waveform.getViewStart();
    dragEnd = waveform.getViewEnd();
    drag = zoneAt(event.position);
    if (drag == Drag::none) {
        // A press beside the view area centres the view there and goes on as a move: with 250 to
        // 500 shown, a press at frame 800 asks for 675 to 925. The range is read back because the
        // waveform may not have taken it as asked.
        drag = Drag::move;
        const double half = (dragEnd - dragStart) / 2.0;
        waveform.setViewRange(dragAnchor - half, dragAnchor + half);
        dragStart = waveform.getViewStart();
        dragEnd = waveform.getViewEnd();
    }
    mouseDrag(event);
}

void GUI_OverviewFrame::mouseDrag(const juce::MouseEvent& event) {
    // Measured from the press and applied to the range of that moment, so events do not add up.
    // frameAt() does not depend on the view, so moving the view cannot disturb the measure.
    const double delta = frameAt(event.position.x) - dragAnchor;
    switch (drag) {
    case Drag::leftEdge:
        waveform.setViewStart(dragStart + delta);
        break;
    case Drag::rightEdge:
        waveform.setViewEnd(dragEnd + delta);
        break;
    case Drag::move:
        waveform.setViewRange(dragStart + delta, dragEnd + delta);
        break;
    case Drag::none:
        break;
    }
}

void GUI_OverviewFrame::mouseUp(const juce::MouseEvent&) {
    drag = Drag::none;
}

void GUI_OverviewFrame::mouseWheelMove(const juce::MouseEvent& event,
                                       const juce::MouseWheelDetails& wheel) {
    if (!getViewArea().contains(event.position.toDouble()))
        return;
    const float amount = wheelAmount(event, wheel);
    if (amount == 0.0f)
        return;
    // A step of 0.5 gives 0.65 and -0.5 gives 1.35; the limits keep the factor positive for large
    // steps. The frame under the pointer is the anchor.
    const double factor = juce::jlimit(0.2, 1.9, 1.0 - 0.7 * double(amount));
    waveform.zoomAround(frameAt(event.position.x), factor);
}

} // namespace UserSamples
