/*
 * Tests the conditions for a notice in a fixed order and returns the first that holds, so one call
 * yields at most one notice and a later condition waits for a later call. Folder access comes
 * first, then a due update, a missing library, load errors and last the hint about a newer
 * version. Load errors are worked out from the last load's outcome and the status of each
 * oscillator slot.
 */
#include "engine/StartupNotice.h"

#include "base/files/FolderAccess.h"
#include "base/files/Paths.h"
#include "engine/OS.h"
#include "framework/HostDetection.h"

namespace Kivo {
namespace {

using Kind = StartupNotice::Kind;

// Ties a slot's status to two text keys; `withExpansion` is used when the missing folder's
// expansion could be named.
struct SlotNotice {
    LoadStatus status;
    const char *withExpansion, *without;
};

/// The most pressing first.
constexpr SlotNotice slotNotices[] = {
    {LoadStatus::needsUpdate, "update_needed", "update_needed"},
    {LoadStatus::outOfMemory, "out_of_memory", "out_of_memory"},
    {LoadStatus::unknownExpansion, "missing_expansion", "unknown_expansion"},
    {LoadStatus::missing, "file_missing_exp", "file_missing"},
    {LoadStatus::corrupt, "file_corrupt", "file_corrupt"},
};

// The outcome of the whole load goes before the state of single slots; null means that nothing
// went wrong.
const char* loadErrorKey(const OS& engine, bool knownExpansion) {
    if (engine.getLastLoad().outcome == DecodedState::Outcome::corrupt)
        return "corrupted";
    if (engine.getLastLoad().outcome == DecodedState::Outcome::futureFormat)
        return "future_format";

    // The notices form the outer loop, so urgency beats slot order: with slot 0 `missing` and slot
    // 3 `needsUpdate`, the key is "update_needed".
    for (const auto& notice : slotNotices)
        for (const auto& slot : engine.getOscillatorSlots())
            if (slot.getSample().status == notice.status)
                return knownExpansion ? notice.withExpansion : notice.without;
    return nullptr;
}

// Searches from the last slot down. The first slot found with a missing folder decides, even if no
// name is known for it; the result is then empty, as it is when no folder is missing.
juce::String expansionName(const OS& engine) {
    for (int slot = numOscillators - 1; slot >= 0; --slot)
        if (const auto& folder = engine.getOscillatorSlots()[slot].getSample().missingFolder;
            folder.isNotEmpty())
            return engine.getLibraryLink().findExpansionName(folder, {}, {}).value_or("");
    return {};
}

// Without a readable version file the version is left empty. " Bridge" is cut from the host's name
// in any case.
StartupNotice updateNotice() {
    const auto record = OSBase::readVersionFile();
    const auto host = HostDetection::getHostDisplayName(HostDetection::getHostName());
    return {
        Kind::dialog,
        "update_available",
        {{"version", record ? record->version : ""}, {"host", host.replace(" Bridge", "", true)}}};
}

} // namespace

StartupNotice StartupNotices::next(OS& engine) {
    // Once the flag is set, the access check is skipped, so a folder that stays unreachable does
    // not hide the notices below.
    if (!folderNoticeShown && !checkSharedFolderAccess()) {
        folderNoticeShown = true;
        return {Kind::dialog,
                "user_folder_access",
                {{"file", Paths::sharedDataFolder().getFullPathName()}}};
    }
    if (engine.isUpdateNoticeDue())
        return updateNotice();
    if (!Paths::libraryFolder().isDirectory())
        return {Kind::dialog, "no_lib", {}};

    // Held until the return, so that the expansion, the error and the preset's name all describe
    // the same load.
    const auto held = engine.holdState();
    const auto expansion = expansionName(engine);
    if (const char* key = loadErrorKey(engine, expansion.isNotEmpty()))
        return {Kind::dialog,
                key,
                {{"name", engine.image().properties.name.toString()}, {"exp", expansion}}};

    // The hint is claimed last, when nothing else is due and a newer version is installed, so a
    // claim is not spent on a call that shows something else.
    if (engine.isNewerVersionInstalled() && engine.claimOutOfDateHint())
        return {Kind::oneTimeHint, "plugin_out_of_date", {}};
    return {};
}

} // namespace Kivo
