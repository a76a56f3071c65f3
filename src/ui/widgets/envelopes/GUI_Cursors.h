/// The process's set of drawn mouse cursors (hands, pencil, brush, delete, select, scissors),
/// shared by whoever holds it and built one by one on first use. `getInstance` may be called from
/// any thread; the getters are for the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <optional>

namespace Kivo {

class GUI_Cursors {
public:
    enum class Kind { handRock, handPaper, deleteTool, pencil, brush, select, scissors, count };

    /// How each cursor is drawn.
    struct Look {
        const char* file;
        juce::Point<int> hotSpot;
        int imageSize; ///< pixels square; shown at half that size in points
        bool tinted;   ///< drawn in warm colours rather than black and white
        /// What the pointer shows when the picture cannot be drawn.
        juce::MouseCursor::StandardCursorType fallback;
    };
    static const Look& lookOf(Kind kind);

    /// The living set, or a new one when nobody holds one.
    static std::shared_ptr<GUI_Cursors> getInstance();

    const juce::MouseCursor& get(Kind kind);
    const juce::MouseCursor& getHandRock() { return get(Kind::handRock); }
    const juce::MouseCursor& getHandPaper() { return get(Kind::handPaper); }
    const juce::MouseCursor& getDelete() { return get(Kind::deleteTool); }
    const juce::MouseCursor& getPencil() { return get(Kind::pencil); }
    const juce::MouseCursor& getBrush() { return get(Kind::brush); }
    const juce::MouseCursor& getSelect() { return get(Kind::select); }
    const juce::MouseCursor& getScissors() { return get(Kind::scissors); }

    /// The picture of a cursor; transparent when its icon is missing.
    static juce::Image drawImage(Kind kind);
    /// The cursor of a look: its picture, or the look's standard cursor when its icon is
    /// missing, so that the pointer never vanishes.
    static juce::MouseCursor makeCursor(const Look& look);

private:
    std::array<std::optional<juce::MouseCursor>, size_t(Kind::count)> cursors;
};

} // namespace Kivo
