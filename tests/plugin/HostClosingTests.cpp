// Either bundle's editor closed by its host while a chooser or a pop-up of the editor is open: the
// host closes the editor, then the instance, as a DAW does when a project or a track goes. The
// editor goes at once, with every window of it: a pop-up that held the toolkit's modal state would
// keep a VST2 editor alive past the host's close, in a window that the host then takes away. The
// editor is driven with the pointer of the X server, as a user would, for the bundle's own
// toolkit is not the one this program runs.

#include "hosting/HostedPlugin.h"
#include "support/Audio.h"
#include "support/Folders.h"
#include "support/MessageLoop.h"
#include "support/ServerPointer.h"

#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <span>
#include <string>

namespace Kivo::test {
namespace {

using hosting::HostedPlugin;

/// A click at a point of the editor at its design size, and how long the editor's picture stays
/// still once it has answered before the next click may come: what it opens has come up whole.
struct Click {
    juce::Point<int> at;
    int quietMs;
};

constexpr int quickly = 400, loading = 800;
constexpr juce::Point<int> editorCentre{733, 400};

// From a fresh instance: the layers page, the first layer made a sampler, its sample editor, and
// the editor's "Import" chooser.
constexpr std::array importChooser{
    Click{{1057, 35}, quickly},  // the layers page
    Click{{80, 684}, quickly},   // the layer's source menu
    Click{{75, 734}, quickly},   // "Sampler"
    Click{{1063, 684}, loading}, // the sample editor
    Click{{778, 104}, loading},  // "Import"
};

// Further on: the one file in the documents imported, "Create Midi" and its "Export" chooser.
constexpr std::array midiExportChooser{
    Click{{1057, 35}, quickly},  Click{{80, 684}, quickly},  Click{{75, 734}, quickly},
    Click{{1063, 684}, loading}, Click{{778, 104}, loading}, Click{{520, 297}, quickly}, // the file
    Click{{974, 695}, loading},                                                          // "Open"
    Click{{820, 710}, loading}, // the import's own confirmation
    Click{{867, 104}, loading}, // "Create Midi"
    Click{{820, 644}, loading}, // "Export"
};

// The layers page and the first layer's key-zone strip, which opens its box.
constexpr std::array zoneBox{
    Click{{1057, 35}, quickly}, // the layers page
    Click{{83, 365}, quickly},  // the key-zone strip
};

// The layers page and the depth ring of the filter's cutoff, which LFO1 modulates in the init
// sound: the modulation pop-up of the cutoff.
constexpr std::array modulationPopUp{
    Click{{1057, 35}, quickly}, // the layers page
    Click{{205, 321}, quickly}, // the cutoff's depth ring
};

// The header's preset menu, one of the toolkit's own pop-up menus.
constexpr std::array presetMenu{
    Click{{741, 35}, quickly}, // the header's menu button
};

struct OpenThing {
    const char* name;
    std::span<const Click> clicks;
    /// A point of the editor that the open thing covers.
    juce::Point<int> shownAt;
};

const std::array openThings{
    OpenThing{"the sample editor's import chooser", importChooser, editorCentre},
    OpenThing{"the MIDI export chooser", midiExportChooser, editorCentre},
    OpenThing{"the key-zone box", zoneBox, {300, 450}},
    OpenThing{"the modulation pop-up", modulationPopUp, {390, 420}},
    OpenThing{"the preset menu", presetMenu, {800, 96}},
};

/// The windows that show on the screen and were not there before.
std::vector<unsigned long> newWindows(const ServerPointer& pointer,
                                      const std::vector<unsigned long>& before) {
    auto now = pointer.windowsUnder();
    std::erase_if(now, [&](auto window) {
        return !pointer.isShowing(window) || std::ranges::find(before, window) != before.end();
    });
    return now;
}

void writeWav(const juce::File& file, const Signal& signal) {
    constexpr int channels = 1, bits = 16;
    file.deleteFile();
    std::unique_ptr<juce::AudioFormatWriter> writer(juce::WavAudioFormat().createWriterFor(
        file.createOutputStream().release(), defaultRate, channels, bits, {}, 0));
    ASSERT_NE(writer, nullptr);
    const float* channel = signal.data();
    ASSERT_TRUE(writer->writeFromFloatArrays(&channel, channels, int(signal.size())));
}

/// The editor as the screen shows it, with whatever lies over it, driven as a user would: each
/// click waits for the editor to answer it and then to come to rest, however long a busy machine
/// keeps it, and a click that nothing answered is given again, as a user clicks again on a button
/// that did not react. The editor's picture is still at rest, so any change is its answer.
class EditorOnScreen {
public:
    EditorOnScreen(ServerPointer& pointer, juce::Rectangle<int> area)
        : pointer(pointer), area(area) {}

