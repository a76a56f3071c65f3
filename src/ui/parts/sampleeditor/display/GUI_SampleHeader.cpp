/*
 * Lays a header over the stretch of waveform of each used zone in the current variation that plays
 * the selected zone's file, and paints a coloured block behind it. View changes and edits to the
 * variations ask for an asynchronous update, which places the headers again and repaints, while a
 * change of selection just repaints. A header edits its zone's record in place through the shared
 * settings, then refreshes the bindings so that other views follow. Each header must get its
 * bounds before its zone, because the name and the play button depend on its width.
 */
#include "ui/parts/sampleeditor/display/GUI_SampleHeader.h"

#include "engine/edits/SampleUpdateTask.h"
#include "samples/import/SetEditing.h"
#include "samples/import/ZoneImport.h"
#include "samples/sets/SampleEditorEngine.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/widgets/binding/MoraDirectMemory.h"
#include "ui/widgets/keyboard/LayerColours.h"

namespace UserSamples {

namespace {

constexpr int playFrom = 105; ///< pixels of header width from which play and stop show
// A preview can end by itself, so a header polls the engine at this interval to know when to show
// play again.
constexpr int auditionPollMs = 30;
constexpr float percent = 0.01f;
constexpr int topCorners = 3;  ///< top-left and top-right
constexpr double farOut = 1e6; ///< pixels
/// Narrower than this a name would show a letter or a part of one, which reads as a button.
constexpr int shortestName = 28; ///< pixels

// The index wraps at 16, so a stored 17 gives variation 1.
SAMPLE_SETTINGS::Variation& currentVariation(SAMPLE_SETTINGS& settings) {
    return settings.variations[size_t(settings.prop.currentVariation % 16)];
}

// Null when the index is not below the number of used zones, as in an empty variation, so callers
// must check.
const SAMPLE_PRESET* selectedZone(SAMPLE_SETTINGS& settings) {
    auto& variation = currentVariation(settings);
    const auto index = settings.prop.currentZone;
    return index < variation.usedZones().size() ? &variation.zones[index] : nullptr;
}

} // namespace

GUI_SampleHeaderButton::GUI_SampleHeaderButton(const juce::String& name, juce::String iconName,
                                               float size)
    : Button(name), icon(std::move(iconName)), iconSize(size) {
    setWantsKeyboardFocus(true);
}

// Taking the one-pixel divider off the right also narrows the area, so the icon is centred in what
// remains. Buttons that don't toggle stay at half opacity.
void GUI_SampleHeaderButton::paintButton(juce::Graphics& g, bool, bool) {
    auto area = getLocalBounds().toFloat();
    g.setColour(findColour(Kivo::Colour::containerBG, true));
    g.fillRect(area.removeFromRight(1.0f));
    const auto colour =
        findColour(Kivo::Colour::text, true).withMultipliedAlpha(getToggleState() ? 1.0f : 0.5f);
    g.setColour(colour);
    g.fillPath(Kivo::getIconImage(icon, 0, area.withSizeKeepingCentre(iconSize, iconSize)));
}

// One zone's header.

GUI_SampleHeader::Header::Header(EditorContext& owner, SampleEditorEngine& set)
    : SkinnedComponent("sample header"), editor(owner), engine(set), settings(set.getSettings()),
      toggles(owner, Kivo::BindingSet::Commit::own) {
    power.icon = Kivo::Icons::boreal_power;
    close.icon = Kivo::Icons::shClose;
    loop.icon = Kivo::Icons::shLoop;
    fade.icon = Kivo::Icons::shFade;
    play.icon = "solid_play.svg";
    stop.icon = "solid_stop.svg";
    for (auto* toggle : {&power, &loop, &fade})
        toggle->setClickingTogglesState(true);
    name.setName("name");
    name.justification = juce::Justification::centredLeft;
    // Clicks on the name fall through to the header, whose mouseDown selects the zone.
    name.setInterceptsMouseClicks(false, false);

    // Starts at 1 because JUCE takes 0 as no explicit order.
    int order = 1;
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &power, &close, &loop, &fade, &play, &stop, &name}) {
        addAndMakeVisible(child);
        child->setExplicitFocusOrder(order++);
    }
    stop.setVisible(false);

    // Sorting can move records to other indices, hence a refresh of everything and not of one
    // field.
    power.onClick = [this] {
        OSHelpers::Samples::sortAndSplitKeys(settings, settings.prop.currentVariation);
        editor.getDirectMemory().refreshAll();
    };
    loop.onClick = [this] {
        auto& z = zone();
        // The loop start must lie strictly between start and end, otherwise it goes to the middle.
        // With start 1000, end 5000 and loop start 1000 it becomes 1000 + 4000 / 2 = 3000. The
        // check against the audio's length is left out when the engine returns no buffer.
        if (z.loopOn != 0 && !(z.start < z.loopStart && z.loopStart < z.end)) {
            z.loopStart = z.start + (z.end - z.start) / 2;
            const auto file = z.path.toString();
            if (const auto* audio = engine.getSampleBuffer(file))
                OSHelpers::Samples::keepInsideAudio(z, audio->getNumSamples(),
                                                    engine.getSampleInfo(file).sampleRate);
            editor.getDirectMemory().refresh(&z.loopStart);
        }
    };
    fade.onClick = [this] {
        auto& z = zone();
        if (z.loopOn == 0)
            return;
        // A length that is already set survives switching the fade off and on; zero gets a
        // default. A loop of 4000 frames with xfadeLen 25 wants 1000, which is then limited by the
        // loop length and the zone's maximum.
        if (z.crossfadeOn != 0 && z.crossfade == 0) {
            const int loopLength = z.end - z.loopStart;
            const int wanted =
                int(float(loopLength) * float(settings.importOptions.xfadeLen) * percent);
            const int rate = engine.getSampleInfo(z.path.toString()).sampleRate;
            z.crossfade =
                std::min({loopLength, wanted, OSHelpers::Samples::getMaxCrossfade(z, rate)});
        }
        auto& binder = editor.getDirectMemory();
        binder.refresh(&z.crossfadeOn);
        binder.refresh(&z.crossfade);
    };
    // The timer must run from here on, since showPlayState reads it as the sign that the zone is
    // playing.
    play.onClick = [this] {
        engine.startPreview(zone());
        play.setVisible(false);
        stop.setVisible(getWidth() >= playFrom);
        startTimer(auditionPollMs);
    };
    // The buttons are not swapped here: the next timer tick finds the preview ended and does it.
    stop.onClick = [this] { engine.stopPreview(); };
    close.onClick = [this] {
        OSHelpers::Samples::removeZone(settings, settings.prop.currentVariation, zoneIndex);
        if (const int slot = engine.getSelection().oscillator; slot >= 0)
            OSHelpers::Samples::updateEngineSample(editor.getOS(), slot);
        editor.getDirectMemory().refreshAll(); // the strip places its headers again later
    };
}

