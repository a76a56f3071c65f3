// lumar-gallery: shows every control, dialog and icon in either skin.
//
//     lumar-gallery                           opens a window
//     lumar-gallery --png FOLDER [SHEET...]   writes the sheets in both skins, at 100 % and 200 %

#include "base/Logging.h"
#include "gallery/Gallery.h"
#include "hosting/ProgramMain.h"
#include "hosting/TemporaryHome.h"

#include <fmt/format.h>

namespace Kivo::gallery {
namespace {

constexpr auto usage = R"(Usage: lumar-gallery
       lumar-gallery --png FOLDER [SHEET...]

Shows every control, dialog and icon in a window, or writes the sheets as PNG files into FOLDER, in
both skins at 100 % and 200 %, from a home folder of its own over a copy of the example library
beside it. Both need a display; xvfb-run provides one.
)";

/// Before anything reaches for the display.
void checkWords(std::span<char*> words) {
    // No words at all means the window.
    if (words.empty())
        return;
    if (std::string_view(words[0]) != "--png")
        throw hosting::UsageError(fmt::format("Unknown option {}", words[0]));
    // Application::initialise relies on this when it takes arguments[1] as the folder.
    if (words.size() < 2)
        throw hosting::UsageError("--png needs a folder");
    hosting::refuseOptions(words.subspan(1));
}

/// Menus for the sheet and the skin, above the gallery.
class Browser : public juce::Component {
public:
    Browser() {
        // Item ids start at 1 because a ComboBox keeps 0 for no selection. The items keep the
        // order of sheets, so a selected index is also an index into that array.
        for (const auto& entry : sheets)
            sheetMenu.addItem(entry.name, sheetMenu.getNumItems() + 1);
        // In the order of Skin, since showChoice casts the index.
        skinMenu.addItemList({"Main skin", "Retro skin"}, 1);
        for (auto* menu : {&sheetMenu, &skinMenu}) {
            // Selected silently: showChoice needs both menus set, and runs once at the end of the
            // constructor.
            menu->setSelectedItemIndex(0, juce::dontSendNotification);
            menu->onChange = [this] { showChoice(); };
            addAndMakeVisible(menu);
        }
        sheetMenu.setBounds(gap, gap, menuWidth, menuHeight);
        skinMenu.setBounds(sheetMenu.getBounds().translated(menuWidth + gap, 0));
        setSize(Sheet::sheetWidth, barHeight + Sheet::sheetHeight);
        showChoice();
    }

private:
    static constexpr int gap = 8, menuWidth = 180, menuHeight = 24;
    // 24 + 2 * 8 = 40, where the gallery begins.
    static constexpr int barHeight = menuHeight + 2 * gap;

    void showChoice() {
        // A gallery takes its skin when it is built, so every choice makes a new one, even if only
        // the sheet changes.
        gallery = std::make_unique<Gallery>(static_cast<Skin>(skinMenu.getSelectedItemIndex()));
        gallery->setTopLeftPosition(0, barHeight);
        addAndMakeVisible(*gallery);
        gallery->show(sheets[sheetMenu.getSelectedItemIndex()]);
    }

    juce::ComboBox sheetMenu, skinMenu;
    std::unique_ptr<Gallery> gallery;
};

class Window : public juce::DocumentWindow {
public:
    Window() : DocumentWindow("Lumar gallery", juce::Colours::black, closeButton) {
        setUsingNativeTitleBar(true);
        // The window owns the browser and takes its size from it, so Browser must set its size in
        // its constructor.
        setContentOwned(new Browser, true);
        centreWithSize(getWidth(), getHeight());
        setVisible(true);
    }

