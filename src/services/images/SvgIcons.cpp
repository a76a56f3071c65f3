/*
 * Loads SVG drawings and keeps their outlines, so that an icon is parsed once and then only
 * scaled. A lookup finds or creates the entry for its key, and the entry remembers the last area
 * and placement along with the path fitted to them. Drawing an icon repeatedly at one size
 * therefore costs a map lookup and a comparison, whereas two sizes in turn refit it each time.
 */
#include "services/images/SvgIcons.h"

#include "base/text/Text.h"
#include "services/Assets.h"

#include <unordered_map>

namespace Kivo {
namespace {

class Outline {
public:
    explicit Outline(const juce::Drawable* drawable) {
        if (drawable != nullptr) {
            original = drawable->getOutlineAsPath();
            originalBounds = drawable->getDrawableBounds();
        }
    }

    const juce::Path& fit(juce::RectanglePlacement placement, juce::Rectangle<float> area) {
        if (area != fittedArea || placement != fittedPlacement) {
            fittedArea = area;
            fittedPlacement = placement;
            // Starts again from the original each time, so rounding errors do not build up over
            // many resizes.
            fitted = area.isEmpty() ? juce::Path() : original;
            fitted.applyTransform(placement.getTransformToFit(originalBounds, area));
        }
        return fitted;
    }

private:
    juce::Path original, fitted;
    juce::Rectangle<float> originalBounds, fittedArea;
    juce::RectanglePlacement fittedPlacement;
};

struct OutlineCache final : private juce::DeletedAtShutdown {
    ~OutlineCache() override { clearSingletonInstance(); }

    std::unordered_map<juce::String, Outline> outlines;

    // Access takes no lock, which is why the cache belongs to one thread.
    JUCE_DECLARE_SINGLETON_SINGLETHREADED(OutlineCache, false)
};

JUCE_IMPLEMENT_SINGLETON(OutlineCache)

} // namespace

std::unique_ptr<juce::Drawable> parseSvg(const juce::String& text) {
    const auto xml = juce::parseXML(text);
    return xml != nullptr ? juce::Drawable::createFromSVG(*xml) : nullptr;
}

std::unique_ptr<juce::Drawable> createAssetDrawable(const juce::String& name) {
    const auto content = getAssetText(name);
    return parseSvg(decodeText({content.begin(), content.end()}));
}

const juce::Path& getCachedOutline(const juce::String& key,
                                   const std::function<std::unique_ptr<juce::Drawable>()>& load,
                                   juce::RectanglePlacement placement, juce::Rectangle<float> area,
                                   float insetFraction) {
    auto& outlines = OutlineCache::getInstance()->outlines;
    auto entry = outlines.find(key);
    // An entry is stored even for a null drawable, so a missing icon is not loaded again. The
    // drawable lives until the end of the statement, long enough for Outline to copy its path.
    // Later insertions leave references to stored outlines valid.
    if (entry == outlines.end())
        entry = outlines.try_emplace(key, load().get()).first;

    // An area of 40 by 20 with a fraction of 0.1 loses 2 on every side, leaving 36 by 16.
    const auto inset = std::min(area.getWidth(), area.getHeight()) * insetFraction;
    return entry->second.fit(placement, area.reduced(inset));
}

const juce::Path& getAssetSvgIcon(const juce::String& name, juce::RectanglePlacement placement,
                                  juce::Rectangle<float> area, float insetFraction) {
    const auto path = "svg/" + name + ".svg";
    return getCachedOutline(
        path, [&] { return createAssetDrawable(path); }, placement, area, insetFraction);
}

} // namespace Kivo