GUI_SampleHeader::Header::~Header() = default;

// A negative index reads the first record, so code that must tell whether a zone was set checks
// zoneIndex itself. The reference is to a slot, which may hold another zone after a sort or
// removal.
SAMPLE_PRESET& GUI_SampleHeader::Header::zone() const {
    return currentVariation(settings).zones[size_t(std::max(zoneIndex, 0))];
}

// Forgetting the record makes the next setZone bind the toggles again, even to the same one.
void GUI_SampleHeader::Header::unbind() {
    toggles.clear();
    boundRecord = nullptr;
}

void GUI_SampleHeader::Header::setZone(int index) {
    zoneIndex = index;
    auto& z = zone();
    const auto shown = z.displayName.toString();
    name.setTitle(shown);
    fitName();
    setTitle("sample header " + shown);
    // A variation change or a re-sort may put another record under the same index.
    if (boundRecord != &z) {
        unbind();
        toggles.bind(power, Kivo::BoundField::onOff(z.power));
        toggles.bind(loop, Kivo::BoundField::onOff(z.loopOn));
        toggles.bind(fade, Kivo::BoundField::onOff(z.crossfadeOn));
        boundRecord = &z;
    }
    // Called directly, not as a tick: a reused header may still be polling for its former zone, or
    // its new zone may already be playing.
    timerCallback();
}

