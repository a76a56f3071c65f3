/// How a content tool tells its caller how far it has come. Every report is posted to the message
/// thread, where the callbacks run in the order sent; the callbacks are let go there too, after
/// the last report. Made and used on the tool's own thread.
#pragma once

#include <functional>
#include <memory>

namespace Kivo {

/// Takes a fraction from 0 to 1. For an overall callback 0 opens and 1 closes the caller's window.
using ProgressCallback = std::function<void(float)>;

class ToolProgress {
public:
    /// Either may be empty.
    ToolProgress(ProgressCallback overall, ProgressCallback item);
    ToolProgress(const ToolProgress&) = delete;
    ToolProgress& operator=(const ToolProgress&) = delete;
    /// Reports the end if it has not been reported.
    ~ToolProgress();

    /// Reports 0, once.
    void start();
    /// Reports a value between the start and the end, capped at `lastStep`.
    void step(float done);
    /// Reports 1, once, after a start.
    void finish();

    /// Within the current product, folder or pack.
    void item(float done);

    /// The report after `done` of `total` products.
    static float fractionOf(int done, int total);

    static constexpr float lastStep = 0.999f;

private:
    struct Callbacks {
        ProgressCallback overall, item;
    };
    void post(bool overall, float value) const;

    std::shared_ptr<const Callbacks> callbacks;
    bool started = false, finished = false;
};

} // namespace Kivo
