/// What every engine needs beside sound: the process's settings and folders, an undo history and
/// news of later versions. Made and used on the message thread.
#pragma once

#include "framework/FrameworkServices.h"
#include "framework/Mora.h"
#include "framework/ProcessShare.h"
#include "framework/UndoManager.h"

#include <optional>

namespace Kivo {

class OSBase : public Mora {
public:
    using Mora::Mora;

    struct VersionRecord {
        juce::String version;
        juce::String severity; ///< "low", "medium", "high" or "critical"
    };

    /// The version that the companion application has announced, if it is later than this one.
    static std::optional<VersionRecord> readVersionFile();

    /// True once in each reminder interval, which is the shorter the more severe the update is.
    bool isUpdateNoticeDue(juce::Time now = juce::Time::getCurrentTime());

    /// True when a later version than the running one has been installed on this machine.
    bool isNewerVersionInstalled() const;

    const ProcessShare<FrameworkServices> framework;

protected:
    UndoManager undoManager;
};

} // namespace Kivo
