/*
 * Finds the parts of a shown component tree that draw measured load and keeps their rectangles,
 * per picture, in a JSON file inside the picture folder. The search walks the tree recursively and
 * yields picture pixels; the writer and the reader turn the resulting map into JSON and back, so
 * both must use the same property names. Reading a folder without the file gives an empty map,
 * whereas a failed write or a root that isn't a JSON object throws.
 */
#include "shots/Masks.h"

#include "ui/pages/footer/GUI_Footer.h"
#include "ui/pages/retro/info/GUI_RetroInfoArea.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <fmt/format.h>

#include <stdexcept>

namespace shots {

namespace {

constexpr char recordName[] = "live-areas.json";

/// What each kind of live area is, as the record names it.
enum class Live { processorLoad };

struct LiveKind {
    Live kind;
    const char* name;
};

constexpr LiveKind liveKinds[] = {
    // The footer's "CPU" figure and the retro panel's CPU number and bar: the audio thread's time
    // per block as measured when the pictures played a note, which the machine's other work
    // lengthens.
    {Live::processorLoad, "processor load"},
};

// A new enumerator needs a row in liveKinds too, or the first area of that kind throws here.
const char* nameOf(Live kind) {
    for (const auto& entry : liveKinds)
        if (entry.kind == kind)
            return entry.name;
    throw std::logic_error("a live area without a name");
}

/// The antialiased edge that a component's drawing may spill, in picture pixels.
constexpr int edge = 1;

void collect(juce::Component& shown, juce::Component& component, float scale,
             std::vector<LiveArea>& found) {
    const auto add = [&](Live kind, juce::Component& live) {
        // Converts to the coordinates of `shown` before scaling, then rounds outwards so that
        // partly covered pixels count. At scale 1.25, a span from 10 to 30 becomes 12.5 to 37.5,
        // then 12 to 38, and 11 to 39 with the edge. Nothing clips the result, so an area at the
        // picture's border can start at -1.
        const auto area = shown.getLocalArea(&live, live.getLocalBounds().toFloat()) * scale;
        found.push_back({nameOf(kind), area.getSmallestIntegerContainer().expanded(edge)});
    };
    // A hidden component ends the walk for its whole subtree. JUCE also counts a tree without a
    // window as not showing, so such a tree yields no areas.
    if (!component.isShowing())
        return;
    if (auto* footer = dynamic_cast<GUI_Footer*>(&component))
        add(Live::processorLoad, footer->cpu);
    if (auto* info = dynamic_cast<GUI_RetroInfoArea*>(&component); info != nullptr) {
        add(Live::processorLoad, info->cpu.display);
        add(Live::processorLoad, info->cpu.bar);
    }
    for (auto* child : component.getChildren())
        collect(shown, *child, scale, found);
}

} // namespace

std::vector<LiveArea> findLiveAreas(juce::Component& shown, float scale) {
    std::vector<LiveArea> found;
    collect(shown, shown, scale, found);
    return found;
}

void writeLiveAreas(const LiveAreas& areas, const juce::File& folder) {
    juce::DynamicObject::Ptr pictures(new juce::DynamicObject);
    for (const auto& [picture, list] : areas) {
        juce::Array<juce::var> entries;
        for (const auto& [live, area] : list) {
            juce::DynamicObject::Ptr entry(new juce::DynamicObject);
            entry->setProperty("live", live);
            entry->setProperty("x", area.getX());
            entry->setProperty("y", area.getY());
            entry->setProperty("width", area.getWidth());
            entry->setProperty("height", area.getHeight());
            // The var takes its own reference, which keeps the object alive after `entry` goes out
            // of scope.
            entries.add(entry.get());
        }
        pictures->setProperty(picture, entries);
    }
    if (!folder.getChildFile(recordName).replaceWithText(juce::JSON::toString(pictures.get())))
        throw std::runtime_error(fmt::format("can't write {} into {}", recordName,
                                             folder.getFullPathName().toStdString()));
}

LiveAreas readLiveAreas(const juce::File& folder) {
    const auto file = folder.getChildFile(recordName);
    if (!file.existsAsFile())
        return {};
    const auto parsed = juce::JSON::parse(file);
    // Null when the text doesn't parse or its root is an array. The pointer belongs to `parsed`,
    // which has to outlive the loop below.
    auto* pictures = parsed.getDynamicObject();
    if (pictures == nullptr)
        throw std::runtime_error(
            fmt::format("{} names no pictures", file.getFullPathName().toStdString()));
    LiveAreas areas;
    // A picture's key is made with its first entry, so one written with an empty list is absent
    // after reading. Values that aren't arrays are skipped, and a missing number reads as 0.
    for (const auto& [picture, entries] : pictures->getProperties())
        if (const auto* list = entries.getArray())
            for (const auto& entry : *list)
                areas[picture.toString()].push_back({entry["live"].toString(),
                                                     {int(entry["x"]), int(entry["y"]),
                                                      int(entry["width"]), int(entry["height"])}});
    return areas;
}

} // namespace shots