// Call it after starting or stopping the timer. In a narrow header both buttons are hidden, even
// during a preview.
void GUI_SampleHeader::Header::showPlayState() {
    const bool auditioning = isTimerRunning();
    play.setVisible(!auditioning && getWidth() >= playFrom);
    stop.setVisible(auditioning && getWidth() >= playFrom);
}

void GUI_SampleHeader::Header::timerCallback() {
    if (zoneIndex >= 0 && engine.isPreviewing(zone())) {
        if (!isTimerRunning())
            startTimer(auditionPollMs);
    } else {
        stopTimer();
    }
    showPlayState();
}

void GUI_SampleHeader::Header::mouseDown(const juce::MouseEvent&) {
    auto& prop = settings.prop;
    if (prop.currentZone == zoneIndex)
        return;
    prop.currentZone = uint16_t(zoneIndex);
    // Zero or above would mean that an audio file is selected, for which the strip shows no
    // headers.
    prop.currentAudioFile = -1;
    editor.getDirectMemory().refresh(&prop.currentZone);
}

void GUI_SampleHeader::Header::resized() {
    // The layout comes first because fitName measures the width that it gives the name.
    layout.setLayout({"constants.json", "usersamples_sampleheader.json"});
    showPlayState();
    fitName();
}

void GUI_SampleHeader::Header::fitName() {
    const auto full = zoneIndex >= 0 ? zone().displayName.toString() : juce::String();
    if (name.getWidth() < shortestName) {
        name.setVisible(false);
        name.setText(full);
        return;
    }
    auto* look = Kivo::GUI_LookAndFeel::of(name);
    if (look == nullptr)
        return name.setText(full);
    // The font that the label draws with.
    const auto font =
        look->getFont(Kivo::FontWeight::semiBold, look->getDialStyle(name.fontStyle).labelSize);
    const auto fits = [&](const juce::String& text) {
        return juce::GlyphArrangement::getStringWidth(font, text) <= float(name.getWidth());
    };
    auto shown = full;
    const juce::String ellipsis = juce::String::fromUTF8("\u2026");
    // The full name is tried without an ellipsis, then characters are dropped until the rest fits
    // with one. Trimming turns "Grand P" into "Grand…" with no space before the dots. If not even
    // one letter fits, the text is empty.
    while (shown.isNotEmpty() && !fits(shown == full ? shown : shown + ellipsis))
        shown = shown.dropLastCharacters(1).trimEnd();
    name.setText(shown == full ? full : shown.isEmpty() ? juce::String() : shown + ellipsis);
}

// The strip.

GUI_SampleHeader::GUI_SampleHeader(EditorContext& owner, SampleEditorEngine& set,
                                   GUI_BufferRenderer& mainWaveform)
    : Component("headers"), editor(owner), engine(set), settings(set.getSettings()),
      waveform(mainWaveform), watches(owner, Kivo::BindingSet::Commit::own) {
    auto& prop = settings.prop;
    watches.watch(
        {Kivo::BoundField::counter(prop.currentZone), Kivo::BoundField(prop.currentVariation),
         Kivo::BoundField(prop.currentAudioFile)},
        [this] { repaint(); }, true);
    // The update is deferred because the edit may come from a header's own close button, and
    // placing the headers can delete that header while its click handler still runs.
    watches.watchRange(
        &settings.variations, sizeof(settings.variations), [this] { triggerAsyncUpdate(); }, true);
    waveform.addListener(this);
}

// The listener and the watches go first, so that neither can call into the strip while its headers
// are being deleted.
GUI_SampleHeader::~GUI_SampleHeader() {
    waveform.removeListener(this);
    watches.clear();
    headers.clear();
}

