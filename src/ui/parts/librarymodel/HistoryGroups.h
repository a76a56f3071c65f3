/// The date groups of the librarian's history view: newest first, under a separator row per
/// period ("Today", "Yesterday", ...). Any thread.
#pragma once

#include "library/PresetPath.h"

#include <vector>

namespace Kivo::Librarian {

enum class HistoryPeriod { today, yesterday, thisMonth, lastMonth, thisYear, lastYear, yearsAgo };

juce::String getPeriodName(HistoryPeriod period);

/// The period of a load at `time`, seen at `now`, both in local time.
HistoryPeriod getHistoryPeriod(juce::Time time, juce::Time now);

/// Reverses the history rows and puts "sep/---" + the period's name before each new period.
void groupHistoryRows(std::vector<PresetPath>& rows, juce::Time now);

} // namespace Kivo::Librarian
