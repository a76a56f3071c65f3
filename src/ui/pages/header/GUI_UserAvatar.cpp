/*
 * Draws the round avatar and animates its ring. A change of activity starts or stops a timer, each
 * tick adds the elapsed milliseconds to a running total, and painting turns that total into the
 * ring's alpha. The picture and its highlighted copy are made together on loading, so painting
 * only chooses between them. Activity arrives through a callback on the skin root, which is set
 * when the parents change and cleared on destruction.
 */
#include "ui/pages/header/GUI_UserAvatar.h"

#include "base/files/Paths.h"
#include "services/images/ImageEffects.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/DisplayClock.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/skin/LumarSkinSupport.h"

#include <cmath>

namespace Kivo {
namespace {

constexpr char pictureName[] = "avatar.png";
constexpr float highlightContrast = 30.0f;
// Integer division gives 16, so the ring is redrawn about 62 times a second.
constexpr int pulseInterval = 1000 / 60; ///< milliseconds
constexpr float ringInset = 1.0f, ringThickness = 2.0f, pictureInset = 5.0f;
constexpr float ghostAlpha = 0.33f, ghostHighlightAlpha = 0.5f;

struct RingLook {
    juce::uint32 colour;
    double pulseSpeed; ///< radians per millisecond
};
/// By activity; idle takes the skin's outline colour and does not pulse.
constexpr RingLook ringLooks[] = {{0, 0.0}, {0xFFFFA500, 0.001}, {0xFFFF0000, 0.005}};

double milliseconds() {
    return Kivo::DisplayClock::milliseconds();
}

juce::Rectangle<float> reducedNotBelowZero(juce::Rectangle<float> area, float by) {
    // Without the floor of 0, an area 8 pixels wide reduced by 5 on each side would get a width of
    // -2.
    return area.withSizeKeepingCentre(std::max(area.getWidth() - 2.0f * by, 0.0f),
                                      std::max(area.getHeight() - 2.0f * by, 0.0f));
}

} // namespace

GUI_UserAvatar::GUI_UserAvatar(EditorContext& context)
    : GUI_Button("user menu"), editor(context), midiMaps(context) {
    clock = milliseconds;
    setTitle("user menu");
    setWantsKeyboardFocus(false);
    setMouseClickGrabsKeyboardFocus(false);
    onClick = [this] { showMenu(); };
}

GUI_UserAvatar::~GUI_UserAvatar() {
    stopTimer();
    request = {};
    if (infoDialog != nullptr)
        infoDialog->close();
    if (auto* skin = findParentComponentOfClass<LumarSkinSupport>())
        skin->onActivity = nullptr;
}

void GUI_UserAvatar::parentHierarchyChanged() {
    // The error dialogs of the editor's base reach the ring through the skin root.
    if (auto* skin = findParentComponentOfClass<LumarSkinSupport>())
        skin->onActivity = [safe = juce::Component::SafePointer(this)](Activity state) {
            if (safe != nullptr)
                safe->setBusy(state);
        };
    GUI_Button::parentHierarchyChanged();
}

void GUI_UserAvatar::setAvatarFolder(const juce::String& folder) {
    avatarFile = folder.isEmpty() ? juce::File() : juce::File(folder).getChildFile(pictureName);
    loadAvatarImage();
}

void GUI_UserAvatar::loadAvatarImage() {
    avatarImage =
        avatarFile == juce::File() ? juce::Image() : juce::ImageFileFormat::loadFrom(avatarFile);
    highlightImage = {};
    if (avatarImage.isValid()) {
        // A juce::Image shares its pixels when it is assigned; without a real copy the contrast
        // would change the normal picture too.
        highlightImage = avatarImage.createCopy();
        applyContrast(highlightImage, highlightContrast);
    }
    repaint();
}

void GUI_UserAvatar::fileChanged(const juce::File& file) {
    if (avatarFile != juce::File() && file == avatarFile)
        loadAvatarImage();
}

void GUI_UserAvatar::setBusy(Activity state) {
    activity = state;
    if (state != Activity::idle) {
        // Time spent idle is left out: the first tick counts from here, and the pulse goes on from
        // its old total.
        lastTick = clock();
        startTimer(pulseInterval);
    } else {
        stopTimer();
    }
    repaint();
}

void GUI_UserAvatar::timerCallback() {
    const double now = clock();
    activityTime += now - lastTick;
    lastTick = now;
    repaint();
}

juce::Colour GUI_UserAvatar::getRingColour() const {
    if (activity == Activity::idle)
        return findColour(Colour::avatarOutline, true);
    // The state's numeric value is the row, so ringLooks must keep the order of the enum.
    const auto& look = ringLooks[size_t(activity)];
    // The absolute sine keeps the alpha between 0 and 1. At speed 0.001 the ring is opaque near
    // 1571 ms and gone near 3142 ms; at 0.005 a whole pulse takes about 628 ms.
    return juce::Colour(look.colour)
        .withAlpha(float(std::abs(std::sin(look.pulseSpeed * activityTime))));
}

void GUI_UserAvatar::paintButton(juce::Graphics& g, bool isHighlighted, bool) {
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(getRingColour());
    g.drawEllipse(reducedNotBelowZero(bounds, ringInset), ringThickness);

    const auto inner = reducedNotBelowZero(bounds, pictureInset);
    juce::Path disc;
    disc.addEllipse(inner);
    const juce::Graphics::ScopedSaveState saved(g);
    g.reduceClipRegion(disc);
    if (avatarImage.isValid()) {
        g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
        // Images are drawn with the opacity of the current colour, which is still the ring's;
        // without this line the picture would pulse along with the ring.
        g.setOpacity(1.0f);
        g.drawImage(isHighlighted ? highlightImage : avatarImage, inner,
                    juce::RectanglePlacement::centred);
        return;
    }
    const float alpha = isHighlighted ? ghostHighlightAlpha : ghostAlpha;
    g.setColour(juce::Colours::black.withAlpha(alpha));
    g.fillEllipse(inner);
    g.setColour(juce::Colours::white.withAlpha(alpha));
    g.fillPath(getIconImage(Icons::boreal_solid_ghost, 0, inner));
}

} // namespace Kivo
