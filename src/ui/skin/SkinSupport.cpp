/*
 * Loads a skin in layers onto the look-and-feel and the component tree, and keeps the pictures and
 * gradients that painting needs later. loadSkin runs the layers in order: the built-in
 * definitions, the user's document and pictures, the rules that build on the resulting colours,
 * and last the message that makes the components refresh. The steps share `definitions` and
 * `componentMap`, and applyColours must fill the map before later steps look components up.
 * fileChanged repeats the whole load and then renews the thumbnail. Pictures of the interface are
 * taken at the design size, whatever the zoom.
 */
#include "ui/skin/SkinSupport.h"

#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "ui/layout/JsonErrors.h"
#include "ui/skin/ColourRules.h"
#include "ui/skin/Gradients.h"
#include "ui/skin/SkinDefaults.h"
#include "ui/skin/SkinFiles.h"
#include "ui/skin/SkinText.h"
#include "ui/skin/UserSkin.h"

namespace Kivo {
namespace {

/// A missing section reads as an empty one.
const Json& colourSection(const Json& definitions, const char* section) {
    static const Json none;
    const bool exists = definitions.contains("colors") && definitions["colors"].contains(section);
    return exists ? definitions["colors"][section] : none;
}

// Works on the properties directly, so no colourChanged() follows each removal; the look-and-feel
// change at the end of loadSkin tells the components instead.
void removeOwnColours(juce::Component& component) {
    constexpr char colourPrefix[] = "jcclr_"; // how JUCE names the properties that hold colours
    auto& properties = component.getProperties();
    // Counts down, because removing an entry shifts those behind it.
    for (int i = properties.size(); --i >= 0;)
        if (const auto name = properties.getName(i); name.toString().startsWith(colourPrefix))
            properties.remove(name);
}

/// Creates the folder too. An old file stays until the new one is complete.
Result<> writePicture(const juce::File& file, const juce::Image& picture,
                      juce::ImageFileFormat& format) {
    // Encoded in memory first, so that an invalid picture or a failed encoding leaves the disk
    // untouched.
    juce::MemoryOutputStream encoded;
    if (!picture.isValid() || !format.writeImageToStream(picture, encoded))
        return Error{"there is no picture"};
    file.getParentDirectory().createDirectory();
    return writeFileSafely(
        file, ByteSpan(static_cast<const uint8_t*>(encoded.getData()), encoded.getDataSize()));
}

juce::File screenshotFolder() {
    const auto chosen = juce::SystemStats::getEnvironmentVariable("KIVO_SCREENSHOT_FOLDER", {});
    if (chosen.isEmpty())
        return juce::File::getSpecialLocation(juce::File::userDesktopDirectory);
    // A relative path counts from the working directory: "shots" in /work gives a subfolder of
    // /work/shots. An absolute path is taken as it is. The desktop gets no subfolder.
    return juce::File::getCurrentWorkingDirectory().getChildFile(chosen).getChildFile("Lumar");
}

} // namespace

SkinSupport::SkinSupport(const juce::String& family, int designWidth, int designHeight)
    : width(designWidth), height(designHeight), name(family) {
    getProperties().set("sliderPopupParent", true);
    // Opaque means that JUCE draws nothing behind this component, so the children and the strips
    // in paint() must cover all of it.
    setOpaque(true);
    setSize(width, height);
}

void SkinSupport::getDefinitions(const juce::String& fileName) {
    // When there is no document the earlier definitions stay, so `definitions` is never null and
    // the load steps can dereference it.
    if (auto document = getEmbeddedDocument(fileName))
        definitions = std::move(document);
}

void SkinSupport::setDefinitions(const juce::String& documentName, std::string_view text) {
    if (text.empty())
        return;
    if (auto document = parseDocument(documentName, text))
        definitions = std::move(document);
}

void SkinSupport::loadSkin(const juce::String& newName) {
    // Set before the check below, so getSkinName() gives the new name even when there is no
    // look-and-feel to load it into.
    skinName = newName;
    auto* look = dynamic_cast<GUI_LookAndFeel*>(&getLookAndFeel());
    if (look == nullptr)
        return;

    // The order matters: each layer overwrites colours of the one before, and derived colours need
    // the base colours in place.
    loadDefinitions(*look);
    applyColours(*look);
    applyDerivedColours(*look);

    // Pictures are taken over even when the document is missing or can't be parsed.
    const auto files = readSkinFiles(getFamilyFolder(), skinName);
    if (files.document)
        applyUserSkin(*look, utf8View(*files.document));
    backgroundImage = files.background;
    overlayImage = files.overlay;

    // Runs after the user's colours, so that these rules see the final values, with or without a
    // user skin.
    applyColourSection(*look, "copy");

    // From here on these weights come unscaled. The font styles keep the metrics they were set
    // with.
    for (const int weight : {FontWeight::regular, FontWeight::bold, FontWeight::light})
        look->setFontMetrics(weight, 1.0f, 1.0f, 0.0f);

    if (onSkinChanged)
        onSkinChanged();
    // Reaches every descendant; a SkinnedComponent answers it by calling its onSkinChanged and
    // skinChanged().
    sendLookAndFeelChange();
}

void SkinSupport::loadDefinitions(GUI_LookAndFeel& look) {
    look.loadDefaults();
    look.clearDialBitmaps();
    look.clearShadowCache();

    // Built-in gradients use no palette. A user skin that parses replaces the whole list later.
    gradients = loadGradients(*definitions, {});
    backgroundImage = overlayImage = {};
    applySkinDefaults(*definitions, look);
}

void SkinSupport::applyColours(juce::LookAndFeel& look) {
    // Mapped anew on each load, since components may have come or gone since the last one.
    componentMap.createMap();
    loggingJsonErrors([&] {
        // A component's own colour hides that of the look-and-feel, so what an earlier skin left
        // on these components must go before the base rules run. An entry that is not a string
        // throws and ends the loop.
        for (const auto& path : colourSection(*definitions, "resets"))
            if (auto* component = componentMap.find(path.get<std::string>()))
                removeOwnColours(*component);
    });
    applyColourSection(look, "base");
}

void SkinSupport::applyDerivedColours(juce::LookAndFeel& look) {
    applyColourSection(look, "derived");
}

void SkinSupport::applyColourSection(juce::LookAndFeel& look, const char* section) {
    applyColourRules(look, componentMap, colourSection(*definitions, section));
}

void SkinSupport::applyUserSkin(juce::LookAndFeel& look, std::string_view text) {
    const auto userSkin = parseUserSkin(text);
    // On a parse error the built-in colours and gradients simply stay.
    if (!userSkin) {
        SkinText::report(userSkin.error());
        return;
    }

    // Read first, because both the gradients and the colours may refer to its entries.
    const auto palette = readPalette(*userSkin);
    gradients = loadGradients(*userSkin, palette);
    applyUserColours(*userSkin, palette, look, componentMap);
    // Repeated, because the first run worked from the built-in colours that the user may just have
    // replaced.
    applyDerivedColours(look);
}

juce::File SkinSupport::getFamilyFolder() {
    const auto dataFolder = fileAtAbsolutePath(getDataFolder());
    return dataFolder.isDirectory() ? dataFolder.getChildFile("Skins").getChildFile(name)
                                    : juce::File();
}

void SkinSupport::fileChanged(const juce::File& file) {
    const auto family = getFamilyFolder();
    // Without a data folder the family is an empty File, which has no children, so nothing is
    // reloaded.
    if (!isUserSkinName(skinName) || !file.isAChildOf(family))
        return;

    const auto folder = family.getChildFile(skinName);
    // For a skin "Dark" this matches Dark.json and Dark.zip in the family folder; the test below
    // adds whatever lies inside Dark/. The thumbnail .thumbnails/Dark.jpg matches neither, so
    // saving it does not start another load.
    const bool isBesideFolder =
        file.getParentDirectory() == family && file.getFileNameWithoutExtension() == skinName;
    if (isBesideFolder || file.isAChildOf(folder)) {
        loadSkin(skinName);
        saveThumbnail();
    }
}

juce::File SkinSupport::getThumbnailFile(const juce::String& ofSkin) {
    const auto family = getFamilyFolder();
    if (family == juce::File() || !isUserSkinName(ofSkin))
        return {};

    const auto folder = family.getChildFile(".thumbnails");
    // Asking for the path already creates the folder, even if no thumbnail is ever written.
    folder.createDirectory();
    return folder.getChildFile(ofSkin + ".jpg");
}

void SkinSupport::saveThumbnail() {
    constexpr float thumbnailScale = 0.2f, quality = 0.3f;
    const auto file = getThumbnailFile(skinName);
    if (file == juce::File())
        return;

    juce::JPEGImageFormat jpeg;
    jpeg.setQuality(quality);
    // A design size of 1000 by 600 gives a picture of 200 by 120. The zoom set by setScale has no
    // part in it.
    const auto snapshot = createComponentSnapshot({width, height}, true, thumbnailScale);
    std::ignore = writePicture(file, snapshot, jpeg); // nobody asked for it, so nobody misses it
}

void SkinSupport::takeScreenshot() {
    constexpr float screenshotScale = 2.0f;
    const auto folder = screenshotFolder();
    Logging::log("takeScreenshot to " + folder.getFullPathName(), LogLevel::info);

    // "Dark (v2)" becomes "Dark-v2": the space turns into a hyphen, then the brackets go.
    const auto skin =
        skinName.replace("---", "default").replaceCharacter(' ', '-').removeCharacters("()");
    // Slashes are replaced in the whole name, so that a screenshot name such as "fx/delay" doesn't
    // turn into a subfolder.
    const auto fileName =
        ("Lumar-" + skin + "-" + getScreenshotName() + ".png").replaceCharacters("/\\", "--");

    juce::PNGImageFormat png;
    const auto snapshot = createComponentSnapshot({width, height}, true, screenshotScale);
    if (const auto written = writePicture(folder.getChildFile(fileName), snapshot, png); !written)
        Logging::log("takeScreenshot failed: " + written.error(), LogLevel::error);
}

void SkinSupport::setScale(float newScale) {
    scale = newScale;
    setTransform(juce::AffineTransform::scale(scale));
}

void SkinSupport::paint(juce::Graphics& g) {
    // The children cover all but the part of a pixel that zooming leaves at these two edges.
    constexpr int strip = 4;
    // At 1000 by 600 the right strip runs from x = 998 to 1002 and the bottom one from y = 598 to
    // 602, so half of each lies inside the bounds.
    auto rim = getLocalBounds().expanded(strip / 2);
    g.setColour(juce::Colours::black);
    g.fillRect(rim.removeFromRight(strip));
    g.fillRect(rim.removeFromBottom(strip));
}

void SkinSupport::paintOverChildren(juce::Graphics& g) {
    drawImage(g, overlayImage);
}

bool SkinSupport::drawBackgroundImage(juce::Graphics& g) const {
    return drawImage(g, backgroundImage);
}

bool SkinSupport::drawImage(juce::Graphics& g, const juce::Image& image) const {
    if (!image.isValid())
        return false;
    // drawImage uses the context's current opacity, which earlier drawing may have lowered.
    g.setOpacity(1.0f);
    // Stretches the picture to the design size without keeping its proportions.
    g.drawImage(image, juce::Rectangle(width, height).toFloat());
    return true;
}

} // namespace Kivo
