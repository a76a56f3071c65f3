#include "framework/UndoManager.h"

#include "base/codec/Zlib.h"

#include <algorithm>

namespace Kivo {
namespace {

using Range = UndoManager::Range;

/// From the first to the last byte that differs; empty when none does.
Range differingRange(ByteSpan a, ByteSpan b) {
    const auto start = static_cast<size_t>(std::ranges::mismatch(a, b).in1 - a.begin());
    size_t end = a.size();
    while (end > start && a[end - 1] == b[end - 1])
        --end;
    return {start, end};
}

std::vector<Range> nonZeroRuns(ByteSpan difference, size_t offset) {
    std::vector<Range> runs;
    for (size_t i = 0; i < difference.size(); ++i) {
        if (difference[i] == 0)
            continue;
        if (runs.empty() || runs.back().end != offset + i)
            runs.push_back({offset + i, offset + i});
        ++runs.back().end;
    }
    return runs;
}

} // namespace

bool UndoManager::Info::touches(Range field) const {
    return std::ranges::any_of(changedRanges, [field](Range changed) {
        return changed.end > field.start && changed.start < field.end;
    });
}

void UndoManager::setBlock(MutableByteSpan memory) {
    const std::scoped_lock held(mutex);
    block = memory;
    lastState.assign(block.begin(), block.end());
    lastExtra.clear();
    steps.clear();
    numApplied = 0;
    notifyChange();
}

bool UndoManager::containsAddress(const void* address) const {
    const std::scoped_lock held(mutex);
    const std::less<const void*> before;
    return !before(address, block.data()) && before(address, block.data() + block.size());
}

bool UndoManager::pushState(bool wholePreset) {
    const std::scoped_lock held(mutex);
    if (blocked)
        return false;

    const bool changed = !std::ranges::equal(block, lastState) && storeStep(wholePreset);
    notifyChange();
    return changed;
}

bool UndoManager::storeStep(bool wholePreset) {
    // Automation may be writing single fields meanwhile, so everything is taken from one copy.
    Bytes now(block.begin(), block.end());
    const Range changed = differingRange(now, lastState);
    if (changed.start == changed.end)
        return false;

    Bytes difference(changed.end - changed.start);
    for (size_t i = 0; i < difference.size(); ++i)
        difference[i] = static_cast<uint8_t>(now[changed.start + i] - lastState[changed.start + i]);

    steps.resize(numApplied);
    steps.push_back({.name = getName ? getName() : std::string(),
                     .wholePreset = wholePreset,
                     .changed = changed,
                     .difference = zlibCompress(difference, Compression::best),
                     .extraBefore = lastExtra,
                     .extraAfter = getExtra ? getExtra() : Bytes()});
    lastState = std::move(now);
    lastExtra = steps.back().extraAfter;
    if (steps.size() > maxSteps)
        steps.pop_front();
    numApplied = steps.size();
    return true;
}

void UndoManager::undo() {
    const std::scoped_lock held(mutex);
    if (!blocked && canUndo())
        restore(steps[numApplied - 1], Direction::back);
}

void UndoManager::redo() {
    const std::scoped_lock held(mutex);
    if (!blocked && canRedo())
        restore(steps[numApplied], Direction::forward);
}

void UndoManager::restore(const Step& step, Direction direction) {
    const auto difference = zlibDecompress(step.difference, step.changed.end - step.changed.start);
    if (!difference)
        return;

    const bool forward = direction == Direction::forward;
    for (size_t at = step.changed.start; const uint8_t amount : *difference)
        lastState[at++] += static_cast<uint8_t>(forward ? amount : -amount);
    const Info info{.wholePreset = step.wholePreset,
                    .changedRanges = nonZeroRuns(*difference, step.changed.start),
                    .extraNow = lastExtra,
                    .extraOfStep = forward ? step.extraAfter : step.extraBefore,
                    .restored = lastState};
    numApplied = forward ? numApplied + 1 : numApplied - 1;

    if (beforeRestore)
        beforeRestore(info);
    // Only what differs is written: a small step is restored while the audio thread reads the rest.
    for (size_t at = 0; at < block.size(); ++at)
        if (block[at] != lastState[at])
            block[at] = lastState[at];
    lastExtra = info.extraOfStep;
    if (afterRestore)
        afterRestore(info);
    notifyChange();
}

void UndoManager::takeUpChanges(const std::function<void(Bytes& extra)>& amendExtra) {
    const std::scoped_lock held(mutex);
    Bytes now(block.begin(), block.end());
    if (const Range changed = differingRange(now, lastState); changed.start != changed.end) {
        Bytes change(changed.end - changed.start);
        for (size_t i = 0; i < change.size(); ++i)
            change[i] = static_cast<uint8_t>(now[changed.start + i] - lastState[changed.start + i]);
        // The step that led here now leads to the block as it is, and the next one away from it.
        const bool kept =
            (numApplied == 0 || addToStep(steps[numApplied - 1], changed, change, false)) &&
            (numApplied == steps.size() || addToStep(steps[numApplied], changed, change, true));
        if (!kept) {
            steps.clear();
            numApplied = 0;
        }
        lastState = std::move(now);
    }
    if (amendExtra) {
        amendExtra(lastExtra);
        if (numApplied > 0)
            amendExtra(steps[numApplied - 1].extraAfter);
        if (numApplied < steps.size())
            amendExtra(steps[numApplied].extraBefore);
    }
    notifyChange();
}

bool UndoManager::addToStep(Step& step, Range changed, const Bytes& change, bool subtract) const {
    const auto old = zlibDecompress(step.difference, step.changed.end - step.changed.start);
    if (!old)
        return false;
    const Range both{std::min(step.changed.start, changed.start),
                     std::max(step.changed.end, changed.end)};
    Bytes difference(both.end - both.start);
    std::ranges::copy(*old, difference.begin() + std::ptrdiff_t(step.changed.start - both.start));
    for (size_t i = 0; i < change.size(); ++i) {
        auto& byte = difference[changed.start - both.start + i];
        byte = static_cast<uint8_t>(subtract ? byte - change[i] : byte + change[i]);
    }
    step.changed = both;
    step.difference = zlibCompress(difference, Compression::best);
    return true;
}

bool UndoManager::canUndo() const {
    const std::scoped_lock held(mutex);
    return numApplied > 0;
}

bool UndoManager::canRedo() const {
    const std::scoped_lock held(mutex);
    return numApplied < steps.size();
}

void UndoManager::setBlocked(bool shouldBlock) {
    const std::scoped_lock held(mutex);
    blocked = shouldBlock;
}

std::string UndoManager::getCurrentName() const {
    const std::scoped_lock held(mutex);
    return canUndo() ? steps[numApplied - 1].name : std::string();
}

Bytes UndoManager::getCurrentExtra() const {
    const std::scoped_lock held(mutex);
    return canUndo() ? steps[numApplied - 1].extraBefore : Bytes();
}

void UndoManager::notifyChange() const {
    if (onChange)
        onChange();
}

} // namespace Kivo
