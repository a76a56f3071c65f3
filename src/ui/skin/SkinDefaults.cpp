/*
 * Copies the defaults of a skin into a look-and-feel. Tables tie JSON names to font styles,
 * corners and fields of DialStyle, and the readers walk the tables, so a key that they lack is
 * ignored. applySkinDefaults reads fonts, then corners, then dial styles under a single error
 * guard: a font size of the wrong type therefore leaves the corners and dial styles as they were.
 */
#include "ui/skin/SkinDefaults.h"

#include "ui/layout/JsonErrors.h"

#include <variant>

namespace Kivo {
namespace {

/// In the order of FontStyle.
constexpr const char* fontStyleNames[] = {
    "normal",           "footer",          "headerCategorySelector",
    "headerPresetName", "mainNav",         "tags",
    "modifierTimeline", "popupMenu",       "fxTypeDropDown",
    "fxDropDown",       "fxText",          "folders",
    "layerNumbers",     "sliderText",      "card",
    "retroHeader",      "retroBrowser",    "retroPresetName",
    "retroInfoLarge",   "retroInfoSmall",  "retroInfoFat",
    "instanceHeader1",  "instanceHeader2", "instanceLabels",
};
// Catches a name too few or too many, but not two that are swapped: readFonts casts the index to
// FontStyle.
static_assert(std::size(fontStyleNames) == numFontStyles);

// Pairs, so their order is free. A corner without an entry here is not set by applySkinDefaults.
constexpr std::pair<const char*, Corner> cornerNames[] = {
    {"headerGroups", Corner::headerGroups},
    {"headerGroupButton", Corner::headerGroupButton},
    {"page", Corner::page},
    {"group", Corner::group},
    {"widget", Corner::widget},
    {"powerButton", Corner::powerButton},
    {"fxVis", Corner::fxVis},
    {"meters", Corner::meters},
    {"arpNote", Corner::arpNote},
    {"dialBack", Corner::dialBack},
};

// The type of the member pointer decides how the JSON value is read. A key with a follower must
// have a float field, or std::get in withKeys throws.
struct DialKey {
    const char* name;
    std::variant<std::string DialStyle::*, float DialStyle::*, int DialStyle::*> field;
    float DialStyle::* follower =
        nullptr; ///< takes the same value, until its own key says otherwise
};

// The order counts: a key with a follower comes before the follower's own key, which then
// overwrites it. With "light-angle" 30 and "light-angle-max" 60, the angles become 30 and 60; the
// other way round, both would be 30.
constexpr DialKey dialKeys[] = {
    {"shape-body", &DialStyle::shapeBody},
    {"shape-top", &DialStyle::shapeTop},
    {"ring-width", &DialStyle::ringWidth, &DialStyle::modRingWidth},
    {"ring-space", &DialStyle::ringSpace},
    {"tick-width", &DialStyle::tickWidth},
    {"tick-space", &DialStyle::tickSpace},
    {"tick-length", &DialStyle::tickLength},
    {"mod-ring-width", &DialStyle::modRingWidth},
    {"mod-ring-space", &DialStyle::modRingSpace},
    {"label-width", &DialStyle::labelWidth},
    {"label-size", &DialStyle::labelSize},
    {"label-offset-x", &DialStyle::labelOffsetX},
    {"label-offset-y", &DialStyle::labelOffsetY},
    {"shadow-size", &DialStyle::shadowSize},
    {"shadow-blur", &DialStyle::shadowBlur},
    {"shadow-distance-x", &DialStyle::shadowDistanceX},
    {"shadow-distance-y", &DialStyle::shadowDistanceY},
    {"outline", &DialStyle::outline},
    {"top-bevel", &DialStyle::topBevel},
    {"pointer-width", &DialStyle::pointerWidth},
    {"pointer-length", &DialStyle::pointerLength},
    {"pointer-space", &DialStyle::pointerSpace},
    {"hover-brightness", &DialStyle::hoverBrightness},
    {"light-angle", &DialStyle::lightAngleMin, &DialStyle::lightAngleMax},
    {"light-angle-min", &DialStyle::lightAngleMin},
    {"light-angle-max", &DialStyle::lightAngleMax},
};

/// A missing section reads as an empty one.
Json sectionOf(const Json& parent, const char* key) {
    // Throws when the parent is no object, which the guard in applySkinDefaults logs.
    return parent.value(key, Json::object());
}

void readFonts(const Json& fonts, LookAndFeel& look) {
    for (size_t i = 0; i < numFontStyles; ++i) {
        const auto font = sectionOf(fonts, fontStyleNames[i]);
        // Styles that the skin leaves out are set as well, to medium, 12, 0 and 1, so they keep
        // nothing of an earlier skin.
        look.setFont(static_cast<FontStyle>(i), font.value("weight", FontWeight::medium),
                     font.value("size", 12.0f), font.value("kerning", 0.0f),
                     font.value("hstretch", 1.0f));
    }
}

DialStyle withKeys(DialStyle style, const Json& keys) {
    for (const auto& key : dialKeys) {
        std::visit([&](auto field) { style.*field = keys.value(key.name, style.*field); },
                   key.field);
        if (key.follower != nullptr)
            style.*key.follower = style.*std::get<float DialStyle::*>(key.field);
    }
    return style;
}

void readDialStyles(const Json& dials, GUI_LookAndFeel& look) {
    const auto common = withKeys({}, sectionOf(dials, "defaults"));
    // The outer level only groups: a style goes by its inner name. Each starts from `common`, so
    // one without "tick-width" has that of "defaults".
    for (const auto& group : sectionOf(dials, "styles"))
        for (const auto& [name, keys] : group.items())
            look.setDialStyle(name, withKeys(common, keys));
}

} // namespace

void applySkinDefaults(const Json& definitions, GUI_LookAndFeel& look) {
    loggingJsonErrors([&] {
        const auto defaults = sectionOf(definitions, "defaults");
        readFonts(sectionOf(defaults, "fonts"), look);

        const auto corners = sectionOf(defaults, "corners");
        // A corner that is left out becomes 0.
        for (const auto& [name, corner] : cornerNames)
            look.setCornerSize(corner, corners.value(name, 0.0f));

        readDialStyles(sectionOf(defaults, "dial-style"), look);
    });
}

} // namespace Kivo
