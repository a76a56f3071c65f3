// The user menu of the header's avatar: the interface size, a screenshot, the MIDI-learn maps, the
// manual, the version history, the log window and the last error.

#include "base/Logging.h"
#include "base/product/Product.h"
#include "framework/Config.h"
#include "framework/Settings.h"
#include "services/online/CurlInputStream.h"
#include "ui/dialogs/LoggingWindow.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/EditorSizes.h"
#include "ui/editor/base/GUI_AudioProcessorEditor.h"
#include "ui/graphics/LookAndFeel.h"
#include "ui/pages/header/GUI_UserAvatar.h"
#include "ui/views/Markdown.h"

namespace Kivo {
namespace {

struct InterfaceSize {
    const char* text;
    float scale;
};
constexpr InterfaceSize interfaceSizes[]{
    {"Small (50%)", 0.5f},        {"Medium (75%)", 0.75f}, {"Large (100%)", 1.0f},
    {"Extra Large (150%)", 1.5f}, {"Double (200%)", 2.0f},
};

constexpr juce::uint32 headingColour = 0xFF57C6F6;
constexpr float versionFontHeight = 16.0f, versionTextHeight = 18.0f;
constexpr float versionHeading2Alpha = 0.7f, versionRuleAlpha = 0.5f;
constexpr int viewerHeightReduction = 500;
constexpr int dialogButtonSize = 30;
constexpr int spacerHeight = 5;

/// The major version, which names the manual's page.
juce::String majorVersion() {
    // Takes the first character, so "3.1.0" gives "3"; this relies on a major version of one
    // digit.
    return juce::String(Product::version).substring(0, 1);
}

} // namespace

// Null while the avatar has no skin root above it, which the callers test for.
SkinSupport* GUI_UserAvatar::findContent() {
    return findParentComponentOfClass<SkinSupport>();
}

// Ticks and greyed entries are worked out here, once per opening; an open menu does not follow
// later changes.
juce::PopupMenu GUI_UserAvatar::makeMenu() {
    juce::PopupMenu menu;
    menu.setLookAndFeel(&getLookAndFeel());
    const auto config = Config::getSharedInstance();

    menu.addSectionHeader("Interface");
    juce::PopupMenu sizes;
    for (const auto& [text, scale] : interfaceSizes)
        sizes.addItem(text, [this, scale = scale] { setInterfaceScale(scale); });
    menu.addSubMenu("Set size", sizes);
    menu.addItem("Save screenshot to desktop", [this] {
        if (auto* content = findContent())
            content->takeScreenshot();
    });
    // A disabled entry with a blank text serves as a gap between the sections.
    menu.addItem(" ", false, false, nullptr);
    if (auto* content = findContent())
        midiMaps.addMenuSection(menu, *content, *this);
    menu.addItem(" ", false, false, nullptr);

    menu.addSectionHeader("Info");
    menu.addItem("Show user manual", config->websiteUrl.isNotEmpty(), false,
                 [this] { showManual(); });
    // Greyed out while a request runs, since there is room for one worker and one remembered
    // activity.
    menu.addItem("Show version history", config->versionUrl.isNotEmpty() && !requestRunning, false,
                 [this] { showVersionHistory(); });
    // The tick is from the moment of opening, but the action asks again, so it flips whatever
    // state the window has at the click.
    menu.addItem("Show log window", true, Logging::getInstance()->isWindowVisible(), [this] {
        if (auto* window = getLogWindow(*this))
            window->setVisible(!Logging::getInstance()->isWindowVisible());
    });
    // Also enabled while busy, so that an earlier error can still be read during a version
    // request.
    menu.addItem("Show last error", activity != Activity::idle, false,
                 [this] { editor.getDialogs().showLastError(); });
    return menu;
}

void GUI_UserAvatar::showMenu() {
    auto options = juce::PopupMenu::Options().withTargetComponent(this);
    if (auto* window = findParentComponentOfClass<juce::AudioProcessorEditor>())
        options = options.withParentComponent(window);
    makeMenu().showMenuAsync(options);
}

void GUI_UserAvatar::setInterfaceScale(float scale) {
    auto* window = findParentComponentOfClass<GUI_AudioProcessorEditor>();
    auto* content = findContent();
    if (window == nullptr || content == nullptr)
        return;
    window->setScale(scale);
    // The shown scale differs from the chosen one by the window's whole pixels; remembering it
    // would open every new window a pixel smaller. Only a size that the screen limited is kept
    // as shown.
    const float shown = content->getScale();
    // The difference in scale times the design width is the difference in pixels. If the design
    // were 1000 wide, a chosen 1.0 shown as 0.999 would be 1 pixel off and count as rounding;
    // shown as 0.9 it would be 100 off and count as limited.
    const bool limited = std::abs(shown - scale) * float(EditorSizes::designWidth) > 2.0f;
    const auto settings = Settings::getSharedInstance();
    // The factor that the host scaling gives for 1.0 is divided out before storing: if it is 2, a
    // chosen 1.5 is saved as 0.75.
    settings->defaultScale =
        (limited ? shown : scale) / GUI_AudioProcessorEditor::applyHostScaleFactor(1.0f);
    settings->save();
}

void GUI_UserAvatar::showManual() {
    const auto website = Config::getSharedInstance()->websiteUrl;
    if (website.isEmpty())
        return;
    // No slash is added between the site and the family, so one of the two has to bring it.
    const auto address = website + Product::family + "/manual/" + majorVersion();
    // The address goes to the opener as one argument, never through a shell.
    juce::ChildProcess opener;
    // Flags of 0 capture neither output stream of the child, as nothing here reads them.
    if (!opener.start(juce::StringArray{"xdg-open", address}, 0))
        Logging::log("Can't open " + address, LogLevel::warning);
}

// The fetch runs on a worker and its reply comes back to the message thread, where
// showVersionReply ends the request. requestRunning is read and written on the message thread
// alone, so it needs no lock.
void GUI_UserAvatar::showVersionHistory() {
    const auto server = Config::getSharedInstance()->versionUrl;
    if (server.isEmpty() || requestRunning)
        return;
    const auto url = juce::URL(server + "/version/")
                         .withParameter("family", Product::family)
                         .withParameter("version", Product::version);
    requestRunning = true;
    // The ring shows the request, and then what it showed before: an earlier error stays at hand.
    activityBeforeRequest = activity;
    setBusy(Activity::busy);
    // Assigning joins the previous thread. That wait is short, because requestRunning is cleared
    // only by a reply, which is the last thing a worker posts.
    request = std::jthread([url, safe = juce::Component::SafePointer(this)](std::stop_token stop) {
        auto reply = readUrlAsString(url, true, stop);
        // A stop is requested when the avatar is being destroyed; the reply then has nobody to go
        // to and is dropped.
        if (stop.stop_requested())
            return;
        juce::MessageManager::callAsync([safe, reply = std::move(reply)] {
            if (safe != nullptr)
                safe->showVersionReply(reply);
        });
    });
}

void GUI_UserAvatar::showVersionReply(const juce::String& reply) {
    // Cleared before any early return; otherwise the menu entry would stay greyed out.
    requestRunning = false;
    // An error reported while the request ran is kept.
    if (activity == Activity::busy)
        setBusy(activityBeforeRequest);
    auto* content = findContent();
    if (content == nullptr)
        return;
    // An empty text is the only sign of failure that reaches this method, so an empty answer from
    // the server is shown as a failed connection too.
    if (reply.isEmpty()) {
        // Without a configured domain the message names the server that was asked.
        const auto config = Config::getSharedInstance();
        const auto domain = config->webDomain.isNotEmpty()
                                ? config->webDomain
                                : juce::URL(config->versionUrl).getDomain();
        showInfoDialog("Error", "Can not connect to *" + domain + "*.", nullptr);
        return;
    }
    auto viewer = std::make_unique<MarkdownViewerComponent>();
    MarkdownStyle style;
    // Under any other look and feel the style keeps its own default font.
    if (auto* look = dynamic_cast<LookAndFeel*>(&getLookAndFeel()))
        style.font = look->getDefaultFont(versionFontHeight);
    style.textHeight = versionTextHeight;
    style.heading1Colour = juce::Colour(headingColour);
    style.heading2Colour = juce::Colours::white.withAlpha(versionHeading2Alpha);
    style.heading2Height = versionFontHeight;
    style.ruleColour = juce::Colours::white.withAlpha(versionRuleAlpha);
    // The first two entries lose their space above, while the third keeps the style's default.
    style.spaceBefore = {0, 0, style.spaceBefore[2]};
    style.spaceAfter[0] = 0;
    viewer->setStyle(style);
    viewer->setText(reply);
    // Content of 1200 by 800 gives a viewer of 600 by 300; content lower than 500 gives height 0
    // rather than a negative one.
    viewer->setSize(content->getWidth() / 2,
                    std::max(content->getHeight() - viewerHeightReduction, 0));
    showInfoDialog("Version History", {}, std::move(viewer));
}

void GUI_UserAvatar::showInfoDialog(const juce::String& title, const juce::String& message,
                                    std::unique_ptr<juce::Component> view) {
    auto* content = findContent();
    if (content == nullptr)
        return;
    // The old dialog is closed before the assignment below deletes it, so at most one is held at a
    // time.
    if (infoDialog != nullptr)
        infoDialog->close();
    infoDialog = std::make_unique<ModalDialog>(title, message, juce::StringArray{"OK"});
    infoDialog->setButtonSize(dialogButtonSize, dialogButtonSize);
    infoDialog->clearComponents();
    if (view != nullptr) {
        // Ownership leaves the unique_ptr here, so nothing in this method deletes the view
        // afterwards.
        infoDialog->addComponent(view.release(), false);
        infoDialog->addSpacer(spacerHeight);
    }
    auto* shown = infoDialog.get();
    infoDialog->show(*content, [safe = juce::Component::SafePointer(this), shown](int) {
        // Released once its handler has returned.
        juce::MessageManager::callAsync([safe, shown] {
            // Comparing with the dialog that was shown matters: a newer one may have taken its
            // place before this call runs, and it must not be deleted by the old one's release.
            if (safe != nullptr && safe->infoDialog.get() == shown)
                safe->infoDialog.reset();
        });
    });
}

} // namespace Kivo
