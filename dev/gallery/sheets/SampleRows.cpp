/*
 * Lays out rows of samples and builds the sheet that holds them. A first pass over the rows
 * computes a rectangle for each sample and wraps lines that grow too wide. The rectangles then
 * become a JSON document, from which the sheet is constructed. Only after that are the components
 * made and attached, under the same ids that the document uses.
 */
#include "gallery/sheets/SampleRows.h"

#include <fmt/format.h>

namespace Kivo::gallery {
namespace {

constexpr int left = 56, top = 70, right = Sheet::sheetWidth - 40;
constexpr int gap = 24, narrowestCell = 120;
constexpr int headingHeight = 20, headingRaise = 30;
constexpr int captionRoom = 36; ///< below a sample, for two lines of caption
constexpr int rowGap = 48;

// Used for the layout entry, the component and its caption alike, so the three always agree. Row
// 1, sample 2 is "r1s2".
juce::String sampleId(size_t row, size_t index) {
    return juce::String(fmt::format("r{}s{}", row, index));
}

juce::String entry(const juce::String& id, juce::Rectangle<int> bounds) {
    return juce::String(fmt::format(R"({{ "id": "{}", "x": {}, "y": {}, "w": {}, "h": {} }})",
                                    id.toStdString(), bounds.getX(), bounds.getY(),
                                    bounds.getWidth(), bounds.getHeight()));
}

} // namespace

std::unique_ptr<Sheet> makeSampleSheet(const std::vector<SampleRow>& rows) {
    juce::StringArray entries;
    std::vector<std::vector<juce::Rectangle<int>>> places;
    std::vector<std::vector<int>> drops; ///< from a sample's bottom to its line's
    int y = top;
    for (size_t r = 0; r < rows.size(); ++r) {
        entries.add(entry("h" + juce::String(static_cast<int>(r)),
                          {left, y - headingRaise, right - left, headingHeight}));
        auto& rowPlaces = places.emplace_back();
        auto& rowDrops = drops.emplace_back();
        size_t lineStart = 0;
        int x = left, lineHeight = 0;
        // Samples of a line share its vertical centre and put their captions level below it, or
        // hang from its top with each caption under its own sample.
        const auto endLine = [&] {
            for (size_t s = lineStart; s < rowPlaces.size(); ++s) {
                auto& place = rowPlaces[s];
                const int room = lineHeight - place.getHeight();
                const int above = rows[r].alignTop ? 0 : room / 2;
                place.setY(y + above);
                rowDrops.push_back(rows[r].alignTop ? 0 : room - above);
            }
            lineStart = rowPlaces.size();
        };
        for (const auto& sample : rows[r].samples) {
            const int cell = std::max(sample.width, narrowestCell);
            // The second condition keeps a sample wider than the sheet on a line of its own
            // instead of first ending an empty one.
            if (x + cell > right && x > left) {
                endLine();
                x = left;
                y += lineHeight + captionRoom;
                lineHeight = 0;
            }
            // Centres a narrow sample in its cell: one 48 wide in a cell of 120 starts 36 from the
            // cell's left edge.
            rowPlaces.emplace_back(x + (cell - sample.width) / 2, y, sample.width, sample.height);
            x += cell + gap;
            lineHeight = std::max(lineHeight, sample.height);
        }
        endLine();
        y += lineHeight + captionRoom + rowGap;
    }
    // Has to wait for the first pass, because endLine still moves the rectangles.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t s = 0; s < rows[r].samples.size(); ++s)
            entries.add(entry(sampleId(r, s), places[r][s]));

    auto sheet =
        std::make_unique<Sheet>(R"({ "components": [)" + entries.joinIntoString(",\n") + "] }");
    for (size_t r = 0; r < rows.size(); ++r) {
        sheet->addHeading("h" + juce::String(static_cast<int>(r)), rows[r].heading);
        for (size_t s = 0; s < rows[r].samples.size(); ++s) {
            const auto& sample = rows[r].samples[s];
            sheet->adopt(sampleId(r, s), sample.make());
            sheet->label(sampleId(r, s), sample.caption, drops[r][s]);
        }
    }
    return sheet;
}

} // namespace Kivo::gallery
