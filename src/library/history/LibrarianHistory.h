/// The back and forward history of the preset librarian. The processor owns it, so it outlives
/// the editor; message thread only, its timer included.
#pragma once

#include <juce_events/juce_events.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Kivo {

/// Records a reported state once it has held still for a moment, merges states that differ only
/// in what does not count, and hands stored states back on request.
class GUI_Lib_History : private juce::Timer {
public:
    /// The librarian's state, which the history stores without reading it.
    struct HistoryItem {
        juce::String searchText;
        int viewState = 0;
        int64_t selectionValue = 0; ///< 0 when no row is selected
        std::array<uint8_t, 8192> stateBlock{};
        std::array<uint8_t, 256> extraBlock{};

        /// The search text and the selection do not make an entry of their own.
        bool isSameEntry(const HistoryItem& other) const {
            return viewState == other.viewState && stateBlock == other.stateBlock &&
                   extraBlock == other.extraBlock;
        }
    };

    explicit GUI_Lib_History(int maxItems);
    ~GUI_Lib_History() override;

    /// Hands a stored state back when stepping back or forward.
    std::function<void(const HistoryItem&)> onNavigate;
    /// After every recorded entry and every step.
    std::function<void()> onChange;

    /// Records the state once no other report has come for `settleMilliseconds`. Ignored while a
    /// step hands a state back.
    void setCurrent(const HistoryItem& item);

    /// Removes the current entry and every one after it.
    void commit();

    int getNumItems() const { return static_cast<int>(items.size()); }
    int getPosition() const { return position; }
    bool canGoBack() const { return position > 0; }
    bool canGoForward() const { return position < getNumItems() - 1; }
    void goBack() { step(-1); }
    void goForward() { step(1); }

    static constexpr int settleMilliseconds = 333;

private:
    void timerCallback() override;
    void step(int direction);

    HistoryItem pending;
    double lastReport = 0.0; ///< milliseconds, of the process's high-resolution counter
    int maxItems;
    int position = -1;
    std::vector<HistoryItem> items;
    bool navigating = false;
};

} // namespace Kivo
