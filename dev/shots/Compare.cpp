// lumar-shots compare: two folders of pictures, pixel by pixel.

#include "shots/Compare.h"
#include "shots/Masks.h"

#include "hosting/ProgramMain.h"

#include <juce_graphics/juce_graphics.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace shots {

namespace {

/// What a difference picture shows: the box around the differences, with this margin, as it was
/// before, as it is after, and after faded to this share under the pixels that differ in full.
constexpr int margin = 24;
constexpr float fadedShare = 0.25f;
const juce::Colour differs = juce::Colours::magenta;

// `bounds` stays empty as long as `pixels` is 0.
struct Difference {
    int pixels = 0;
    int largest = 0; // the largest difference of one channel, 0..255
    juce::Rectangle<int> bounds;
};

// Both pictures of a pair come through here, so they are compared in one format; a PNG without
// alpha counts as opaque. An unreadable file throws, which ends the whole comparison.
juce::Image readPicture(const juce::File& file) {
    auto picture = juce::ImageFileFormat::loadFrom(file);
    if (!picture.isValid())
        throw std::runtime_error(
            fmt::format("can't read {}", file.getFullPathName().toStdString()));
    return picture.convertedToFormat(juce::Image::ARGB);
}

// The largest of the four channel differences, not their sum: (10, 20, 30, 255) against (12, 15,
// 30, 255) gives 5.
int channelDifference(juce::Colour a, juce::Colour b) {
    return std::max({std::abs(int(a.getRed()) - int(b.getRed())),
                     std::abs(int(a.getGreen()) - int(b.getGreen())),
                     std::abs(int(a.getBlue()) - int(b.getBlue())),
                     std::abs(int(a.getAlpha()) - int(b.getAlpha()))});
}

/// Pictures of one size; `marked` takes the later picture faded, with the differing pixels marked.
/// The pixels of the live areas count as the same.
Difference compare(const juce::Image& before, const juce::Image& after,
                   const std::vector<juce::Rectangle<int>>& live, juce::Image& marked) {
    Difference found;
    // Not cleared, because the loop below writes every pixel of it.
    marked = juce::Image(juce::Image::ARGB, after.getWidth(), after.getHeight(), false);
    const juce::Image::BitmapData a(before, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b(after, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out(marked, juce::Image::BitmapData::writeOnly);
    // The loop takes its range from `after` alone and reads `before` at the same coordinates, so
    // the caller must have checked that the sizes match.
    for (int y = 0; y < after.getHeight(); ++y)
        for (int x = 0; x < after.getWidth(); ++x) {
            const auto was = a.getPixelColour(x, y), is = b.getPixelColour(x, y);
            const bool passed = std::ranges::any_of(
                live, [&](const juce::Rectangle<int>& area) { return area.contains(x, y); });
            const int difference = passed ? 0 : channelDifference(was, is);
            if (difference == 0) {
                // Equal and live pixels look alike here: a quarter of the later brightness, and
                // opaque even where the picture is transparent.
                out.setPixelColour(x, y, is.withMultipliedBrightness(fadedShare).withAlpha(1.0f));
                continue;
            }
            out.setPixelColour(x, y, differs);
            ++found.pixels;
            found.largest = std::max(found.largest, difference);
            const juce::Rectangle<int> pixel(x, y, 1, 1);
            // The first differing pixel starts the box and later ones stretch it: pixels at 10,4
            // and 12,9 give a box of 3x6 at 10,4.
            found.bounds = found.bounds.isEmpty() ? pixel : found.bounds.getUnion(pixel);
        }
    return found;
}

void writePicture(const juce::Image& picture, const juce::File& file) {
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(picture, png);
    if (!file.replaceWithData(png.getData(), png.getDataSize()))
        throw std::runtime_error(
            fmt::format("can't write {}", file.getFullPathName().toStdString()));
}

/// The area of the three pictures beside one another.
juce::Image sideBySide(const juce::Image& before, const juce::Image& after,
                       const juce::Image& marked, juce::Rectangle<int> area) {
    // `area` has to lie within the pictures, since each is clipped to it and drawn one area's
    // width further right: 100x60 gives 300x60, with the pictures at x = 0, 100 and 200.
    juce::Image three(juce::Image::ARGB, area.getWidth() * 3, area.getHeight(), true);
    juce::Graphics g(three);
    int x = 0;
    for (const auto* picture : {&before, &after, &marked}) {
        g.drawImageAt(picture->getClippedImage(area), x, 0);
        x += area.getWidth();
    }
    return three;
}

// Keyed by file name, which is how the two folders are paired, and sorted, so the report runs in
// name order. Subfolders are not searched.
std::map<juce::String, juce::File> picturesIn(const juce::File& folder) {
    if (!folder.isDirectory())
        throw Kivo::hosting::UsageError(
            fmt::format("{} is no folder", folder.getFullPathName().toStdString()));
    std::map<juce::String, juce::File> pictures;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "*.png"))
        pictures.emplace(file.getFileName(), file);
    return pictures;
}

} // namespace

