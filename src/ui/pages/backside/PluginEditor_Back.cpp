// The product's about page: the back side with this build's version, format, date and credits.

#include "base/product/Product.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/PageFactories.h"
#include "ui/editor/roles/PanelRoles.h"
#include "ui/pages/backside/GUI_Backside.h"

namespace {

constexpr int firstYear = 2026;

/// "Dec 29 2026" as the compiler gives it.
juce::String buildDate() {
    return __DATE__;
}

int buildYear() {
    return buildDate().getLastCharacters(4).getIntValue();
}

/// "VST", "VST3" or "App": a processor that no plug-in client made runs in a program of its own.
juce::String formatName(const juce::String& hostFormat) {
    return hostFormat == "Undefined" || hostFormat.equalsIgnoreCase("Standalone")
               ? juce::String("App")
               : hostFormat;
}

Kivo::BacksideContent contentFor(EditorContext& editor) {
    return {
        .version = Kivo::Product::version,
        .format = formatName(editor.getHostFormat()),
        .firstYear = firstYear,
        .buildYear = std::max(buildYear(), firstYear),
        .buildDate = buildDate(),
        .credits = {"The Lumar team"},
        .furtherCredits = {"Panel, fan and light drawn in code"},
    };
}

class PluginEditor_Back final : public Kivo::GUI_Backside, public BackSideRole {
public:
    explicit PluginEditor_Back(EditorContext& editor) : GUI_Backside(contentFor(editor)) {}

    juce::Component& getComponent() override { return *this; }
    void setOnClose(std::function<void()> close) override { onClose = std::move(close); }
};

} // namespace

std::unique_ptr<BackSideRole> makeBackSide(EditorContext& editor) {
    return std::make_unique<PluginEditor_Back>(editor);
}
