/// Lets a test read what was written to the log.
#pragma once

#include "base/Logging.h"

#include <string>
#include <vector>

namespace Kivo::test {

class LogCapture {
public:
    /// The lines of one level that were logged since this object was made.
    std::vector<std::string> lines(LogLevel level) const {
        std::vector<std::string> texts;
        for (const auto& entry : Logging::getInstance()->getEntries(earlierEntries))
            if (entry.level == level)
                texts.push_back(entry.text.toStdString());
        return texts;
    }

    std::vector<std::string> warnings() const { return lines(LogLevel::warning); }
    std::vector<std::string> errors() const { return lines(LogLevel::error); }

private:
    size_t earlierEntries = Logging::getInstance()->getEntries().size();
};

} // namespace Kivo::test
