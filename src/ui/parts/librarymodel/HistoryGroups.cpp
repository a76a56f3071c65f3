/*
 * Sorts the time of a preset load into a calendar period by year, month and day of the year, and
 * uses that to cut the reversed history into runs, each under a separator row.
 */
#include "ui/parts/librarymodel/HistoryGroups.h"

#include <algorithm>
#include <array>

namespace Kivo::Librarian {
namespace {

// Indexed by the value of HistoryPeriod, so names and enumerators must keep the same order.
constexpr std::array periodNames{"Today",     "Yesterday", "This month", "Last month",
                                 "This year", "Last year", "Years ago"};
constexpr char periodSeparator[] = "sep/---";

} // namespace

juce::String getPeriodName(HistoryPeriod period) {
    return periodNames[static_cast<size_t>(period)];
}

// The tests run from the narrowest period to the widest and the first match wins: on 10 March, 9
// March is yesterday, 3 March this month and 20 February last month.
HistoryPeriod getHistoryPeriod(juce::Time time, juce::Time now) {
    const bool sameYear = time.getYear() == now.getYear();
    if (sameYear && time.getDayOfYear() == now.getDayOfYear())
        return HistoryPeriod::today;
    if (sameYear && now.getDayOfYear() == time.getDayOfYear() + 1)
        return HistoryPeriod::yesterday;
    if (sameYear && time.getMonth() == now.getMonth())
        return HistoryPeriod::thisMonth;
    if (sameYear && now.getMonth() == time.getMonth() + 1)
        return HistoryPeriod::lastMonth;
    if (sameYear)
        return HistoryPeriod::thisYear;
    if (now.getYear() == time.getYear() + 1)
        return HistoryPeriod::lastYear;
    return HistoryPeriod::yearsAgo;
}

void groupHistoryRows(std::vector<PresetPath>& rows, juce::Time now) {
    std::ranges::reverse(rows);
    std::vector<PresetPath> grouped;
    grouped.reserve(rows.size() + periodNames.size());
    // Empty at first, so the first row always gets a separator, while an empty history stays
    // empty.
    std::optional<HistoryPeriod> current;
    for (auto& row : rows) {
        const auto period = getHistoryPeriod(juce::Time(PresetPath::getHistoryTime(row.path)), now);
        if (period != current) {
            grouped.emplace_back(periodSeparator + getPeriodName(period));
            current = period;
        }
        grouped.push_back(std::move(row));
    }
    rows = std::move(grouped);
}

} // namespace Kivo::Librarian
