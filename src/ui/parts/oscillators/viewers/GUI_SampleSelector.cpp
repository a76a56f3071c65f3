/*
 * Paints the sample field of a slot and answers questions about its sample, both from the one
 * string that setText keeps. The string is split at its first slash into a source folder and a
 * rest; the icon, the label and the answers on user samples and variants follow from these two
 * parts and from the oscillator type read through the context. Clicks land on an invisible button
 * stretched over the field, which opens the browser that the selector owns.
 */
#include "ui/parts/oscillators/viewers/GUI_SampleSelector.h"
#include "model/preset/Preset.h"

#include "base/files/Paths.h"
#include "samples/ContentPacks.h"
#include "samples/sets/SetFile.h"
#include "services/images/ExpansionIcons.h"
#include "ui/editor/EditorContext.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/Drawing.h"
#include "ui/graphics/icons/Icons.h"
#include "ui/graphics/icons/InlineIcons.h"
#include "ui/parts/oscillators/browser/GUI_SampleBrowser.h"
#include "ui/parts/oscillators/browser/SampleNames.h"

namespace OSHelpers::Samples {

namespace {
// A set lies in a folder of its own name, so "Pad" gives "Pad/Pad.sample" under the user's samples
// folder. An empty name gives no file.
std::optional<juce::File> userSetFile(const juce::String& setName) {
    if (setName.isEmpty())
        return std::nullopt;
    return Kivo::childInside(Kivo::Paths::folder(Kivo::Paths::InUserFolder::samples),
                             setName + "/" + setName + ".sample");
}
} // namespace

bool userSetHasVariants(const juce::String& setName) {
    const auto file = userSetFile(setName);
    if (!file || !file->existsAsFile())
        return false;
    // A set that cannot be read counts as one without variants, as does a set that uses a single
    // variation. The file is read at every call, which is why hasVariants keeps the answer.
    const auto set = Kivo::readSampleSet(*file);
    return set && (*set)->usedVariations().size() >= 2;
}

} // namespace OSHelpers::Samples

namespace {

constexpr float corner = 3.0f;
constexpr float iconBox = 18.0f, iconSize = 13.0f, userIconInset = 2.5f;

struct SampleName {
    juce::String folder, rest;
};

// Cuts at the first slash, so "A/B/C" gives the folder "A" and the rest "B/C". A name without a
// slash is all folder and leaves the rest empty.
SampleName split(const juce::String& name) {
    if (!name.containsChar('/'))
        return {name, {}};
    return {name.upToFirstOccurrenceOf("/", false, false),
            name.fromFirstOccurrenceOf("/", false, false)};
}

bool isSampleBased(Kivo::OscillatorType type) {
    using enum Kivo::OscillatorType;
    return type == sample || type == timeStretch || type == retro || type == cloud || type == grain;
}

} // namespace

GUI_SampleSelector::GUI_SampleSelector(EditorContext& context, int slot)
    : context(context), slot(slot) {
    // Fully transparent, the button still takes the clicks while the field's own painting shows
    // through.
    search.setAlpha(0.0f);
    search.setTitle("Search for sample");
    // It is there for the keyboard: a click on the field or on a dial beside it, which hands the
    // focus to the first control that takes it, would ring the field.
    search.setMouseClickGrabsKeyboardFocus(false);
    search.onClick = [this] { openBrowser(); };
    addAndMakeVisible(search);
}

GUI_SampleSelector::~GUI_SampleSelector() = default;

void GUI_SampleSelector::setText(const juce::String& text) {
    name = text;
    repaint();
}

bool GUI_SampleSelector::isSampleType() const {
    return isSampleBased(context.image().oscillators[size_t(slot)].type);
}

bool GUI_SampleSelector::isUserSample() const {
    const auto [folder, rest] = split(name);
    return rest.isNotEmpty() && rest != "---" && isSampleType() && folder == Kivo::userSamplesName;
}

bool GUI_SampleSelector::hasVariants() const {
    if (!isSampleType())
        return false;
    const auto [folder, rest] = split(name);
    // Outside the user's folder a leading plus sign in the rest marks a sample with variants, so
    // no file is touched.
    if (folder != Kivo::userSamplesName)
        return rest.startsWith("+");
    const auto file = OSHelpers::Samples::userSetFile(rest);
    const auto time = file ? file->getLastModificationTime() : juce::Time();
    // The set is read again when the name or the file's modification time differs, so a set saved
    // anew under the same name is noticed without parsing it at each call.
    if (rest != variantsOf || time != variantsFileTime) {
        variantsOf = rest;
        variantsFileTime = time;
        variants = OSHelpers::Samples::userSetHasVariants(rest);
    }
    return variants;
}

void GUI_SampleSelector::openBrowser() {
    browser = std::make_unique<GUI_SampleBrowser>(context, slot);
    browser->onClose = [this] { browser.reset(); };
    browser->showAt(*this);
}

void GUI_SampleSelector::resized() {
    search.setBounds(getLocalBounds());
}

void GUI_SampleSelector::paint(juce::Graphics& g) {
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(findColour(Kivo::Colour::containerFG, true));
    g.fillRoundedRectangle(bounds, corner);

    auto [folder, rest] = split(name);
    // An empty rest shows as dashes. For a wavetable, "&Basic&Saw" becomes "Basic / Saw": the
    // first ampersand is dropped and the others turn into separators.
    if (rest.isEmpty())
        rest = "---";
    else if (context.image().oscillators[size_t(slot)].type == Kivo::OscillatorType::wavetable &&
             rest.startsWith("&"))
        rest = rest.substring(1).replace("&", " / ");
    const auto text = findColour(Kivo::Colour::text, true);
    // The shorter edge gives a square at each end of the field, the left for the source icon and
    // the right for the magnifier; the text keeps clear of both.
    const float side = std::min(bounds.getWidth(), bounds.getHeight());
    g.setColour(text);
    g.setFont(Kivo::getFontFor(*this, Kivo::FontWeight::medium, 12.0f));
    g.drawText(Kivo::drawableText(OSHelpers::Samples::getSampleDisplayName(folder) + " / " + rest),
               bounds.reduced(side, 0.0f), juce::Justification::centred, true);

    const auto box = juce::Rectangle<float>(iconBox, iconBox)
                         .withCentre({bounds.getX() + side / 2, bounds.getCentreY()});
    // The user icon is drawn smaller than the others: 13 less 2.5 on each side leaves 8.
    if (folder == Kivo::userSamplesName)
        g.fillPath(Kivo::getIconImage(
            Kivo::Icons::boreal_solidUser, 0,
            box.withSizeKeepingCentre(iconSize, iconSize).reduced(userIconInset)));
    else
        ExpansionIcons::getInstance()->drawIcon(g, folder, box, false, text);
    g.setColour(text);
    g.fillPath(
        Kivo::getIconImage(Kivo::Icons::search, 0,
                           juce::Rectangle<float>(iconSize, iconSize)
                               .withCentre({bounds.getRight() - side / 2, bounds.getCentreY()})));
}
