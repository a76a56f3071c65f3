#include "gallery/sheets/SampleRows.h"

#include <fmt/format.h>

namespace Kivo::gallery {
namespace {

constexpr int left = 56, top = 70, right = Sheet::sheetWidth - 40;
constexpr int gap = 24, narrowestCell = 120;
constexpr int headingHeight = 20, headingRaise = 30;
constexpr int captionRoom = 36; ///< below a sample, for two lines of caption
constexpr int rowGap = 48;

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
    int y = top;
    for (size_t r = 0; r < rows.size(); ++r) {
        entries.add(entry("h" + juce::String(static_cast<int>(r)),
                          {left, y - headingRaise, right - left, headingHeight}));
        auto& rowPlaces = places.emplace_back();
        int x = left, rowHeight = 0;
        for (const auto& sample : rows[r].samples) {
            const int cell = std::max(sample.width, narrowestCell);
            if (x + cell > right && x > left) {
                x = left;
                y += rowHeight + captionRoom;
                rowHeight = 0;
            }
            rowPlaces.emplace_back(x + (cell - sample.width) / 2, y, sample.width, sample.height);
            x += cell + gap;
            rowHeight = std::max(rowHeight, sample.height);
        }
        y += rowHeight + captionRoom + rowGap;
    }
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
            sheet->label(sampleId(r, s), sample.caption);
        }
    }
    return sheet;
}

} // namespace Kivo::gallery