// Gives 0 only if both folders hold the same names and each pair matches outside its live areas,
// otherwise 1. Two folders without pictures count as the same.
int comparePictures(const juce::File& beforeFolder, const juce::File& afterFolder,
                    const juce::File& differencesFolder) {
    const auto before = picturesIn(beforeFolder), after = picturesIn(afterFolder);
    const auto liveBefore = readLiveAreas(beforeFolder), liveAfter = readLiveAreas(afterFolder);
    // The areas of both folders together: a part that is live in only one of the runs is still
    // passed over in both pictures.
    const auto liveIn = [&](const juce::String& name) {
        std::vector<juce::Rectangle<int>> areas;
        for (const auto* record : {&liveBefore, &liveAfter})
            if (const auto found = record->find(name); found != record->end())
                for (const auto& entry : found->second)
                    areas.push_back(entry.area);
        return areas;
    };
    // A default `File` means that no difference pictures are wanted; the report is printed either
    // way.
    if (differencesFolder != juce::File() && !differencesFolder.createDirectory())
        throw std::runtime_error("can't make the folder of differences");
    int same = 0, changed = 0, gone = 0, added = 0;
    for (const auto& [name, file] : before) {
        const auto later = after.find(name);
        if (later == after.end()) {
            fmt::print("only before: {}\n", name.toStdString());
            ++gone;
            continue;
        }
        const auto was = readPicture(file), is = readPicture(later->second);
        // Pictures of different sizes count as changed but get no difference picture, as `compare`
        // needs equal sizes.
        if (was.getBounds() != is.getBounds()) {
            fmt::print("{}: {}x{} before, {}x{} after\n", name.toStdString(), was.getWidth(),
                       was.getHeight(), is.getWidth(), is.getHeight());
            ++changed;
            continue;
        }
        juce::Image marked;
        const auto difference = compare(was, is, liveIn(name), marked);
        if (difference.pixels == 0) {
            ++same;
            continue;
        }
        ++changed;
        const auto& box = difference.bounds;
        fmt::print("{}: {} pixels differ, by up to {}, within {}x{} at {},{}\n", name.toStdString(),
                   difference.pixels, difference.largest, box.getWidth(), box.getHeight(),
                   box.getX(), box.getY());
        // The margin is cut off at the picture's edges: a single pixel at 10,4 in a 200x100
        // picture grows to 49x49 at -14,-20, is cut to 35x29 at 0,0, and makes a file of 105x29.
        if (differencesFolder != juce::File())
            writePicture(
                sideBySide(was, is, marked, box.expanded(margin).getIntersection(is.getBounds())),
                differencesFolder.getChildFile(name));
    }
    // The loop above goes through the earlier names only, so pictures that are new are found here.
    for (const auto& [name, file] : after)
        if (!before.contains(name)) {
            fmt::print("only after: {}\n", name.toStdString());
            ++added;
        }
    fmt::print("{} same, {} differ, {} only before, {} only after\n", same, changed, gone, added);
    return changed + gone + added == 0 ? 0 : 1;
}

} // namespace shots
