/// A graphics context that paints into an image as the software renderer does and counts every
/// coordinate, size, transform and gradient point that reaches it as not finite. For tests of
/// pictures that are handed bad values.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace Kivo::test {

// Paints are passed on to a software renderer that the object owns, so clips, state, fonts and
// pixels behave as they would without the counting. On the way through, the floating-point
// arguments run through a set of check overloads that break paths, rectangles, points and
// transforms down to single floats, and the scalar overload raises the shared count. Calls that
// carry only integers go straight on. A test builds the context over an image, paints through it
// and then reads the count, which adds up over the object's whole life.
class FiniteContext final : public juce::LowLevelGraphicsContext {
public:
    // A juce::Image is a handle to shared pixels, so what the renderer draws shows up in the
    // caller's image.
    explicit FiniteContext(const juce::Image& image) : inner(image) {}

    /// How many values that were not finite the paints handed over.
    int problems = 0;

    bool isVectorDevice() const override { return false; }
    void setOrigin(juce::Point<int> at) override { inner.setOrigin(at); }
    void addTransform(const juce::AffineTransform& t) override {
        check(t);
        inner.addTransform(t);
    }
    float getPhysicalPixelScaleFactor() const override {
        return inner.getPhysicalPixelScaleFactor();
    }
    bool clipToRectangle(const juce::Rectangle<int>& r) override {
        return inner.clipToRectangle(r);
    }
    bool clipToRectangleList(const juce::RectangleList<int>& r) override {
        return inner.clipToRectangleList(r);
    }
    void excludeClipRectangle(const juce::Rectangle<int>& r) override {
        inner.excludeClipRectangle(r);
    }
    void clipToPath(const juce::Path& p, const juce::AffineTransform& t) override {
        check(p);
        check(t);
        inner.clipToPath(p, t);
    }
    void clipToImageAlpha(const juce::Image& i, const juce::AffineTransform& t) override {
        check(t);
        inner.clipToImageAlpha(i, t);
    }
    bool clipRegionIntersects(const juce::Rectangle<int>& r) override {
        return inner.clipRegionIntersects(r);
    }
    juce::Rectangle<int> getClipBounds() const override { return inner.getClipBounds(); }
    bool isClipEmpty() const override { return inner.isClipEmpty(); }
    void saveState() override { inner.saveState(); }
    void restoreState() override { inner.restoreState(); }
    void beginTransparencyLayer(float opacity) override {
        check(opacity);
        inner.beginTransparencyLayer(opacity);
    }
    void endTransparencyLayer() override { inner.endTransparencyLayer(); }
    // Only a gradient fill owns a gradient object, so the test must come before its two points are
    // read. The transform belongs to fills of each kind and is checked regardless.
    void setFill(const juce::FillType& fill) override {
        if (fill.isGradient()) {
            check(fill.gradient->point1);
            check(fill.gradient->point2);
        }
        check(fill.transform);
        inner.setFill(fill);
    }
    void setOpacity(float opacity) override {
        check(opacity);
        inner.setOpacity(opacity);
    }
    void setInterpolationQuality(juce::Graphics::ResamplingQuality q) override {
        inner.setInterpolationQuality(q);
    }
    void fillRect(const juce::Rectangle<int>& r, bool replace) override {
        inner.fillRect(r, replace);
    }
    void fillRect(const juce::Rectangle<float>& r) override {
        check(r);
        inner.fillRect(r);
    }
    void fillRectList(const juce::RectangleList<float>& list) override {
        for (const auto& r : list)
            check(r);
        inner.fillRectList(list);
    }
    void fillPath(const juce::Path& p, const juce::AffineTransform& t) override {
        check(p);
        check(t);
        inner.fillPath(p, t);
    }
    // The thickness is part of neither the path nor the transform, so it needs a check of its own.
    void strokePath(const juce::Path& p, const juce::PathStrokeType& stroke,
                    const juce::AffineTransform& t) override {
        check(p);
        check(t);
        check(stroke.getStrokeThickness());
        inner.strokePath(p, stroke, t);
    }
    void drawImage(const juce::Image& i, const juce::AffineTransform& t) override {
        check(t);
        inner.drawImage(i, t);
    }
    void drawLine(const juce::Line<float>& line) override {
        check(line.getStart());
        check(line.getEnd());
        inner.drawLine(line);
    }
    void setFont(const juce::Font& font) override { inner.setFont(font); }
    const juce::Font& getFont() override { return inner.getFont(); }
    void drawGlyphs(juce::Span<const uint16_t> glyphs, juce::Span<const juce::Point<float>> at,
                    const juce::AffineTransform& t) override {
        for (const auto& p : at)
            check(p);
        check(t);
        inner.drawGlyphs(glyphs, at, t);
    }
    uint64_t getFrameId() const override { return inner.getFrameId(); }

private:
    // NaN and both infinities count, once per value and not per call: a rectangle with x NaN and
    // width infinite adds two.
    void check(float v) {
        if (!std::isfinite(v))
            ++problems;
    }
    void check(juce::Point<float> p) {
        check(p.x);
        check(p.y);
    }
    void check(const juce::Rectangle<float>& r) {
        check(r.getPosition());
        check(r.getWidth());
        check(r.getHeight());
    }
    // These six coefficients are the whole transform, since the last row of an affine matrix is
    // fixed.
    void check(const juce::AffineTransform& t) {
        for (const float v : {t.mat00, t.mat01, t.mat02, t.mat10, t.mat11, t.mat12})
            check(v);
    }
    // All six coordinates are read for each element, though a move or a line sets only the first
    // pair. The count is therefore best compared with zero, not read as an exact number of bad
    // points.
    void check(const juce::Path& path) {
        for (juce::Path::Iterator i(path); i.next();)
            for (const float v : {i.x1, i.y1, i.x2, i.y2, i.x3, i.y3})
                check(v);
    }

    // Holds the clip, the transform and the stack of saved states, so saves and restores must both
    // reach it.
    juce::LowLevelGraphicsSoftwareRenderer inner;
};

} // namespace Kivo::test