    // Only asks the application to end; shutdown() destroys the window.
    void closeButtonPressed() override { juce::JUCEApplication::quit(); }
};

// A scale of 2 draws the component anew at twice the pixels instead of enlarging a finished
// picture.
bool writePng(juce::Component& component, float scale, const juce::File& file) {
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(
        component.createComponentSnapshot(component.getLocalBounds(), true, scale), png);
    return file.replaceWithData(png.getData(), png.getDataSize());
}

void writeSheet(const SheetEntry& entry, Skin skin, const juce::File& folder) {
    constexpr int settlingTimeMs = 150; // for animations and whatever the sheet defers

    Gallery gallery(skin);
    gallery.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    gallery.setVisible(true);
    gallery.show(entry);
    // Timers and posted messages only run while messages are dispatched, so a plain sleep would
    // not let the sheet settle.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(settlingTimeMs);

    for (const int percent : {100, 200}) {
        // A sheet named Knobs in the retro skin at 200 % goes to knobs-retro-200.png.
        const auto file = folder.getChildFile(
            juce::String(fmt::format("{}-{}-{}.png", entry.name,
                                     skin == Skin::retro ? "retro" : "main", percent))
                .toLowerCase());
        // A failed write is only logged, and the other files are still written; writeSheets finds
        // the error in the log.
        if (!writePng(gallery, static_cast<float>(percent) / 100.0f, file))
            Logging::log("Can't write " + file.getFullPathName(), LogLevel::error);
    }
}

/// False when anything logged an error, such as a layout document or a missing icon.
bool writeSheets(const juce::File& folder, const juce::StringArray& names) {
    const auto log = Logging::getInstance();
    folder.createDirectory();
    // Without names every sheet is written; case is ignored when names are compared.
    for (const auto& entry : sheets)
        if (names.isEmpty() || names.contains(entry.name, true))
            for (const auto skin : {Skin::main, Skin::retro})
                writeSheet(entry, skin, folder);
    // Looks through the whole log, so an error from before the first sheet counts as well.
    return std::ranges::none_of(log->getEntries(),
                                [](const auto& line) { return line.level == LogLevel::error; });
}

class Application final : public juce::JUCEApplication {
public:
    const juce::String getApplicationName() override { return "lumar-gallery"; }
    const juce::String getApplicationVersion() override { return {}; }

    void initialise(const juce::String&) override {
        auto arguments = getCommandLineParameterArray();
        if (juce::Desktop::getInstance().isHeadless()) {
            fail("lumar-gallery needs a display; xvfb-run provides one");
        } else if (arguments.isEmpty()) {
            window = std::make_unique<Window>();
        } else {
            const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(arguments[1]);
            // Drops --png and the folder, which leaves the sheet names, possibly none.
            arguments.removeRange(0, 2);
            if (writeSheets(folder, arguments))
                quit();
            else
                fail("not every sheet is in order");
        }
    }

    // The window has to go here, while JUCE is still running.
    void shutdown() override { window.reset(); }

private:
    void fail(const char* message) {
        fmt::print(stderr, "{}\n", message);
        // Set before quitting, so that the process ends with 1.
        setApplicationReturnValue(1);
        quit();
    }

    std::unique_ptr<Window> window;
};

juce::JUCEApplicationBase* createApplication() {
    return new Application;
}

} // namespace
} // namespace Kivo::gallery

int main(int argc, char* argv[]) {
    using namespace Kivo;
    return hosting::runProgram(
        "lumar-gallery", gallery::usage, {argv + 1, argv + argc}, [&](auto words) {
            // Comes first, so that a wrong command line is refused before a home is made or JUCE
            // starts.
            gallery::checkWords(words);
            // The sheets read the example library and write what their widgets save into a home
            // of their own, which goes when the gallery ends.
            const hosting::TemporaryHome home(
                "lumar-gallery", juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                                     .getSiblingFile("library"));
            // JUCE's main creates the application through this pointer, so it must be set before
            // the call. That call returns only when the application has ended, so the home
            // outlives every sheet.
            juce::JUCEApplicationBase::createInstance = &gallery::createApplication;
            return juce::JUCEApplicationBase::main(argc, (const char**)argv);
        });
}
