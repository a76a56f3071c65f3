/*
 * Hands out one shared set of mouse cursors and draws each of them when it is first asked for.
 * `getInstance` looks up the living set under a spin lock and makes a new one if nobody holds one;
 * the cache keeps only a weak pointer, so the set dies with its last holder. `get` then fills a
 * slot through `makeCursor`, which recolours the look's icon and rasterises it, or falls back to a
 * standard cursor.
 */
#include "ui/widgets/envelopes/GUI_Cursors.h"

#include "ui/graphics/icons/Icons.h"

#include <atomic>
#include <mutex>

namespace Kivo {
namespace {

using Standard = juce::MouseCursor::StandardCursorType;

// Indexed by `Kind`, so the rows must stay in the order of the enum. A forgotten row would still
// compile and leave a null file name at the end.
constexpr std::array<GUI_Cursors::Look, size_t(GUI_Cursors::Kind::count)> looks{{
    {"cursor-hand-rock.svg", {4, 4}, 32, false, Standard::DraggingHandCursor},
    {"cursor-hand-paper.svg", {4, 4}, 32, false, Standard::DraggingHandCursor},
    {"cursor-delete.svg", {0, 0}, 64, true, Standard::NormalCursor},
    {"cursor-pencil-alt.svg", {0, 0}, 32, false, Standard::CrosshairCursor},
    {"cursor-brush.svg", {3, 3}, 32, false, Standard::CrosshairCursor},
    {"cursor-select.svg", {0, 0}, 64, false, Standard::NormalCursor},
    {"cursor-scissors.svg", {8, 8}, 32, false, Standard::CrosshairCursor},
}};

/// The icons mark their outline and their fill with two keying colours.
constexpr juce::uint32 outlineKey = 0xffff00ff, fillKey = 0xff00ff00;
constexpr juce::uint32 tintedOutline = 0xffffaa44, tintedFill = 0xff443311;
/// A 32-pixel picture shows at 16 points.
constexpr float pixelsPerPoint = 2.0f;

/// A lock that never sleeps, for a look-up that takes nanoseconds.
class SpinLock {
public:
    // `std::scoped_lock` needs the names `lock` and `unlock`. The acquire here pairs with the
    // release there, so the next holder sees the pointer that the last one stored.
    void lock() {
        while (flag.test_and_set(std::memory_order_acquire))
            ;
    }
    void unlock() { flag.clear(std::memory_order_release); }

private:
    std::atomic_flag flag = ATOMIC_FLAG_INIT;
};

struct Cache {
    SpinLock lock;
    std::weak_ptr<GUI_Cursors> living;
};

Cache& cache() {
    static Cache shared;
    return shared;
}

} // namespace

const GUI_Cursors::Look& GUI_Cursors::lookOf(Kind kind) {
    return looks[size_t(kind)];
}

std::shared_ptr<GUI_Cursors> GUI_Cursors::getInstance() {
    auto& shared = cache();
    // Held over both the look-up and the store; otherwise two threads could each find nothing and
    // make a set of their own.
    const std::scoped_lock held(shared.lock);
    if (auto living = shared.living.lock())
        return living;
    auto made = std::make_shared<GUI_Cursors>();
    shared.living = made;
    return made;
}

namespace {

/// Recolours the icon's keys and draws it into the cursor's square.
juce::Image drawLook(const GUI_Cursors::Look& look, juce::Drawable* drawable) {
    juce::Image image(juce::Image::ARGB, look.imageSize, look.imageSize, true);
    if (drawable != nullptr) {
        drawable->replaceColour(juce::Colour(outlineKey),
                                juce::Colour(look.tinted ? tintedOutline : 0xff000000));
        drawable->replaceColour(juce::Colour(fillKey),
                                juce::Colour(look.tinted ? tintedFill : 0xffffffff));
        juce::Graphics g(image);
        drawable->drawWithin(g, image.getBounds().toFloat(),
                             juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yTop,
                             1.0f);
    }
    return image;
}

} // namespace

juce::Image GUI_Cursors::drawImage(Kind kind) {
    const auto& look = lookOf(kind);
    return drawLook(look, loadIconDrawable(look.file).get());
}

juce::MouseCursor GUI_Cursors::makeCursor(const Look& look) {
    const auto icon = loadIconDrawable(look.file);
    if (icon == nullptr)
        return look.fallback;
    // The picture's pixels are divided by the scale, so a 64-pixel look covers 32 points.
    return {juce::ScaledImage(drawLook(look, icon.get()), pixelsPerPoint), look.hotSpot};
}

const juce::MouseCursor& GUI_Cursors::get(Kind kind) {
    auto& slot = cursors[size_t(kind)];
    // A filled slot is not drawn again, so the returned reference stays good for as long as the
    // set lives.
    if (!slot)
        slot.emplace(makeCursor(lookOf(kind)));
    return *slot;
}

} // namespace Kivo