    /// Waits until the picture has not changed for that long; false when it kept changing.
    bool settle(int quietMs) {
        constexpr auto keepsChanging = std::chrono::seconds(30);
        const auto end = std::chrono::steady_clock::now() + keepsChanging;
        auto last = picture();
        auto stillSince = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - stillSince < std::chrono::milliseconds(quietMs)) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            pumpMessages(pollMs);
            if (auto now = picture(); now != last) {
                last = std::move(now);
                stillSince = std::chrono::steady_clock::now();
            }
        }
        return true;
    }

    /// Clicks at that point of the editor and waits for it to answer and settle; false when no
    /// click of a few was answered.
    bool click(const Click& click) {
        constexpr int tries = 3;
        constexpr int hoverMs = 100; ///< for what the pointer's arrival redraws
        constexpr auto answerLimit = std::chrono::seconds(15);
        pointer.moveTo(area.getPosition() + click.at);
        settle(hoverMs);
        for (int attempt = 0; attempt < tries; ++attempt) {
            const auto before = picture();
            pointer.click();
            const auto end = std::chrono::steady_clock::now() + answerLimit;
            while (picture() == before && std::chrono::steady_clock::now() < end)
                pumpMessages(pollMs);
            if (picture() != before) {
                settle(click.quietMs);
                return true;
            }
        }
        return false;
    }

private:
    static constexpr int pollMs = 20;

    std::string picture() const { return pointer.rawPixelsIn(area); }

    ServerPointer& pointer;
    const juce::Rectangle<int> area;
};

struct BundleClosing : testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Formats, BundleClosing, testing::Values("Lumar.so", "Lumar.vst3"),
                         [](const auto& info) {
                             return juce::String(info.param).contains("vst3") ? "VST3" : "VST2";
                         });

TEST_P(BundleClosing, AHostClosesTheEditorAndTheInstanceOverEveryChooserAndPopUpOfTheEditor) {
    ServerPointer pointer;
    if (!pointer.ready())
        GTEST_SKIP() << "no X test extension on this display";
    constexpr double seconds = 0.5;
    constexpr int rounds = 4;
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    for (const auto& thing : openThings) {
        int opened = 0;
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(testing::Message() << thing.name << ", round " << round);
            documents.createDirectory();
            writeWav(documents.getChildFile("Short.wav"), sine(440.0, seconds));
            const auto screenBefore = pointer.windowsUnder();
            {
                HostedPlugin plugin(product(GetParam()));
                constexpr int blockSize = 512;
                plugin.prepare(defaultRate, blockSize);
                std::unique_ptr<juce::AudioProcessorEditor> editor(
                    plugin.instance().createEditor());
                ASSERT_NE(editor, nullptr);
                juce::DocumentWindow window("host", juce::Colours::black,
                                            juce::DocumentWindow::closeButton);
                window.setUsingNativeTitleBar(true);
                window.setContentNonOwned(editor.get(), true);
                window.setTopLeftPosition(0, 0);
                window.setVisible(true);
                const auto origin = editor->getScreenPosition();
                // The editor is up once its page buttons are drawn.
                constexpr unsigned long unpainted = 0;
                const auto firstClick = origin + thing.clicks.front().at;
                ASSERT_TRUE(pumpUntil([&] { return pointer.pixelAt(firstClick) != unpainted; }));
                EditorOnScreen screen(pointer, editor->getScreenBounds());
                screen.settle(loading);
                const auto shown = origin + thing.shownAt;
                unsigned long beforeLastClick = 0;
                bool answered = true;
                for (const auto& click : thing.clicks) {
                    beforeLastClick = pointer.pixelAt(shown);
                    answered = answered && screen.click(click);
                }
                if (answered && pointer.pixelAt(shown) != beforeLastClick)
                    ++opened;
                // As a host closes a track: the editor, then the instance. A VST2 host tells the
                // editor first and takes its own window away after; in between, the editor's
                // window has gone from the host's.
                const auto hostWindow = juce::pointer_sized_uint(window.getWindowHandle());
                const auto open = pointer.windowsUnder(hostWindow).size();
                if (plugin.tellVst2EditorClosing())
                    EXPECT_LT(pointer.windowsUnder(hostWindow).size(), open)
                        << "the editor outlived the host's close";
                window.clearContentComponent();
                plugin.instance().editorBeingDeleted(editor.get());
                editor.reset();
            }
            pumpMessages();
            EXPECT_TRUE(pumpUntil([&] { return newWindows(pointer, screenBefore).empty(); }))
                << "a window of the plug-in stayed on the screen";
        }
        // A click that a busy machine lost leaves a round without what it opens.
        RecordProperty(thing.name, opened);
        EXPECT_GT(opened, 0) << thing.name << " never opened";
    }
}

} // namespace
} // namespace Kivo::test