// Several view changes before the message loop gets to the update result in a single one.
void GUI_SampleHeader::viewChanged() {
    triggerAsyncUpdate();
}

void GUI_SampleHeader::handleAsyncUpdate() {
    updateHeaders();
    repaint();
}

void GUI_SampleHeader::updateHeaders() {
    if (settings.prop.currentAudioFile >= 0) {
        headers.clear();
        return;
    }
    juce::OwnedArray<Header> reuse;
    // The old headers become a pool to draw from, so zooming and scrolling keep components and,
    // where the record is the same, their bindings. Those left over are deleted with the pool at
    // the end.
    reuse.swapWith(headers);
    const auto* selected = selectedZone(settings);
    const auto path = selected != nullptr ? selected->path.toString() : juce::String();
    if (path.isNotEmpty() && int(waveform.getTotalLength()) != 0) {
        const auto zones = currentVariation(settings).usedZones();
        const auto strip = getLocalBounds();
        for (int index = 0; index < int(zones.size()); ++index) {
            const auto& z = zones[size_t(index)];
            if (z.path.toString() != path)
                continue;
            const double x0 = waveform.frameToX(z.start), x1 = waveform.frameToX(z.end);
            if (x1 < 0.0 || x0 > getWidth())
                continue;
            // Far out of view a header's ends stand still, so that zoomed in no size overflows.
            const double left = std::max(x0, -farOut), right = std::min(x1, getWidth() + farOut);
            // In a strip 800 pixels wide, a zone from -5e9 to 5e9 is cut to -1000000 and 1000800,
            // which an int can hold. A zone from 10.2 to 10.9 has width 0 and gets no header,
            // though paint still draws its block.
            const juce::Rectangle<int> area(int(left), 0, int(right - left), getHeight());
            if (!area.intersects(strip) || area.getWidth() < 1)
                continue;
            Header* header = reuse.isEmpty() ? nullptr : reuse.removeAndReturn(0);
            if (header == nullptr) {
                header = new Header(editor, engine);
                addAndMakeVisible(header);
            }
            // The list owns the header; being a child component does not.
            headers.add(header);
            // Its buttons and name where they can be seen, the part of the zone in view.
            header->setBounds(area.getIntersection(strip));
            header->setZone(index);
        }
    }
    for (auto* unused : reuse)
        removeChildComponent(unused);
}

void GUI_SampleHeader::paint(juce::Graphics& g) {
    const auto* selected = selectedZone(settings);
    if (int(waveform.getTotalLength()) == 0 || settings.prop.currentAudioFile >= 0 ||
        selected == nullptr || selected->path.empty())
        return;
    const auto path = selected->path.toString();
    const auto zones = currentVariation(settings).usedZones();
    const float width = float(getWidth());
    for (int index = 0; index < int(zones.size()); ++index) {
        const auto& z = zones[size_t(index)];
        if (z.path.toString() != path)
            continue;
        const float x0 = float(waveform.frameToX(z.start)), x1 = float(waveform.frameToX(z.end));
        if (x1 < 0.0f || x0 > width)
            continue;
        // The index counts all used zones, including those of other files, so a zone's colour
        // doesn't depend on which file is shown. Index 16 repeats the first colour.
        auto colour = juce::Colour(Kivo::layerColours[size_t(index % 16)]).withAlpha(0.3f);
        if (z.power == 0)
            colour = colour.withSaturation(0.0f).withMultipliedBrightness(0.375f);
        // Cut to the strip: a zone from -50 to 300 is drawn from 0 to 300, with its rounded corner
        // at the visible edge.
        const float left = x0 < 0.0f ? 0.0f : std::min(x0, width);
        const auto area = juce::Rectangle<float>::leftTopRightBottom(
            left, 0.0f, std::min(x1, width), float(getHeight()));
        Kivo::drawRoundedRectangle(g, colour, topCorners, juce::Colours::transparentBlack, area,
                                   3.0f, 1.0f);
    }
}

} // namespace UserSamples
