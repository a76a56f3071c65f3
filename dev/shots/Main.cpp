// lumar-shots: pictures of the editor window, for looking at every page in both skins.
//
//     lumar-shots FOLDER   writes every page, the loading picture, the layer tabs, the header's
//                          menus, the MIDI-map browser and the back side as PNG files into
//                          FOLDER, in the built-in skin and a user skin, at 100 % and 200 %,
//                          from a home folder of its own that it removes when it ends
//     lumar-shots chord FOLDER [BUNDLE | PROGRAM]
//                          what the display shows of the VST3 editor's or the standalone
//                          program's pages and live panels, at rest and while a chord is held

#include "base/files/Paths.h"
#include "base/product/Product.h"
#include "engine/LumarAudioProcessor.h"
#include "framework/Config.h"
#include "framework/Settings.h"
#include "hosting/ProgramMain.h"
#include "hosting/TemporaryHome.h"
#include "model/effects/ChainEditing.h"
#include "model/preset/Queries.h"
#include "modulation/DestIds.h"
#include "services/Assets.h"
#include "services/images/ImageEffects.h"
#include "shots/ChordShots.h"
#include "shots/Compare.h"
#include "shots/Masks.h"
#include "shots/Settle.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/EditorSizes.h"
#include "ui/editor/LumarEditor.h"
#include "ui/editor/commands/EditorCommands.h"
#include "ui/editor/modulation/Front_ModulationOverlay.h"
#include "ui/pages/arpeggiator/ArpeggiatorPage.h"
#include "ui/pages/backside/GUI_Backside.h"
#include "ui/pages/footer/GUI_Footer.h"
#include "ui/pages/header/GUI_Header.h"
#include "ui/pages/layers/modulators/GUI_ModEnvelope.h"
#include "ui/pages/layers/modulators/GUI_StepLFO.h"
#include "ui/pages/librarian/GUI_LibCategories.h"
#include "ui/pages/librarian/GUI_LibResults.h"
#include "ui/pages/librarian/GUI_LibTags.h"
#include "ui/pages/librarian/GUI_Librarian.h"
#include "ui/pages/modulation/ModulationPage.h"
#include "ui/pages/routing/RoutingCanvas.h"
#include "ui/parts/effects/units/GUI_FX_ImpulseReverb.h"
#include "ui/parts/inspector/GUI_RoutingInspectorFrame.h"
#include "ui/parts/sampleimport/GUI_Import.h"
#include "ui/parts/sampleimport/GUI_SamplesTarget.h"
#include "ui/parts/sampleimport/SampleImport.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/midi/MidiLearnMenu.h"

#include <fmt/format.h>

#include <thread>

using Kivo::findIn;

// Declared outside the unnamed namespace on purpose of linkage: inside it the name would be a
// different function, private to this source file, and the call in writeShots would find no
// definition in another one.
void writeSampleEditorStates(LumarEditor& editor, OS& engine,
                             const std::function<void(const juce::String&)>& show);
std::unique_ptr<juce::Component> openBundleWindow(const juce::File& bundle,
                                                  std::function<void()> onClosed);

namespace {

// The text serves two callers: main hands it to runProgram, and Application::initialise prints it
// with exit code 2 when the arguments fit no mode or there is no display. A new mode or part word
// has to be described here as well as handled in the code.
constexpr auto usage = R"(Usage: lumar-shots FOLDER [sample-editor | oscillators | import]
       lumar-shots window
       lumar-shots chord FOLDER [BUNDLE | PROGRAM]
       lumar-shots compare BEFORE AFTER [DIFFERENCES]

Opens the editor on the display and writes a picture of its window for every page, for the loading
picture, for the arpeggiator's layer tabs and for the layers page with one layer, with sixteen and
with its key-zone box open, in the built-in skin and a user skin, at 100 % and 200 %, into FOLDER.
With "sample-editor" it writes only the sample editor's pictures, with "oscillators" only those of
the oscillator panels and views, with "import" only those of importing audio files. It works in a
home folder of its own over a copy of the example library beside it, and leaves nothing behind in
yours. With "window" it opens the editor of the Lumar.vst3 beside it in a window, as a DAW shows it, while a
chord plays (struck again after a silent second), until the window is closed: for driving it with
xdotool; once a second it prints the level and brightness of what the plug-in played, and with
LUMAR_WINDOW_RECORD=FILE.wav it writes all that it has played to that file every five seconds and
when the window closes; with LUMAR_WINDOW_STATE=FILE the signal SIGUSR1 writes the plug-in's state
to that file and SIGUSR2 restores it from there while the editor shows. It needs a display;
xvfb-run provides one, and one that holds the window at 200 % (say 3000x2300) leaves the pointer
room to rest beside it between pictures. The moving parts stand still between waits, so that two
runs give the same pictures; a progress bar shows a fixed share done, and the areas that show the
audio thread's load, which is live by nature, are named for each picture in FOLDER/live-areas.json.
With "chord" it opens the editor of the Lumar.vst3 beside it (or BUNDLE) as a DAW shows it, on every
page, on the layers page over each kind of oscillator view and on the routing inspector over groups
of effects that draw pictures, in both skins at 100 % and 200 %, on a sound with live parts on every
page: each view rests for 6.5 s, a chord is held, and what the display shows of the window is written
at rest (1 s before the chord and as it comes) and 1.1, 1.35, 1.6 and 1.85 s after the chord begins,
with how many pixels changed between the frames in FOLDER/movement.txt. Given the standalone program
(PROGRAM, a file, such as the Lumar beside it) it starts that program in its home for each view
instead, playing through a JACK server of its own with the dummy driver, and plays the chord as a
user without a keyboard does: Hold on, the keys clicked on the program's keyboard strip with the
display's pointer, which then leaves the window; a start in which a client of the server's own does
not hear the chord is made again; the display must hold the window with room beside it. The plug-in
plays in real time there, so moving parts differ between runs. With "compare" it compares two such
folders pixel by pixel, needing no display, passing over the live areas that either folder names: it
names every picture that differs, with how many pixels, by how much and where, and every picture
that only one of them holds; into DIFFERENCES it writes, for each picture that differs, the box
around its differences as it was, as it is and with those pixels marked. It exits with 0 only when
every picture is the same.
)";

/// A user skin of the kind that the skin documentation shows: other accents, text and dials over
/// the built-in panels, so that a skin's colours are seen in every page.
constexpr char userSkin[] = R"json({
  "palette": { "--sea": "hsl(190, 80, 55)" },
  "colors": {
    "accent": "--sea",
    "text": "#dde6f0",
    "selected": "hsl(200, 35, 28)",
    "header-primary": "hsl(205, 30, 14)",
    "dials": { "value": "--sea", "ring": "rgba(white, 0.1)" }
  }
})json";

// The name does three jobs: it is the skin's file name in the library, the value put into the
// instance's skin record, and the mark by which the picture names get "user" instead of "main".
// The file and the record have to agree, or the editor is asked for a skin that the library does
// not hold.
constexpr char userSkinName[] = "Sea";

// Supplies the usual wait of 200 ms, which most callers take after changing something and before
// taking its picture. Steps that need longer or shorter pass their own time, such as 120 ms to
// catch an animation in flight.
void settle(int milliseconds = 200) {
    shots::settle(milliseconds);
}

/// The scale that the pictures show, whatever size the screen let the window take.
float pictureScale = 1.0f;

/// The live areas of the pictures written, for the record beside them.
shots::LiveAreas liveAreas;

/// A picture of the window, or of a part of it made `zoom` times larger.
void writePng(juce::Component& shown, const juce::File& file, float zoom = 1.0f) {
    // `shown` may be the editor itself or a component somewhere inside it. The editor is wanted in
    // both cases, because its width tells how far the window is from the scale that was asked for.
    auto* editor = dynamic_cast<LumarEditor*>(&shown);
    if (editor == nullptr)
        editor = shown.findParentComponentOfClass<LumarEditor>();
    // Makes up for a window that the screen did not let grow to its full size. Say the design
    // width is 1000 and the scale 2: an editor of 2000 gives a factor of 1, and one held to 1600
    // gives 2 * 1000 / 1600 = 1.25, so that both pictures come out 2000 wide. Without an editor,
    // or with one of no width, the factor stays 1 and nothing is divided by zero.
    const float fit =
        editor != nullptr && editor->getWidth() > 0
            ? pictureScale * float(EditorSizes::designWidth) / float(editor->getWidth())
            : 1.0f;
    // Has to come before the snapshot, so that a progress bar is drawn at its held share and not
    // at whatever the running work has reached.
    shots::holdProgress(shown);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(
        shown.createComponentSnapshot(shown.getLocalBounds(), true, zoom * fit), png);
    // The picture is encoded in memory first and replaces the file in one step, so an older
    // picture of that name is not appended to. A failure throws, which ends the whole run with
    // exit code 1 through the handler in Application::initialise.
    if (!file.replaceWithData(png.getData(), png.getDataSize()))
        throw std::runtime_error("can't write " + file.getFullPathName().toStdString());
    // The areas are asked for with the same factor as the snapshot, so that they are in the
    // picture's pixels. The record goes by file name alone, without the folder. A picture that is
    // written again without live areas loses its former entry, or a comparison would pass over
    // pixels that count.
    if (auto live = shots::findLiveAreas(shown, zoom * fit); !live.empty())
        liveAreas[file.getFileName()] = std::move(live);
    else
        liveAreas.erase(file.getFileName());
}

/// The version notes that the version dialog shows, as a server would send them.
constexpr char versionNotes[] = "# 5.1.6\n\n- Filters keep their resonance at high notes.\n"
                                "- Faster preset search.\n\n# 5.1.5\n\n- The arpeggiator "
                                "follows the host's tempo at once.\n";

/// A server on the loopback interface that answers one request with `body`.
class OneReplyServer {
public:
    // The listener is opened before the thread starts, so the port is known by the time the
    // constructor returns and url() can be called at once. Port 0 lets the system choose a free
    // one. The thread holds its own copy of `body`, so the caller's string may go.
    explicit OneReplyServer(juce::String body) {
        listener.createListener(0, "127.0.0.1");
        worker = std::thread([this, body] {
            // Blocks until a client connects or the listener is closed. Closing gives a null
            // pointer, and the thread then ends without having answered.
            std::unique_ptr<juce::StreamingSocket> line(listener.waitForNextConnection());
            if (line == nullptr)
                return;
            // The request is read only to take it off the line; its content is not looked at. The
            // wait is limited to two seconds, and the answer is sent even if nothing came. The
            // `false` lets the read return with what has arrived instead of waiting for 4096
            // bytes.
            char request[4096];
            if (line->waitUntilReady(true, 2000) == 1)
                line->read(request, sizeof(request), false);
            // Converted to UTF-8 first, because Content-Length counts bytes: a letter such as "é"
            // is one character of the juce::String but two bytes on the line.
            const auto text = body.toStdString();
            const auto reply = fmt::format("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                                           "Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                                           text.size(), text);
            line->write(reply.data(), int(reply.size()));
        });
    }
    // Closing comes first because it wakes a worker that still waits for a connection. Joining
    // first would wait forever if no client ever came. The join also keeps the worker from using
    // the listener after it is destroyed.
    ~OneReplyServer() {
        listener.close();
        worker.join();
    }
    juce::String url() const { return "http://127.0.0.1:" + juce::String(listener.getBoundPort()); }

private:
    juce::StreamingSocket listener;
    std::thread worker;
};

/// The header's menus, the MIDI-map browser, the back side and its legal dialog.
template <typename Name>
void writeHeaderShots(LumarEditor& editor, OS& engine, const Name& name) {
    // The page behind the menus is chosen here, so the pictures do not depend on which page the
    // former step left open.
    editor.showPage(PageId::librarian);
    // A cast to a reference: a header of another type throws std::bad_cast, which ends the run
    // with a message, where a pointer would need a check of its own.
    auto& header = dynamic_cast<GUI_Header&>(editor.getFront().getHeader());
    // Takes one picture of a menu: `open` shows it without blocking, the wait lets it appear, and
    // dismissing it afterwards keeps it out of the next picture.
    const auto menu = [&](const char* what, auto&& open) {
        open();
        settle();
        writePng(editor, name(what));
        shots::dismissMenus();
    };
    menu("preset-menu", [&] { header.showPresetMenu(); });
    menu("templates-menu", [&] {
        const auto presetMenu = header.makePresetMenu();
        // Walks the top level of the menu for items that hold a sub-menu and shows that sub-menu
        // directly, without the pointer having to open it from its parent.
        for (juce::PopupMenu::MenuItemIterator it(presetMenu); it.next();)
            if (auto& sub = it.getItem().subMenu; sub != nullptr) {
                // Shown alone, it takes the look that it has below the menu above it.
                sub->setLookAndFeel(&header.getLookAndFeel());
                sub->showMenuAsync(juce::PopupMenu::Options()
                                       .withTargetComponent(&header.menu)
                                       .withParentComponent(&editor));
            }
    });
    menu("user-menu", [&] { header.avatar.showMenu(); });
    menu("midi-learn-menu", [&] {
        Kivo::showMidiLearnMenu(header.output, &engine, &engine.instanceRecords().midiLearn.output);
    });

    // The avatar's two dialogs: the version history as a server sends it, and the failure.
    const auto dialog = [&](const char* what, const juce::String& address) {
        // The address lives in the shared configuration of the process, so it is set just for this
        // request and emptied below. Otherwise a later request would go to a server that has
        // already been destroyed.
        Kivo::Config::getSharedInstance()->versionUrl = address;
        header.avatar.showVersionHistory();
        // The request runs beside the message loop, so the picture waits for its end, whether it
        // brought an answer or failed. A fixed wait could catch the dialog before its text is
        // there.
        shots::waitFor([&] { return !header.avatar.isRequestRunning(); }, "the version server");
        settle();
        writePng(editor, name(what));
        if (auto* shown = header.avatar.getInfoDialog())
            shown->close();
        Kivo::Config::getSharedInstance()->versionUrl = {};
        settle();
    };
    {
        // The scope keeps the server alive until the dialog has its answer. Its destructor then
        // closes the port and joins the thread before the failing request below begins.
        OneReplyServer server(versionNotes);
        dialog("version-dialog", server.url());
    }
    // Port 1 of the loopback interface, where nothing is expected to listen, so the connection is
    // refused at once and the dialog shows its failure without any network.
    dialog("version-error", "http://127.0.0.1:1");

    auto& maps = header.avatar.getMidiMaps();
    // The browser is opened and closed by the same call on the same parent, so the two calls have
    // to stay paired. A second one left out would leave the browser over the back side's pictures.
    if (auto* content = editor.getFront().getParentComponent())
        maps.toggle(*content);
    settle();
    writePng(editor, name("midi-maps"));
    if (auto* content = editor.getFront().getParentComponent())
        maps.toggle(*content);
    settle();

    editor.showBackSide();
    settle();
    writePng(editor, name("backside"));
    // The legal dialog belongs to this kind of back side only; with another kind its picture is
    // left out and the run goes on. The dialog is closed before the back side is hidden, and the
    // front has to be back for the steps that follow.
    if (auto* back = dynamic_cast<Kivo::GUI_Backside*>(&editor.getBackSide())) {
        back->showCredits();
        settle();
        writePng(editor, name("legal"));
        back->getLegalDialog().close();
    }
    editor.hideBackSide();
    settle();
}

// Searches depth first: a child is tested before its own descendants, and its whole subtree before
// the next sibling. The parent itself is not tested, and a hidden component matches too, so the
// caller gets the first in tree order and not necessarily one on the screen.
juce::Component* findNamed(juce::Component& parent, const juce::String& name) {
    for (auto* child : parent.getChildren()) {
        if (child->getName() == name)
            return child;
        if (auto* found = findNamed(*child, name))
            return found;
    }
    return nullptr;
}

/// The first button of that name that shows.
juce::Button* findShownButton(juce::Component& parent, const juce::String& name) {
    for (auto* child : parent.getChildren()) {
        if (auto* button = dynamic_cast<juce::Button*>(child);
            button != nullptr && button->getName() == name && button->isShowing())
            return button;
        if (auto* found = findShownButton(*child, name))
            return found;
    }
    return nullptr;
}

/// The layers page with only one layer in use, with sixteen, and with the key-zone box open over
/// the most zones that it offers.
void writeLayerStates(LumarEditor& editor, OS& engine,
                      const std::function<juce::File(const juce::String&)>& name) {
    // A reference into the engine's live preset, so the changes below take effect in the engine
    // itself. The two copies taken next are what the end of the function puts back.
    auto& preset = engine.image();
    const auto layers = preset.layers;
    const auto zones = preset.keyZones;
    // The preset is edited behind the editor's back, so a picture needs this order: the engine
    // takes up the edits, the editor reads them anew, and only then is the page shown and given
    // time to draw.
    const auto show = [&](const juce::String& what) {
        engine.update();
        editor.refreshAll();
        editor.showPage(PageId::layers);
        settle();
        writePng(editor, name(what));
    };
    for (auto& layer : preset.layers)
        layer.properties.enabled = 0;
    // With no layer in use, the panel that shows is greyed.
    show("layers-none");
    // Index 3 is the fourth layer. It is not the first, so the page has to deal with a layer in
    // use that comes after unused ones.
    preset.layers[3].properties.enabled = 1;
    show("layers-one");

    // Eight zones of 16 keys cover the MIDI keys exactly: zone 0 holds 0 to 15 and zone 7 holds
    // 112 to 127. A ninth would start at 128, which an int8_t cannot hold.
    constexpr int mostZones = 8;
    preset.keyZones.count = mostZones;
    for (int zone = 0; zone < mostZones; ++zone)
        preset.keyZones.zones[size_t(zone)] = {
            .enabled = 1, .low = int8_t(zone * 16), .high = int8_t(zone * 16 + 15)};
    // Layers beyond the eighth start again at the first zone, so every zone number used is one
    // that was just switched on: layer 7 gets zone 7, layer 8 gets zone 0 and layer 15 gets zone 7
    // again.
    for (int layer = 0; layer < Kivo::numLayers; ++layer) {
        preset.layers[size_t(layer)].properties.enabled = 1;
        preset.layers[size_t(layer)].keyZone = int8_t(layer % mostZones);
    }
    show("layers-sixteen");
    // The edits that follow are made to layer 0, so that layer has to be the one whose panel
    // shows.
    editor.selectLayer(0);
    settle();
    // The second filter's page, and the function matrix opened over rows in use.
    auto& first = preset.layers[0];
    first.filters[1].enabled = 1;
    first.filterRouting.parallel = 1;
    first.modSlots[0] = {
        .source = Kivo::RouteName("LFO1"), .destination = Kivo::RouteName("Cut"), .amount = 64};
    first.modSlots[1] = {.source = Kivo::RouteName("func1"),
                         .destination = Kivo::RouteName("Pan"),
                         .amount = -90,
                         .bipolar = 1};
    first.functions[0] = {
        .sourceA = Kivo::RouteName("vel"), .sourceB = Kivo::RouteName("key"), .operation = 6};
    engine.update();
    editor.refreshAll();
    settle();
    // triggerClick() only posts the click to the message queue, so a wait has to follow before its
    // effect can be pictured.
    if (auto* tab = findShownButton(editor, "Filter 2")) {
        tab->triggerClick();
        settle();
        writePng(editor, name("layers-sections"));
        // Goes back to the first filter's tab, since the choice of tab is the editor's own state
        // and putting the preset back at the end would not undo it.
        if (auto* other = findShownButton(editor, "Filter 1"))
            other->triggerClick();
    }
    // The picture is taken between two clicks on one button: the first changes the section and the
    // second changes it back. The pointer to the button is used again, so the button has to
    // outlive the first click.
    if (auto* expand = findShownButton(editor, "expandExtra")) {
        expand->triggerClick();
        settle();
        writePng(editor, name("layers-functions-collapsed"));
        expand->triggerClick();
        settle();
    }
    // The name is searched among components of every kind, so the cast decides whether the one
    // found can be clicked. When the first match is not a button, or there is none, the picture is
    // left out. The second click closes the box again.
    if (auto* picker = dynamic_cast<juce::Button*>(findNamed(editor, "Zone"))) {
        picker->triggerClick();
        settle();
        writePng(editor, name("layers-zonebox"));
        picker->triggerClick();
        settle();
    }
    // Puts back both parts of the preset that were changed, and tells the engine and the editor,
    // because the later pictures are taken on the same engine. An exception above skips this, but
    // it also ends the run.
    preset.layers = layers;
    preset.keyZones = zones;
    engine.update();
    editor.refreshAll();
    settle();
}

void writeRoutingShots(LumarAudioProcessor& processor, const juce::File& folder);
} // namespace

/// `write` takes a picture of the window, or of the part at the scale.
void writeRetroStates(
    LumarEditor& editor, OS& engine,
    const std::function<void(const juce::String&, juce::Component*, float)>& write);

void writeRetroLibrarianStates(LumarEditor& editor,
                               const std::function<void(const juce::String&)>& write);

/// A retro skin of a user: warmer captions' ground, an amber LCD and a faceplate of its own, made
/// from the built-in one by tinting it.
constexpr char retroSkin[] = R"json({
  "colors": {
    "theme-background": "#f2b25a",
    "theme-primary": "#3a1d02",
    "secondary": "#1b130a",
    "theme-secondary": "#f7ead2"
  }
})json";

constexpr char retroSkinName[] = "Vintage";

void writeRetroSkin();

/// Both user skins, into the library that the first instance chose.
void writeUserSkins() {
    // Asks for the library folder at the time of the call, which is why writeShots first creates
    // the processor. An existing file of that name is replaced. createDirectory() also succeeds
    // for a folder that exists.
    const auto skins = Kivo::Paths::libraryFolder().getChildFile("Skins/L5 Main");
    if (!skins.createDirectory() ||
        !skins.getChildFile(juce::String(userSkinName) + ".json").replaceWithText(userSkin))
        throw std::runtime_error("can't write the user skin into the library");
    writeRetroSkin();
}

// The skin is a folder of its own named after the skin, with its colours in skin.json and the
// faceplate beside it in background.png.
void writeRetroSkin() {
    const auto folder =
        Kivo::Paths::libraryFolder().getChildFile("Skins/Z5 Izuzu").getChildFile(retroSkinName);
    // A plain copy of a juce::Image shares its pixels. createCopy() gives the tint pixels of its
    // own, so the built-in faceplate is not changed with it.
    auto faceplate = Kivo::getAssetImage("retro/background/white.jpg").createCopy();
    // Multiplying darkens each channel in proportion to the tint: a white pixel becomes the tint
    // itself, 241, 220, 182, and a black one stays black, so the faceplate keeps its light and
    // shade.
    Kivo::applyBlend(faceplate, Kivo::BlendMode::multiply, juce::Colour(0xfff1dcb6));
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(faceplate, png);
    // The three steps run from left to right and stop at the first that fails, so the folder
    // exists before a file is written into it, and any failure ends in the same message.
    if (!folder.createDirectory() || !folder.getChildFile("skin.json").replaceWithText(retroSkin) ||
        !folder.getChildFile("background.png").replaceWithData(png.getData(), png.getDataSize()))
        throw std::runtime_error("can't write the retro user skin into the library");
}

// This and the next function are defined in ContentToolStates.cpp. writeShots calls this one once,
// before the first editor opens, and the other one in each pass, which throws if the librarian
// does not list the folders written here.
void writeContentToolFiles(OS& engine);
void writeContentToolStates(LumarEditor& editor, OS& engine,
                            const std::function<void(const juce::String&)>& show,
                            const std::function<void(const juce::String&)>& showAtOnce);
void writeViewerStates(LumarEditor& editor, LumarAudioProcessor& processor,
                       const std::function<void(const juce::String&)>& show);
void writeOscillatorStates(LumarEditor& editor, OS& engine,
                           const std::function<void(const juce::String&)>& show);
void writeStepModulatorStates(OS& engine, GUI_LayerItem::GUI_StepLFO& section, LumarEditor& editor,
                              const std::function<void(const juce::String&)>& show);
void writeTranceGateStates(LumarEditor& editor, GUI_RoutingInspector& inspector,
                           const std::function<void(const juce::String&)>& show);
void writeSequencerStates(LumarEditor& editor, OS& engine, GUI_Arpeggiator& page,
                          const std::function<void()>& settle,
                          const std::function<void(const juce::String&)>& write);
void writeArpToolStates(LumarEditor& editor, OS& engine, GUI_Arpeggiator& page,
                        const std::function<void()>& settle,
                        const std::function<void(const juce::String&)>& write,
                        const std::function<void(juce::Component&, juce::Point<int>, bool)>& press);
void writeOverviewStates(LumarEditor& editor, OS& engine,
                         const std::function<void(const juce::String&)>& show);
// Defined in LayerMenuStates.cpp, which calls `show` while each menu is open and dismisses the
// menu straight afterwards. The wait before the picture therefore has to be inside `show`.
void writeLayerMenuStates(LumarEditor& editor,
                          const std::function<void(const juce::String&)>& show);

namespace {

// Declared early because writeArpStates hands it on as a function of three arguments. The default
// arguments come with the definition further down, so a direct call above that point has to give
// all three.
void pressOn(juce::Component& target, juce::Point<int> distance, bool release);

/// The one of its kind that shows.
template <typename T>
T* findShowing(juce::Component& parent) {
    // Tests the component it is given before the children, depth first. Something of the right
    // type on a hidden page does not count, so the page has to be shown and settled before the
    // search.
    if (auto* found = dynamic_cast<T*>(&parent); found != nullptr && found->isShowing())
        return found;
    for (auto* child : parent.getChildren())
        if (auto* found = findShowing<T>(*child))
            return found;
    return nullptr;
}

/// The layer's LFO, step and envelope sections on each of their four tabs, and the LFO card's
/// second view, on a layer that uses the user shape and a looped envelope.
void writeModulatorStates(LumarEditor& editor, OS& engine,
                          const std::function<juce::File(const juce::String&)>& name) {
    // A reference to the layer in the engine, with a copy beside it. Assigning the copy back
    // through the reference at the end undoes every edit made to the layer here, and those that
    // writeStepModulatorStates leaves in it.
    auto& layer = engine.image().layers[0];
    const auto saved = layer;
    layer.properties.enabled = 1;
    // The second LFO and the second and third envelopes are changed, so that the tabs differ from
    // one another. The user wave has 16 values between -127 and 127.
    layer.lfos[1].shape = Kivo::LfoShape::user;
    layer.lfos[1].userWave = {127, 80, 30,  -20, -70, -110, -127, -60,
                              0,   60, 110, 40,  -40, -100, 20,   90};
    layer.envelopes[1].looped = 1;
    // Points 0 and 1 stay as the layer had them. The three that are set have 0.5, 0.75 and 1.0 as
    // their first values, which rise with the index although the lines stand in another order.
    layer.envelopes[2].numPoints = 5;
    layer.envelopes[2].points[3] = {0.75f, 0.3f, 8.0f};
    layer.envelopes[2].points[4] = {1.0f, 0.0f, 0.0f};
    layer.envelopes[2].points[2] = {0.5f, 0.6f, -6.0f};
    engine.update();
    editor.refreshAll();
    editor.showPage(PageId::layers);
    editor.selectLayer(0);
    settle();
    // Searched for only after the page, the layer and the wait above, since a section that does
    // not show yet would not be found. A missing section stops the run instead of leaving pictures
    // out unnoticed.
    auto* lfos = findShowing<GUI_LayerItem::GUI_StepLFO>(editor);
    auto* envelopes = findShowing<GUI_LayerItem::GUI_ModEnvelope>(editor);
    if (lfos == nullptr || envelopes == nullptr)
        throw std::runtime_error("the layer's modulator sections are not showing");
    // Both sections turn their tabs together, so four pictures cover eight views. The page counts
    // from 0 and the file name from 1.
    for (int page = 0; page < 4; ++page) {
        lfos->setPage(page);
        envelopes->setPage(page);
        settle();
        writePng(editor, name("layers-modulators" + juce::String(page + 1)));
    }
    lfos->setPage(0);
    envelopes->setPage(0);
    // Opened for LFO 0 after the first tab is chosen again, and closed before
    // writeStepModulatorStates takes over the same section.
    lfos->showLFOSettings(0, true);
    settle();
    writePng(editor, name("layers-lfo-settings"));
    lfos->showLFOSettings(0, false);
    writeStepModulatorStates(engine, *lfos, editor, [&](const juce::String& what) {
        settle();
        writePng(editor, name(what));
    });
    layer = saved;
    engine.update();
    editor.refreshAll();
    settle();
}

/// Presets of a few categories in the user folder, so that the librarian has rows to show.
void writeLibrarianPresets() {
    // create() makes empty files and also succeeds where one exists already. The librarian's rows
    // need the names here and no content; the two letters in front stand for the categories that
    // the list is to show.
    const auto folder = Kivo::Paths::folder(Kivo::Paths::InUserFolder::presets);
    for (const auto* name : {"BA Deep Sub", "BA Round", "PD Warm Glass", "PD Slow Air",
                             "LD Saw Lead", "BL Chime", "SQ Pulse", "-- Init"})
        if (!folder.getChildFile(juce::String(name) + ".fxp").create())
            throw std::runtime_error("can't write the librarian's presets");
}

/// The librarian with tags and categories in every state, a row's menu and the rename editor.
template <typename Name>
void writeLibrarianShots(LumarEditor& editor, const Name& name) {
    editor.showPage(PageId::librarian);
    settle();
    auto* librarian = findIn<GUI_Librarian>(editor);
    if (librarian == nullptr)
        throw std::runtime_error("the librarian page has no librarian");
    auto& tags = librarian->getTags();
    // The lower 16 bits hold the tags that are required and the upper 16 those that are excluded,
    // at the same bit positions. Here that gives 0x8002 below and 0x10 above, together 0x00108002.
    tags.setMask(0x2u | 0x8000u | (0x10u << 16)); // bright and liked required, wide excluded
    auto& categories = librarian->getCategories();
    // Takes the first two categories whose buttons are enabled. With fewer than two, the selection
    // is just that much smaller, and the picture is still taken.
    std::vector<int> chosen;
    for (int i = 0; i < int(categories.getEntries().size()); ++i)
        if (categories.getButton(i).isEnabled() && chosen.size() < 2)
            chosen.push_back(i);
    categories.setSelection(chosen);
    categories.repaint();
    settle();
    writePng(editor, name("librarian-tags"));
    // Both filters are emptied and applied again before the table is read, or the row menu and the
    // rename would work on the few rows that the filters let through, possibly none.
    tags.setMask(0);
    categories.clearSelection();
    librarian->applyFilter();
    settle();

    auto& table = librarian->getResults();
    if (table.getNumRows() == 0)
        throw std::runtime_error("the librarian lists no presets");
    // The third row, or the last when there are fewer: three rows or more give row 2, one row
    // gives row 0. The check above has ruled out an empty table, which would give -1.
    const int row = std::min(2, table.getNumRows() - 1);
    table.selectRow(row);
    // Puts the pointer on the row that the menu is for: at the height of the row's first cell, and
    // halfway across the table instead of in the middle of that cell.
    juce::Desktop::setMousePosition(table.localPointToGlobal(
        table.getCellPosition(0, row, true).getCentre().withX(table.getWidth() / 2)));
    table.showRowMenu(row);
    settle();
    writePng(editor, name("librarian-row-menu"));
    shots::dismissMenus();

    // Opens the editor over the row's name by the path of its file. Cancelling it after the
    // picture leaves the file under its old name, so the next pass finds the same list.
    table.renamePreset(table.getRow(row).path);
    settle();
    writePng(editor, name("librarian-rename"));
    table.cancelRename();
    settle();
}

/// The arpeggiator page: Main with a pattern, a selection and its playhead; a layer greyed while
/// Main is on; a layer of 256 steps at the narrowest and widest zoom; puffs in flight; the preset
/// pop-up; seq mode; the tool bar with its tools off.
void writeArpStates(LumarEditor& editor, OS& engine,
                    const std::function<juce::File(const juce::String&)>& name) {
    auto& preset = engine.image();
    // make_tuple copies the four records, so this is a snapshot and not a set of references. The
    // std::tie at the end lists them in the same order, and the two lists have to be changed
    // together.
    const auto saved = std::make_tuple(preset.arp, preset.arpPattern, preset.layers[0].arp,
                                       preset.layers[0].arpPattern);
    editor.showPage(PageId::arpeggiator);
    settle();
    auto* page = findIn<GUI_Arpeggiator>(editor);
    if (page == nullptr)
        return;
    // Fills a pattern by rule, so that two runs show the same notes. Every fifth step, 4, 9, 14
    // and so on, is left as a rest. Step 7 gets length 24, as 7 is no multiple of 3, pitch 10, and
    // velocity 40 + 259 % 88 = 123. The velocity stays between 40 and 127, which fits its int8_t.
    const auto fill = [](ARP_PATTERN_PRESET& pattern, int steps) {
        constexpr int pitches[] = {0, 12, 7, 3, 24, -12, 5, 10, 36, 0, -24, 17, 44, -36, 19, 2};
        for (int step = 0; step < steps; ++step) {
            auto& note = pattern.steps[size_t(step)];
            note = {};
            if (step % 5 == 4)
                continue;
            note.length = uint16_t(step % 3 == 0 ? 48 : 24);
            note.semitone = int8_t(pitches[step % 16]);
            note.velocity = int8_t(40 + (step * 37) % 88);
        }
    };
    // Tab 0 is Main and tab 1 the first layer. The tab is kept in the instance's records, so it is
    // set there and both refreshes then make the page follow, rather than the page being told
    // directly.
    const auto show = [&](int tab) {
        engine.instanceRecords().arpSeq.selectedTab = tab;
        editor.getDirectMemory().refreshAll();
        editor.refreshAll();
        settle();
    };

    preset.arp.enabled = 1;
    preset.arp.length = 16;
    preset.arp.loopStart = 4;
    fill(preset.arpPattern, 16);
    show(0);
    auto& main = page->getInstance(0).getPatternEditor();
    // Selection and playhead are set after the wait in show() and pictured at once, so nothing
    // that runs during a wait can move them first.
    main.getSelection().set({2, 3, 6});
    main.setPlayPosition(5.5f);
    writePng(editor, name("arp-main"));

    // The instance of layer 1 while Main is on.
    show(1);
    writePng(editor, name("arp-layer-greyed"));

    // Main is switched off first, because a layer's pattern is greyed while Main is on. The layer
    // then gets the 256 steps.
    preset.arp.enabled = 0;
    preset.layers[0].arp.enabled = 1;
    preset.layers[0].arp.length = 256;
    fill(preset.layers[0].arpPattern, 256);
    show(1);
    auto& layer = page->getInstance(1).getPatternEditor();
    // Zero and, below, a million are widths beyond what the view can show, so the pattern editor's
    // own limits decide, and the two pictures follow if those limits change.
    layer.setStepWidth(0.0f);
    settle();
    writePng(editor, name("arp-256-narrow"));
    layer.setStepWidth(1e6f);
    settle();
    writePng(editor, name("arp-256-wide"));

    // Selects three steps and hands the delete command straight to the grid, so it works whichever
    // component has the keyboard focus.
    layer.getSelection().set({0, 1, 2});
    juce::ApplicationCommandTarget::InvocationInfo remove(
        Kivo::commandId(Kivo::EditorCommand::remove));
    layer.getGrid().perform(remove);
    // The short wait catches the puffs of the deleted steps in flight, and the longer one after
    // the picture lets them finish, so none is left over in the next picture.
    settle(120);
    writePng(editor, name("arp-puff"));
    settle(600);

    auto& instance = page->getInstance(1);
    if (auto* button = dynamic_cast<juce::Button*>(instance.findControl("Preset"))) {
        // The same call opens the pop-up and, after the picture, closes it again, so the two have
        // to stay paired.
        instance.showFXPresetsMenu(*button);
        settle();
        writePng(editor, name("arp-presets"));
        instance.showFXPresetsMenu(*button);
        settle();
    }

    preset.layers[0].arp.mode = Kivo::ArpMode::sequence;
    show(1);
    writePng(editor, name("arp-seq"));
    // The waiting and the writing are handed over separately, unlike the single `show` that other
    // parts get, so this part decides itself where a wait belongs and can take a picture without
    // one.
    writeSequencerStates(
        editor, engine, *page, [] { settle(); },
        [&](const juce::String& what) { writePng(editor, name(what)); });
    writeArpToolStates(
        editor, engine, *page, [] { settle(); },
        [&](const juce::String& what) { writePng(editor, name(what)); }, pressOn);

    // Puts the four records back, whatever the sequencer and tool pictures made of them, and
    // refreshes the editor so that it does not go on showing the test pattern.
    std::tie(preset.arp, preset.arpPattern, preset.layers[0].arp, preset.layers[0].arpPattern) =
        saved;
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    settle();
}

/// Sends the editor's window a press, a move by `distance` in steps, or a release, as the mouse
/// does.
/// A showing item of a pop-up menu, in or below `parent`, whose text holds `text`.
juce::Component* findMenuItem(juce::Component& parent, const juce::String& text) {
    // JUCE keeps the component class of a menu item to itself, so items are recognised by their
    // accessibility role and title. The text only has to be contained in the title, with upper and
    // lower case respected, and the first match in tree order wins, so a short text can match an
    // earlier item than the one meant.
    for (auto* child : parent.getChildren()) {
        if (auto* handler = child->getAccessibilityHandler();
            handler != nullptr && child->isShowing() &&
            handler->getRole() == juce::AccessibilityRole::menuItem &&
            handler->getTitle().contains(text))
            return child;
        if (auto* found = findMenuItem(*child, text))
            return found;
    }
    return nullptr;
}

/// Moves the pointer onto the item of a showing pop-up menu whose text holds this one, and waits
/// for a sub-menu that it holds to open. False when no showing menu has such an item.
bool hoverMenuItem(const juce::String& text) {
    // Goes through the desktop's windows from the last to the first, so that windows in front are
    // searched before those behind. A menu that is shown inside the editor is found as well, since
    // the search goes down into each window.
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* item = findMenuItem(*desktop.getComponent(i), text)) {
            juce::Desktop::setMousePosition(item->getScreenBounds().getCentre());
            // A sub-menu opens only after the pointer has rested on its item for a moment, hence a
            // wait three times as long as the usual one.
            settle(600);
            return true;
        }
    return false;
}

// Works in three ways: with no distance it presses on the centre of `target`, with a distance it
// moves on with the button held, and with `release` it lets go, whatever the distance. A drag is
// therefore a press, one or more moves and a release, in that order. A target without a window is
// ignored.
void pressOn(juce::Component& target, juce::Point<int> distance = {}, bool release = false) {
    auto* peer = target.getPeer();
    if (peer == nullptr)
        return;
    // Kept between calls, so that a move starts where the press was and the release happens where
    // the move ended. There is one position for all targets, so two drags cannot be interleaved.
    static juce::Point<float> at;
    // Starts at the real time of the first call and then advances by 20 ms with each event,
    // however long the program takes. A press and a move make ten events and so last 200 ms to
    // whoever reads the times, and the order never runs backwards.
    static juce::int64 time = juce::Time::currentTimeMillis();
    const auto send = [&](juce::ModifierKeys keys) {
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, keys,
                               juce::MouseInputSource::defaultPressure,
                               juce::MouseInputSource::defaultOrientation, time += 20);
    };
    const auto down = juce::ModifierKeys().withFlags(juce::ModifierKeys::leftButtonModifier);
    if (release) {
        send({});
        return;
    }
    if (distance.isOrigin()) {
        // The pointer first arrives with no button down and only then presses, so the component
        // under it is entered before it gets the press, as with a real mouse.
        at = peer->globalToLocal(target.getScreenBounds().getCentre().toFloat());
        send({});
        send(down);
        return;
    }
    // The distance is in the target's own units, which the editor's scale makes larger on screen.
    const auto inPeer = [&](juce::Point<int> point) {
        return peer->globalToLocal(target.localPointToGlobal(point.toFloat()));
    };
    // Subtracting the converted origin removes the target's place in the window and leaves the
    // distance alone, scaled. With the editor at twice its size, {0, -40} becomes {0, -80}, which
    // the loop walks in eight steps of -10.
    const auto travel = inPeer(distance) - inPeer({});
    for (int step = 0; step < 8; ++step) {
        at += travel / 8.0f;
        send(down);
    }
}

/// The modulation page's gestures and menus: a row in mid-drag, a handle dragged over the page with
/// its targets lit, the source and destination menus over names that are long and hold "|", the
/// matrix empty, and the header's loading bar in mid-load.
template <typename Name>
void writeModulationGestures(LumarEditor& editor, OS& engine, const Name& name) {
    // Without a modulation page of the expected type the gestures are left out silently, and the
    // other pictures of the page are still taken.
    auto* page = dynamic_cast<GUI_Modulation*>(
        &editor.getFront().getPage(PageId::modulation).getComponent());
    if (page == nullptr)
        return;
    auto& preset = engine.image();
    const auto rows = preset.modSlots;
    // Shows what the records hold after they were changed behind the editor's back.
    const auto showRecords = [&] {
        engine.update();
        editor.getDirectMemory().refreshAll();
        editor.refreshAll();
        settle();
    };
    auto& list = page->matrix.getList();
    // Drags the fifth row by its grip, 40 units upwards. The picture is taken before the release,
    // while the row is still in the air.
    auto& dragged = list.getEntry(4)->grip;
    pressOn(dragged);
    pressOn(dragged, {0, -40});
    settle(300);
    writePng(editor, name("modulation-row-drag"));
    pressOn(dragged, {}, true);
    shots::parkPointer();
    // The drop put row 4 elsewhere.
    preset.modSlots = rows;
    showRecords();

    // A real drag, so that the dials that take the source light up; released over nothing.
    auto& front = editor.getFront();
    auto& footer = dynamic_cast<GUI_Footer&>(front.getFooter().getComponent());
    auto& handle = footer.macros.getMacro(1).handle;
    // The handle's drag starts at the handle's centre, so the dial's centre is converted into the
    // handle's units and the handle's own centre taken off. The extra 40 units end the drag to the
    // right of the dial's centre.
    auto& speed = page->lfos[0]->speed;
    pressOn(handle);
    pressOn(handle, handle.getLocalPoint(&speed, speed.getLocalBounds().getCentre()) -
                        handle.getLocalBounds().getCentre() + juce::Point<int>(40, 0));
    settle();
    writePng(editor, name("modulation-handle-drag"));
    pressOn(handle, {}, true);
    shots::parkPointer();
    preset.modSlots = rows;
    showRecords();

    // Copies of the names and the group's properties as they were. They are put back by the
    // std::tie below, which lists them in the same order.
    const auto names =
        std::make_tuple(preset.layers[0].properties.name, preset.layers[2].properties.name,
                        preset.fxGroups[0].properties);
    preset.layers[0].properties.name.assign("Warm Pad|Keys");
    preset.layers[2].properties.name.assign("A Very Long Layer");
    preset.fxGroups[0].properties.enabled = 1;
    preset.fxGroups[0].properties.name.assign("Bus|A Drums");
    page->refreshMatrix(); // the rows name the renamed layer and group, as a rename shows them
    showRecords();
    // Both boxes are cast to juce::ComboBox* so that the two pairs have one type, which a braced
    // list in a range-for needs.
    for (const auto& [what, box] :
         {std::pair{"sources", static_cast<juce::ComboBox*>(&list.getEntry(6)->src)},
          std::pair{"destinations", static_cast<juce::ComboBox*>(&list.getEntry(6)->dst)}}) {
        box->showPopup();
        settle();
        writePng(editor, name(juce::String("modulation-") + what + "-menu"));
        shots::dismissMenus();
    }
    // The sub-menus that name a layer and a group whose names hold "|", opened by the pointer.
    for (const auto& [what, path] :
         {std::pair{"layer", std::vector<juce::String>{"layers", "Warm Pad/Keys"}},
          std::pair{"group", std::vector<juce::String>{"fx", "Bus/A Drums"}}}) {
        // The box is opened afresh for each path, and the pointer then goes from item to item. The
        // names are searched with "/" where the records hold "|", because that is how the menu
        // shows them. An item that is not found stops the run instead of giving a picture of the
        // wrong menu.
        list.getEntry(6)->dst.showPopup();
        settle();
        for (const auto& item : path)
            if (!hoverMenuItem(item))
                throw std::runtime_error(("no menu item " + item).toStdString());
        writePng(editor, name(juce::String("modulation-destinations-") + what + "-menu"));
        shots::dismissMenus();
    }
    std::tie(preset.layers[0].properties.name, preset.layers[2].properties.name,
             preset.fxGroups[0].properties) = names;
    // The names are back in the records, but the rows still show the changed ones until the matrix
    // is rebuilt.
    page->refreshMatrix();

    // Every slot is emptied for one picture. The rows come back from the copy taken at the start
    // of the function, which still holds what writeModulationStates put there.
    for (auto& slot : preset.modSlots)
        slot = MODMATRIX_SLOT{};
    showRecords();
    writePng(editor, name("modulation-empty"));
    preset.modSlots = rows;
    showRecords();

    // At once: the header's timer would show the engine's own fraction, and no load runs.
    front.getHeader().setLoadProgress(0.45f);
    writePng(editor, name("modulation-loading-bar"));
    // A full bar ends the display of loading; the longer wait lets it go before the next picture.
    front.getHeader().setLoadProgress(1.0f);
    settle(400);
}

/// The modulation page with every section on, synced LFOs and all 24 rows in use; the pop-up with
/// one row, with more rows than fit and empty; the keyboard strip hidden.
void writeModulationStates(LumarEditor& editor, OS& engine,
                           const std::function<juce::File(const juce::String&)>& name) {
    auto& preset = engine.image();
    const auto saved = std::make_tuple(preset.vibrato, preset.pitchBend, preset.portamento,
                                       preset.lfos, preset.modSlots);
    preset.vibrato.enabled = preset.pitchBend.enabled = preset.portamento.enabled = 1;
    preset.lfos[1].tempoSync = preset.lfos[3].tempoSync = 1;
    preset.lfos[2].shape = Kivo::PresetLfoShape::square;
    preset.lfos[3].shape = Kivo::PresetLfoShape::random;
    const char* destinations[] = {"l1Pan", "l1Pan", "l1Cut", "lfo1Spd"};
    // Fills every row by rule, with a spread of sources, amounts and curves. Row 5 gets source 24
    // + 1 = 25, amount 50 - 127 = -77, the destination "l1Pan" and curve 5. The amounts run from
    // -127 to 103, within an int8_t, and rows 3, 10 and 17 are switched off.
    for (int row = 0; row < OS_PRESET::numModSlots; ++row) {
        auto& slot = preset.modSlots[size_t(row)];
        slot.source = int8_t(row % 2 == 0 ? 1 : 24 + row % 4);
        slot.amount = int8_t(row * 10 % 254 - 127);
        slot.destination.assign(destinations[row % 4]);
        // A slot holds its destination both as a name and as an index. The index is looked up from
        // the name just assigned, so the two cannot disagree.
        slot.destinationIndex = uint16_t(Kivo::findModDest(slot.destination.view()));
        slot.curve = Kivo::TransferCurve(row % 10);
        slot.enabled = row % 7 == 3 ? 0 : 1;
    }
    engine.update();
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    editor.showPage(PageId::modulation);
    settle();
    writePng(editor, name("modulation-full"));
    writeModulationGestures(editor, engine, name);
    // The pop-up opens where the mouse is: over the matrix.
    juce::Desktop::setMousePosition(editor.localPointToGlobal(
        juce::Point<int>(editor.getWidth() * 3 / 5, editor.getHeight() / 3)));

    // Half of the rows, those with a remainder of 0 or 1 by 4, go to "l1Pan", which gives the
    // pop-up more rows than fit. The rule above sends no row to "l1Vol", so its pop-up is empty.
    for (const auto& [what, destination] :
         {std::pair{"many", "l1Pan"}, std::pair{"empty", "l1Vol"}}) {
        editor.getFront().showModulationPopup(Kivo::findModDest(destination));
        settle();
        writePng(editor, name(juce::String("modulation-popup-") + what));
    }
    // Element 4 is the matrix, the fifth record saved above, so this number depends on the order
    // in that tuple. Only the first slot is then changed, to leave the pop-up one row in place of
    // the twelve above.
    preset.modSlots = std::get<4>(saved);
    preset.modSlots[0].destination.assign("l1Pan");
    preset.modSlots[0].destinationIndex = uint16_t(Kivo::findModDest("l1Pan"));
    editor.getFront().showModulationPopup(Kivo::findModDest("l1Pan"));
    settle();
    writePng(editor, name("modulation-popup-one"));
    // The pop-up is closed here because it would otherwise still lie over the page in the picture
    // without the keyboard.
    if (auto* page = dynamic_cast<GUI_Modulation*>(
            &editor.getFront().getPage(PageId::modulation).getComponent()))
        page->closeModulationPopup();
    settle();

    engine.instanceRecords().ui.keyboardShown = 0;
    // Refreshes by the address of the field: what shows this one record is updated, and the rest
    // of the editor is left alone. The same pair of lines below brings the strip back.
    editor.getDirectMemory().refresh(&engine.instanceRecords().ui.keyboardShown);
    settle();
    writePng(editor, name("keyboard-hidden"));
    engine.instanceRecords().ui.keyboardShown = 1;
    editor.getDirectMemory().refresh(&engine.instanceRecords().ui.keyboardShown);

    // The order matches the tuple at the top of the function. This also takes back the slot that
    // was changed for the pop-up with one row.
    std::tie(preset.vibrato, preset.pitchBend, preset.portamento, preset.lfos, preset.modSlots) =
        saved;
    engine.update();
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    settle();
}

/// A stand-in for an oscillator's view, which audio files are dropped on.
struct DropPad final : juce::Component, GUI_SamplesTarget {
    using GUI_SamplesTarget::GUI_SamplesTarget;
    void dragHighlightChanged() override {}
};

// Unlike the template of the same name above, this one does not test the parent itself, and it can
// ask for a title. Calls should pass the title, since a call with one argument fits both
// templates. An empty title accepts any component of the type.
template <typename T>
T* findShowing(juce::Component& parent, const juce::String& title = {}) {
    for (auto* child : parent.getChildren()) {
        if (auto* found = dynamic_cast<T*>(child); found != nullptr && found->isShowing() &&
                                                   (title.isEmpty() || found->getName() == title))
            return found;
        if (auto* found = findShowing<T>(*child, title))
            return found;
    }
    return nullptr;
}

/// A recording of this many seconds, for the import to work on.
juce::File writeRecording(const juce::File& file, double seconds, bool audio = true) {
    file.getParentDirectory().createDirectory();
    // createOutputStream() goes on at the end of a file that exists, so an older recording has to
    // go first or the new one would be written behind it.
    file.deleteFile();
    // Text under the name of an audio file, for an import that has to fail. The length is not used
    // in this case.
    if (!audio) {
        file.replaceWithText("not audio");
        return file;
    }
    // A take of 120 s is 5,292,000 frames, about 10 MB in 16 bits and one channel, which keeps the
    // import busy long enough for its progress window to be pictured.
    const int frames = int(seconds * 44100.0);
    juce::AudioBuffer<float> buffer(1, frames);
    // The fixed seed gives the same noise in every run, so what the import makes of it is the same
    // too. The samples stay within 0.4 of full scale.
    juce::Random random(7);
    for (int i = 0; i < frames; ++i)
        buffer.setSample(0, i, 0.4f * (random.nextFloat() * 2.0f - 1.0f));
    // The writer takes over the stream, hence release(). It is a temporary that is destroyed at
    // the end of this statement, which completes the WAV header and closes the file before its
    // path is returned.
    std::unique_ptr<juce::AudioFormatWriter>(
        juce::WavAudioFormat().createWriterFor(file.createOutputStream().release(), 44100.0, 1, 16,
                                               {}, 0))
        ->writeFromAudioSampleBuffer(buffer, 0, frames);
    return file;
}

/// "Import Audio" in each state of its options, the progress window of a long import, and
/// "Import Failed", as a drop on an oscillator brings them.
template <typename Name>
void importShots(LumarEditor& editor, OS& engine, const Name& name) {
    editor.showPage(PageId::layers);
    auto& host = editor.getSkinHost();
    DropPad pad(editor, 0);
    host.addAndMakeVisible(pad);
    pad.setBounds(0, 0, 10, 10);
    // In the home of its own, which goes when the program ends, however it ends.
    const auto scratch = juce::File::getSpecialLocation(juce::File::userHomeDirectory)
                             .getChildFile("lumar-shots-import");

    auto& set = engine.getSampleEditor();
    // A reference to the options that the dialog shows and edits, with a copy beside it to put
    // back once the dialog is closed.
    auto& options = set.getSettings().importOptions;
    const auto saved = options;
    struct OptionsState {
        const char* name;
        uint8_t slice, loop, xfade, detectRoot;
    };
    // The flags stand in the order slice, loop, xfade, detectRoot. The second state, for example,
    // has slicing and crossfade on, and the loop and the root detection off.
    static constexpr OptionsState states[] = {
        {"import-options", 0, 1, 1, 1},
        {"import-options-sliced", 1, 0, 1, 0},
        {"import-options-no-xfade", 0, 1, 0, 1},
    };
    options.isSet = 1;
    // The dialog is opened once and stays open through the three states. Its callback does
    // nothing, since no import follows from it.
    GUI_Import::showDialog(editor, host, set, [](bool) {});
    for (const auto& state : states) {
        options.slice = state.slice;
        options.loop = state.loop;
        options.xfade = state.xfade;
        options.detectRoot = state.detectRoot;
        // Announces the whole record as changed, by address and size, so that the open dialog
        // shows the flags that were just written without being opened again.
        editor.getDirectMemory().refreshRange(&options, sizeof(options));
        settle();
        writePng(editor, name(state.name));
    }
    if (auto* dialog = findShowing<Kivo::ModalDialog>(host, "Import Audio"))
        dialog->close();
    options = saved;
    settle();

    // The import reports its end through this flag, which it holds by reference, as it does `pad`.
    // The wait for it below therefore also keeps both alive until the import no longer uses them.
    bool done = false;
    OSHelpers::Samples::importFilesSilent(
        editor, pad, set, {writeRecording(scratch.getChildFile("Long take.wav"), 120.0)}, -1,
        [&](Kivo::Result<>, const juce::String&) { done = true; });
    // Waits for the window itself instead of a fixed time, as the import may take a while to open
    // it. The window has another title than the options dialog, so the search cannot take one for
    // the other.
    shots::waitFor([&] { return findShowing<Kivo::ModalDialog>(host, "Import Sample") != nullptr; },
                   "the import's progress");
    settle(300);
    writePng(editor, name("import-progress"));
    shots::waitFor([&] { return done; }, "the import's end");
    set.clear();

    // Goes through the drop handler and not through the silent import above, since the failure is
    // to appear as it does after a drop: the options open first and are confirmed with the return
    // key, and then the editor's own dialog shows the message.
    pad.filesDropped(
        {writeRecording(scratch.getChildFile("Broken.wav"), 0, false).getFullPathName()}, 0, 0);
    settle();
    if (auto* dialog = findShowing<Kivo::ModalDialog>(host, "Import Audio"))
        dialog->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    shots::waitFor([&] { return editor.dialog.isShowing(); }, "the failed import's message");
    settle();
    writePng(editor, name("import-failed"));
    editor.dialog.close();
    settle();
    // The function runs once for each skin and scale in the same home folder, so both the
    // recordings and the samples imported from them are removed. A second pass would otherwise
    // meet the "Long take" of the first.
    scratch.deleteRecursively();
    Kivo::Paths::folder(Kivo::Paths::InUserFolder::samples)
        .getChildFile("Long take")
        .deleteRecursively();
}

/// A source dragged from the first macro's handle over the page, and the menu of a source slot.
template <typename Name>
void footerShots(LumarEditor& editor, const Name& name) {
    auto& front = editor.getFront();
    auto& footer = dynamic_cast<GUI_Footer&>(front.getFooter().getComponent());
    // Starts the highlight without any press, so there is no pointer position for the cable to
    // follow. Its end is therefore put at a fixed point below, which also keeps the picture the
    // same between runs.
    front.beginDragHighlight(footer.macros.getMacro(0).handle);
    for (auto* child : front.getChildren())
        if (auto* cable = dynamic_cast<Front_ModulationOverlay*>(child))
            cable->updateBounds({900, 420});
    // At once: without a drag of the mouse's own, the cable goes at the next turn of the loop.
    writePng(editor, name("drag"));
    front.endDragHighlight();

    auto& slot = footer.modSources.getSlot(0);
    slot.buildMenu().showMenuAsync(
        juce::PopupMenu::Options().withTargetComponent(&slot).withParentComponent(&editor));
    settle();
    writePng(editor, name("sources-menu"));
    shots::dismissMenus();
}

/// A menu of the retro panel with each kind of item: a section name, ticked, disabled, disabled and
/// ticked, a separator and a ticked sub-menu, drawn in the retro look.
template <typename Name>
void retroMenuShot(LumarEditor& editor, const Name& name) {
    editor.showPage(PageId::retro);
    settle();
    juce::PopupMenu more;
    more.addItem(11, "Bank A");
    juce::PopupMenu menu;
    // The look has to be set before the menu is shown, or it would be drawn in the editor's
    // ordinary look.
    menu.setLookAndFeel(&editor.getRetroLookAndFeel());
    menu.addSectionHeader("Locks");
    // The two flags after the text are enabled and ticked, so items 1 to 4 cover the four
    // combinations. The identifiers start at 1 because JUCE reports 0 for a menu that was
    // dismissed without a choice.
    menu.addItem(1, "locked", true, true);
    menu.addItem(2, "global off");
    menu.addItem(3, "unavailable", false, false);
    menu.addItem(4, "unavailable and ticked", false, true);
    menu.addSeparator();
    menu.addSubMenu("Banks", more, true, nullptr, true);
    // The menu is anchored to a square of one pixel at the editor's centre, so its place does not
    // depend on the pointer.
    const auto centre = editor.getLocalBounds().getCentre();
    menu.showMenuAsync(juce::PopupMenu::Options()
                           .withTargetScreenArea(editor.localAreaToGlobal(
                               juce::Rectangle<int>(centre.x, centre.y, 1, 1)))
                           .withParentComponent(&editor));
    settle();
    writePng(editor, name("retro-menu-items"));
    shots::dismissMenus();
}

/// The update notice, as an editor shows it when it opens with an update due.
template <typename Name>
void writeUpdateNotice(LumarAudioProcessor& processor, const Name& name) {
    // The file stands for the last answer about versions. It has to be written, and the time of
    // the last check cleared, before the editor is created, because the notice appears as the
    // editor opens.
    const auto versionFile = Kivo::Paths::productDataFolder().getChildFile(
        juce::String("version_") + Kivo::Product::id + ".json");
    if (!versionFile.replaceWithText(R"({"version":"5.2","severity":"high"})"))
        throw std::runtime_error("can't write " + versionFile.getFullPathName().toStdString());
    Kivo::Settings::getSharedInstance()->lastUpdateCheck.clear();
    std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor.createEditor()));
    editor->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    editor->setVisible(true);
    settle();
    shots::parkPointer();
    settle();
    writePng(*editor, name("update-notice"));
    editor->dialog.close();
    // The editor goes before the file does. The file has to go in any case, or the editors of the
    // next skin and scale would open with the notice over their first pictures.
    editor.reset();
    versionFile.deleteFile();
    settle();
}

/// Which pictures to write: all, or those of one part.
enum class ShotsOf { everything, sampleEditor, oscillators, import };

// The words that may follow the folder on the command line. A new part needs an entry here, a
// value in ShotsOf, a branch in writeShots that ends its pass, and a place in the usage text.
constexpr std::pair<std::string_view, ShotsOf> shotParts[] = {
    {"sample-editor", ShotsOf::sampleEditor},
    {"oscillators", ShotsOf::oscillators},
    {"import", ShotsOf::import},
};

// Makes one processor and, for each skin and scale, a new editor on it. The parts share the
// engine's preset, so each has to leave it as it found it, and the order of the calls is the order
// in which they rely on that.
void writeShots(const juce::File& folder, ShotsOf part) {
    folder.createDirectory();
    // Comes before the processor and the first editor, so that nothing that moves starts on a
    // running clock.
    shots::holdClock();
    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    // The first instance chooses the library folder.
    writeUserSkins();
    writeLibrarianPresets();
    writeContentToolFiles(processor.getEngine());
    processor.prepareToPlay(44100.0, 512);
    // Switches on three layers that are not neighbours, so that the pages show gaps between layers
    // in use. Most of the pictures below are taken on this sound.
    for (const int layer : {0, 2, 5})
        processor.getEngine().image().layers[size_t(layer)].properties.enabled = 1;

    for (const auto* skin : {"---", userSkinName})
        for (const float scale : {1.0f, 2.0f}) {
            // Skin, scale and keyboard strip are written into the instance's records before the
            // editor is created, so that it opens with them. They are set again in each pass
            // because the steps in between may have changed them.
            processor.getEngine().instanceRecords().ui.skin.assign(skin);
            // Compares addresses, not text. That works because the loop takes the very array
            // userSkinName; a skin name read from elsewhere would need a comparison of strings, as
            // writeRoutingShots does it.
            processor.getEngine().instanceRecords().ui.retroSkin.assign(
                skin == userSkinName ? retroSkinName : "retro-white");
            processor.getEngine().instanceRecords().ui.scale = scale;
            // Has to match the scale given to the editor, because writePng sizes the pictures by
            // this value and not by the record.
            pictureScale = scale;
            processor.getEngine().instanceRecords().ui.keyboardShown = 1;
            std::unique_ptr<LumarEditor> editor(
                dynamic_cast<LumarEditor*>(processor.createEditor()));
            editor->addToDesktop(juce::ComponentPeer::windowIsTemporary);
            editor->setVisible(true);
            settle();
            // Moves the pointer out of the way, so that no control is pictured as hovered. It is
            // repeated between the parts, since several of them move the pointer themselves.
            shots::parkPointer();
            // Joins the name, the skin and the scale, so the four passes do not overwrite each
            // other: "drag" in the user skin at scale 2 becomes "drag-user-200.png".
            const auto name = [&](const juce::String& what) {
                return folder.getChildFile(
                    fmt::format("{}-{}-{}.png", what.toStdString(),
                                juce::String(skin == userSkinName ? "user" : "main").toStdString(),
                                int(scale * 100)));
            };
            const auto showSampleEditor = [&](const juce::String& what) {
                settle();
                writePng(*editor, name(what));
            };
            // Goes back to the layers page before each picture, where showSampleEditor leaves the
            // page as the caller has set it.
            const auto showOscillators = [&](const juce::String& what) {
                editor->showPage(PageId::layers);
                settle();
                writePng(*editor, name(what));
            };
            // A run of one part ends its pass here, without the update notice. The editor is
            // destroyed and the loop given a turn before the next one is made, so that two editors
            // are never open on the processor.
            if (part == ShotsOf::import) {
                importShots(*editor, processor.getEngine(), name);
                editor.reset();
                settle();
                continue;
            }
            if (part == ShotsOf::oscillators) {
                writeOscillatorStates(*editor, processor.getEngine(), showOscillators);
                writeViewerStates(*editor, processor, showOscillators);
                editor.reset();
                settle();
                continue;
            }
            if (part == ShotsOf::sampleEditor) {
                writeSampleEditorStates(*editor, processor.getEngine(), showSampleEditor);
                editor.reset();
                settle();
                continue;
            }
            for (int page = 0; page < numPages; ++page) {
                editor->showPage(PageId(page));
                settle();
                writePng(*editor, name(juce::String(pageNames[size_t(page)].data())));
            }
            shots::parkPointer();
            writeHeaderShots(*editor, processor.getEngine(), name);
            shots::parkPointer();
            writeLibrarianShots(*editor, name);
            shots::parkPointer();
            writeLayerStates(*editor, processor.getEngine(), name);
            shots::parkPointer();
            writeOscillatorStates(*editor, processor.getEngine(), showOscillators);
            writeViewerStates(*editor, processor, showOscillators);
            shots::parkPointer();
            writeOverviewStates(*editor, processor.getEngine(), [&](const juce::String& what) {
                settle();
                writePng(*editor, name(what));
            });
            shots::parkPointer();
            writeLayerMenuStates(*editor, [&](const juce::String& what) {
                settle();
                writePng(*editor, name(what));
            });
            shots::parkPointer();
            writeModulatorStates(*editor, processor.getEngine(), name);
            shots::parkPointer();
            writeModulationStates(*editor, processor.getEngine(), name);
            shots::parkPointer();
            writeArpStates(*editor, processor.getEngine(), name);
            shots::parkPointer();
            writeSampleEditorStates(*editor, processor.getEngine(), showSampleEditor);
            shots::parkPointer();
            // A null part stands for the whole window. Otherwise only that component is pictured,
            // enlarged by `zoom`. No wait is added here, so the called function has to settle by
            // itself.
            writeRetroStates(*editor, processor.getEngine(),
                             [&](const juce::String& what, juce::Component* part, float zoom) {
                                 writePng(part != nullptr ? *part : *editor, name(what), zoom);
                             });
            shots::parkPointer();
            writeRetroLibrarianStates(*editor, [&](const juce::String& what) {
                settle();
                writePng(*editor, name(what));
            });
            shots::parkPointer();
            footerShots(*editor, name);
            shots::parkPointer();
            retroMenuShot(*editor, name);
            shots::parkPointer();
            // Takes two ways of writing. The second one does not wait: the progress windows close
            // as soon as the message loop runs on, so they would be gone after a settle().
            writeContentToolStates(
                *editor, processor.getEngine(),
                [&](const juce::String& what) {
                    settle();
                    writePng(*editor, name(what));
                },
                [&](const juce::String& what) { writePng(*editor, name(what)); });
            shots::parkPointer();
            importShots(*editor, processor.getEngine(), name);
            editor->showPage(PageId::arpeggiator);
            editor->showLoadingOverlay();
            settle();
            writePng(*editor, name("overlay"));
            editor->hideLoadingOverlay();
            // The editor is closed before the update notice, which opens an editor of its own on
            // the same processor.
            editor.reset();
            settle();
            writeUpdateNotice(processor, name);
        }
    // Comes last because the routed sound replaces parts of the engine's preset and is not taken
    // back. The pictures above would otherwise show it.
    if (part == ShotsOf::everything)
        writeRoutingShots(processor, folder);
    // Written once, after the last picture, since the record covers the whole folder.
    shots::writeLiveAreas(liveAreas, folder);
}

/// A sound with several layers, shared oscillators and two effect groups, for the routing page.
void makeRoutedSound(OS_PRESET& preset) {
    using OSHelpers::FX::FXId;
    struct Layer {
        int index;
        std::vector<int> slots;
        int group;
    };
    // Each entry names a layer, the oscillator slots it plays and the group it goes to. Slot 1 is
    // played by layers 0 and 1, and slot 5 by layers 4 and 6, which gives the shared oscillators;
    // groups 0 and 2 take two layers each.
    const Layer layers[] = {
        {0, {0, 1}, 0}, {1, {1}, 0}, {3, {2, 3, 4}, 2}, {4, {5}, 16}, {6, {5, 6}, 2}};
    for (const auto& layer : layers) {
        auto& record = preset.layers[size_t(layer.index)];
        record.properties.enabled = 1;
        record.properties.fxGroup = int8_t(layer.group);
        for (const int slot : layer.slots)
            record.sources.plays[size_t(slot)] = 1;
    }
    preset.oscillators[3].type = Kivo::OscillatorType(3);
    preset.oscillators[5].type = Kivo::OscillatorType(6);
    preset.featureMatrix[4].layerOff = 1;
    for (const auto& [group, name, units] :
         {std::tuple{0, "Drive", std::vector{FXId::insert1, FXId::delay}},
          std::tuple{2, "Space", std::vector{FXId::filter, FXId::eq1, FXId::reverb}}}) {
        auto& record = preset.fxGroups[size_t(group)];
        record.properties.enabled = 1;
        record.properties.name.assign(name);
        // Setting the count to 0 empties the chain, so that it holds just the units listed, in
        // that order. Without it they would be added behind whatever the group already had. The
        // main group below is not emptied and gets its reverb on top.
        record.chain.properties.count = 0;
        for (const auto unit : units)
            OSHelpers::FX::addToChain(record.chain, unit);
    }
    OSHelpers::FX::addToChain(preset.mainGroup().chain, FXId::reverb);
}

/// The inspector on a group whose chain holds the glitch, an insert, the impulse reverb and the
/// three-band compressor, and then the same insert on two other types. The group stays off, so
/// that the other pictures do not change.
void writeEffectPanelShots(LumarEditor& editor, GUI_RoutingInspector& inspector, const auto& name) {
    using OSHelpers::FX::FXId;
    // A group that the routed sound does not use: it has layers only on 0, 2 and 16. The functions
    // below take 7 and 6 for the same reason, and each puts its chain back from a copy.
    constexpr int group = 5;
    auto& chain = editor.image().fxGroups[size_t(group)].chain;
    const auto kept = chain;
    chain.properties.count = 0;
    for (const auto unit : {FXId::glitch, FXId::insert2, FXId::impulse, FXId::otter})
        OSHelpers::FX::addToChain(chain, unit);
    chain.glitch.enabled = 1;
    chain.impulse.enabled = 1;
    chain.impulse.envelopeOn = 1;
    // Insert 2 is entry 1 of the array, which counts from 0. The chain names the unit and this
    // record says what it is, so both have to be set.
    chain.inserts[1].properties = {.enabled = 1, .type = Kivo::InsertType::overdrive};
    // The edits are shown before the inspector is opened on the group, so that its panels are made
    // from the new chain.
    shots::showEdits(editor);
    inspector.showFXInspector(group);
    settle();
    writePng(editor, name("routing-inspector-units"));
    // The impulse list opened from its box, which stands near the editor's right edge.
    if (auto* impulse = findIn<GUI_FX_ImpulseReverb>(editor)) {
        if (auto* list = findIn<Kivo::GUI_FilteredDropdownMenu>(*impulse)) {
            list->showPopup();
            settle();
            writePng(editor, name("routing-inspector-impulse-list"));
            list->closePanel();
            settle();
        }
    }
    for (const auto& [type, shot] :
         {std::pair{Kivo::InsertType::wahWah, "routing-inspector-wah"},
          std::pair{Kivo::InsertType::analyzer, "routing-inspector-analyzer"}}) {
        // Only the type of the insert changes; the other units stay. The inspector is opened again
        // each time, so that it takes the panel belonging to the new type.
        chain.inserts[1].properties.type = type;
        shots::showEdits(editor);
        inspector.showFXInspector(group);
        settle();
        writePng(editor, name(shot));
    }
    chain = kept;
    shots::showEdits(editor);
    settle();
}

/// The inspector on the analog phaser beside the follower, and on a chain of five units, longer
/// than the view.
void writeChainShots(LumarEditor& editor, GUI_RoutingInspector& inspector, const auto& name) {
    using OSHelpers::FX::FXId;
    constexpr int group = 7;
    auto& chain = editor.image().fxGroups[size_t(group)].chain;
    const auto kept = chain;
    for (const auto& [units, shot] :
         {std::pair{std::vector{FXId::insert1, FXId::follower}, "routing-inspector-aphaser"},
          std::pair{
              std::vector{FXId::reverb, FXId::delay, FXId::follower, FXId::glitch, FXId::particle},
              "routing-inspector-five"}}) {
        chain.properties.count = 0;
        for (const auto unit : units)
            OSHelpers::FX::addToChain(chain, unit);
        // Set in both rounds, but the second chain holds no insert 1, so there the record has no
        // panel. The phaser is seen in the first picture only.
        chain.inserts[0].properties = {.enabled = 1, .type = Kivo::InsertType::analogPhaser};
        chain.follower.enabled = 1;
        shots::showEdits(editor);
        inspector.showFXInspector(group);
        settle();
        writePng(editor, name(shot));
    }
    chain = kept;
    shots::showEdits(editor);
    settle();
}

/// The inspector on a group that is on, whose units draw pictures at rest: the delay's and the
/// reverb's icons, the record, the vowel shape and the noise band.
void writeEffectPictureShots(LumarEditor& editor, GUI_RoutingInspector& inspector,
                             const auto& name) {
    using OSHelpers::FX::FXId;
    constexpr int group = 6;
    auto& chain = editor.image().fxGroups[size_t(group)].chain;
    const auto kept = chain;
    // The chain is emptied and filled again before the units are switched on, because being in the
    // chain and being enabled are two separate things. A unit that is off would not draw its
    // picture as one in use.
    chain.properties.count = 0;
    for (const auto unit :
         {FXId::delay, FXId::reverb, FXId::insert1, FXId::vinylizer, FXId::vowelFilter})
        OSHelpers::FX::addToChain(chain, unit);
    chain.delay.enabled = 1;
    chain.reverb.enabled = 1;
    chain.vinylizer.enabled = 1;
    chain.vowelFilter.enabled = 1;
    chain.inserts[0].properties = {.enabled = 1, .type = Kivo::InsertType::noise};
    shots::showEdits(editor);
    inspector.showFXInspector(group);
    settle();
    writePng(editor, name("routing-inspector-pictures"));
    chain = kept;
    shots::showEdits(editor);
    settle();
}

/// The routing page's inspector on a group with three units, with its modulation section open,
/// on a bypassed group and on the main effects.
void writeInspectorShots(LumarEditor& editor, const auto& name) {
    auto& routing = editor.getFront().getPage(PageId::routing).getComponent();
    auto* frame = findIn<GUI_RoutingInspectorFrame>(routing);
    if (frame == nullptr)
        throw std::runtime_error("the routing page has no inspector");
    auto& inspector = frame->getInspector();
    // Group 2 is the one that makeRoutedSound named "Space", with a filter, an equaliser and a
    // reverb.
    inspector.showFXInspector(2);
    settle();
    writePng(editor, name("routing-inspector-group"));
    frame->getExpandButton().triggerClick();
    settle();
    writePng(editor, name("routing-inspector-modulation"));
    // Both clicks are only posted here and are handled in this order during the next wait: the
    // modulation section closes, and then the group is bypassed. The third click takes the bypass
    // off again.
    frame->getExpandButton().triggerClick();
    frame->getBypassButton().triggerClick();
    settle();
    writePng(editor, name("routing-inspector-bypassed"));
    frame->getBypassButton().triggerClick();
    settle();
    inspector.showFXInspector(Routing::mainGroup);
    settle();
    writePng(editor, name("routing-inspector-main"));
    writeEffectPanelShots(editor, inspector, name);
    writeTranceGateStates(editor, inspector, [&](const juce::String& what) {
        settle();
        writePng(editor, name(what.toRawUTF8()));
    });
    writeEffectPictureShots(editor, inspector, name);
    writeChainShots(editor, inspector, name);
}

/// The routing page of that sound, fitted and zoomed in, in both skins and at both scales.
/// The oscillator card's and the canvas's menus, and the page on the largest sound it can show:
/// 16 layers of four oscillators each, every layer into an effect group of its own.
void writeRoutingMenuAndLargestShots(LumarEditor& editor, OS& engine,
                                     const std::function<juce::File(const char*)>& name) {
    auto& routing = editor.getFront().getPage(PageId::routing).getComponent();
    auto* canvas = findIn<GUI_RoutingMatrix>(routing);
    auto* frame = findIn<GUI_RoutingMatrixFrame>(routing);
    if (canvas == nullptr || frame == nullptr)
        throw std::runtime_error("the routing page has no canvas");
    const auto time = juce::Time::getCurrentTime();
    // Hands the component a right click directly, at a point in its own units. The pointer does
    // not move, so nothing else is hovered in the picture.
    const auto rightClick = [&](juce::Component& target, juce::Point<float> at) {
        target.mouseUp(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at,
                                        juce::ModifierKeys::rightButtonModifier, 0.0f, 0.0f, 0.0f,
                                        0.0f, 0.0f, &target, &target, time, at, time, 1, false));
    };
    // Looks for the first oscillator card that is there and visible, and stops after one picture,
    // since the menu is wanted once and not for each card.
    for (int slot = 0; slot < Kivo::numOscillators; ++slot)
        if (auto* card = canvas->getCard({Routing::CardKind::oscillator, slot});
            card != nullptr && card->isVisible()) {
            rightClick(*card, {70.0f, 120.0f});
            settle();
            writePng(editor, name("routing-osc-menu"));
            shots::dismissMenus();
            break;
        }
    // The click is given to the frame but aimed at the canvas's upper left corner, so the point
    // has to be converted from the canvas's units into the frame's.
    rightClick(*frame, frame->getLocalPoint(canvas, juce::Point<float>(2.0f, 2.0f)));
    settle();
    writePng(editor, name("routing-canvas-menu"));
    shots::dismissMenus();

    const auto saved = std::make_unique<OS_PRESET>(engine.image());
    auto& preset = engine.image();
    // With 64 slots and 16 layers each layer gets 4 of its own: layer 0 plays 0 to 3, and layer 3
    // plays 12 to 15.
    constexpr int slotsPerLayer = Kivo::numOscillators / Kivo::numLayers;
    for (int layer = 0; layer < Kivo::numLayers; ++layer) {
        auto& record = preset.layers[size_t(layer)];
        // Each layer starts as a copy of layer 0, which the first round has already changed. Its
        // group and its played slots are therefore set anew after the copy, or all the layers
        // would play slots 0 to 3.
        record = preset.layers[0];
        record.properties.enabled = 1;
        record.properties.fxGroup = int8_t(layer);
        record.sources.plays = {};
        for (int slot = 0; slot < slotsPerLayer; ++slot)
            record.sources.plays[size_t(layer * slotsPerLayer + slot)] = 1;
        auto& group = preset.fxGroups[size_t(layer)];
        group.properties.enabled = 1;
        group.chain.properties.count = 0;
        for (const auto unit : {OSHelpers::FX::FXId::filter, OSHelpers::FX::FXId::delay})
            OSHelpers::FX::addToChain(group.chain, unit);
    }
    for (int slot = 0; slot < Kivo::numOscillators; ++slot) {
        preset.oscillators[size_t(slot)] = OSC_PRESET{};
        engine.loadOscillatorSample(slot, Kivo::defaultWaveform);
    }
    engine.update();
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    // Called by hand because the caller has switched the automatic fit off by now and left the
    // zoom at 0.8, which need not hold this many cards.
    canvas->zoomToFit();
    settle();
    writePng(editor, name("routing-largest"));
    // The records come back first. The loop below then loads the samples by the paths in the saved
    // copy, because a preset record holds the name of a sample and not its audio.
    engine.image() = *saved;
    // The largest sound put a saw into every slot: the routed sound's own samples go back.
    for (int slot = 0; slot < Kivo::numOscillators; ++slot)
        if (const auto& path = saved->oscillatorNames[size_t(slot)].path; !path.empty())
            engine.loadOscillatorSample(slot, path.toString());
    engine.update();
    editor.getDirectMemory().refreshAll();
    editor.refreshAll();
    settle();
}

void writeRoutingShots(LumarAudioProcessor& processor, const juce::File& folder) {
    auto& engine = processor.getEngine();
    // Done once for all four passes. The engine keeps the sound while the editors come and go, so
    // the pictures below have to leave it unchanged.
    makeRoutedSound(engine.image());
    // Every oscillator card pictures what it plays: saws, a wavetable and a sample set.
    for (const auto& [slot, sample] : {std::pair{0, Kivo::defaultWaveform},
                                       {1, Kivo::defaultWaveform},
                                       {2, "L5 Factory Presets/Warm Pad"},
                                       {3, "Rom4WT/&Basic Shapes"},
                                       {4, Kivo::defaultWaveform},
                                       {6, Kivo::defaultWaveform}}) {
        // The type is set before the sample is loaded, so that the slot is already a sample
        // oscillator when it gets its file.
        if (slot == 2)
            engine.image().oscillators[size_t(slot)].type = Kivo::OscillatorType::sample;
        engine.loadOscillatorSample(slot, sample);
    }
    settle();
    for (const auto* skin : {"---", userSkinName})
        for (const float scale : {1.0f, 2.0f}) {
            engine.instanceRecords().ui.skin.assign(skin);
            engine.instanceRecords().ui.scale = scale;
            pictureScale = scale;
            // Switched on again in each pass, because the zoomed pictures below switch it off and
            // the record outlives the editor.
            engine.instanceRecords().routing.autoFit = 1;
            std::unique_ptr<LumarEditor> editor(
                dynamic_cast<LumarEditor*>(processor.createEditor()));
            editor->addToDesktop(juce::ComponentPeer::windowIsTemporary);
            editor->setVisible(true);
            editor->showPage(PageId::routing);
            settle();
            shots::parkPointer();
            const auto name = [&](const char* what) {
                return folder.getChildFile(fmt::format(
                    "{}-{}-{}.png", what, skin == std::string_view(userSkinName) ? "user" : "main",
                    int(scale * 100)));
            };
            writePng(*editor, name("routing-routed"));
            writeInspectorShots(*editor, name);
            shots::parkPointer();
            // The automatic fit has to be off, or it would decide the zoom in place of the value
            // set next.
            engine.instanceRecords().routing.autoFit = 0;
            engine.instanceRecords().routing.zoom = 1.5f;
            editor->refreshAll();
            settle();
            writePng(*editor, name("routing-zoomed"));

            engine.instanceRecords().routing.zoom = 0.8f;
            editor->refreshAll();
            settle();
            auto& routing = editor->getFront().getPage(PageId::routing).getComponent();
            auto* canvas = findIn<GUI_RoutingMatrix>(routing);
            auto* overlay = findIn<GUI_RoutingDragWire>(routing);
            if (canvas == nullptr || overlay == nullptr)
                throw std::runtime_error("the routing page has no canvas");
            const auto& wires = canvas->getWires().getWires();
            // Marks the first wire from a layer to a group as hovered, by its index, without the
            // pointer. If there is no such wire the picture is taken without a highlight.
            for (size_t i = 0; i < wires.size(); ++i)
                if (wires[i].kind == Routing::WireKind::layerToGroup) {
                    canvas->getWires().setHovered(int(i));
                    break;
                }
            settle();
            writePng(*editor, name("routing-hovered"));

            overlay->setVisible(true);
            // Proposes a new group for layer 4, in the first group that is still free. Taking
            // element 0 requires that there is one. Hiding the overlay afterwards drops the
            // proposal from the next pictures.
            overlay->createGroupFromWire(4, OSHelpers::FX::getFreeFxGroups(engine.image())[0]);
            settle();
            writePng(*editor, name("routing-proposed"));
            overlay->setVisible(false);

            if (auto* layer = dynamic_cast<GUI_RoutingLayerItem*>(
                    canvas->getCard({Routing::CardKind::layer, 0}))) {
                layer->showMenu();
                settle();
                writePng(*editor, name("routing-layer-menu"));
                shots::dismissMenus();
            }
            shots::parkPointer();
            // Last in the pass, since it fills the preset with the largest sound and changes the
            // canvas's zoom. It puts the sound back for the next pass, but not the zoom.
            writeRoutingMenuAndLargestShots(*editor, engine, name);
            editor.reset();
            settle();
        }
}

class Application final : public juce::JUCEApplication {
public:
    const juce::String getApplicationName() override { return "lumar-shots"; }
    const juce::String getApplicationVersion() override { return {}; }

    // Chooses the mode by the arguments. The window mode returns with the message loop running;
    // the others do their whole work in here and then quit. Exit code 1 stands for an error in the
    // work, 2 for arguments that fit nothing or a missing display.
    void initialise(const juce::String&) override {
        const auto arguments = getCommandLineParameterArray();
        if (arguments == juce::StringArray{"window"} &&
            !juce::Desktop::getInstance().isHeadless()) {
            try {
                // The member keeps the window open after this function returns. The program ends
                // when the window is closed, which calls quit(), or at once with code 1 if it
                // could not be opened.
                window = openBundleWindow(
                    juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                        .getSiblingFile("Lumar.vst3"),
                    [] { quit(); });
            } catch (const std::exception& error) {
                std::fprintf(stderr, "lumar-shots: %s\n", error.what());
                setApplicationReturnValue(1);
                quit();
            }
            return;
        }
        if ((arguments.size() == 2 || arguments.size() == 3) && arguments[0] == "chord" &&
            !juce::Desktop::getInstance().isHeadless()) {
            const auto here = juce::File::getCurrentWorkingDirectory();
            // Each entry holds the word for the file names, the skin and the retro skin, the same
            // three that writeShots uses, so pictures of both modes can be told apart in the same
            // way.
            const shots::ShotSkin skins[] = {{"main", "---", "retro-white"},
                                             {"user", userSkinName, retroSkinName}};
            try {
                // Paths are taken from the folder the program was started in; an absolute one is
                // used as it is. The skins are handed over as a function, because they can only be
                // written once a library has been chosen.
                shots::writeChordShots(
                    here.getChildFile(arguments[1]),
                    arguments.size() == 3
                        ? here.getChildFile(arguments[2])
                        : juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                              .getSiblingFile("Lumar.vst3"),
                    skins, writeUserSkins);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "lumar-shots: %s\n", error.what());
                setApplicationReturnValue(1);
            }
            quit();
            return;
        }
        // Stays empty unless the arguments make sense: one argument is the folder for everything,
        // two are a folder and one of the words in shotParts. An unknown word or a third argument
        // leaves it empty and brings up the usage text.
        std::optional<ShotsOf> part;
        if (arguments.size() == 1)
            part = ShotsOf::everything;
        for (const auto& [word, named] : shotParts)
            if (arguments.size() == 2 && arguments[1] == juce::String(word.data(), word.size()))
                part = named;
        if (juce::Desktop::getInstance().isHeadless() || !part) {
            std::fputs(usage, stderr);
            setApplicationReturnValue(2);
        } else {
            try {
                writeShots(juce::File::getCurrentWorkingDirectory().getChildFile(arguments[0]),
                           *part);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "lumar-shots: %s\n", error.what());
                setApplicationReturnValue(1);
            }
        }
        quit();
    }
    // The window is destroyed here, while JUCE still runs. Left to the destructor of the
    // application object it would go later than the shutdown in which components should be
    // released.
    void shutdown() override { window.reset(); }

private:
    std::unique_ptr<juce::Component> window;
};

// JUCE calls this through the pointer that main sets, and deletes the object itself when the
// program ends.
juce::JUCEApplicationBase* createApplication() {
    return new Application;
}

} // namespace

int main(int argc, char* argv[]) {
    return Kivo::hosting::runProgram(
        "lumar-shots", usage, {argv + 1, argv + argc}, [&](auto words) {
            Kivo::hosting::refuseOptions(words);
            if (!words.empty() && words[0] == std::string_view("compare")) {
                // The words include "compare" itself, so three stand for two folders and four for
                // two folders and one for the differences.
                if (words.size() != 3 && words.size() != 4)
                    throw Kivo::hosting::UsageError(
                        "compare takes two folders and at most a third");
                // Comparing starts no application and opens no window, but it reads and writes
                // images, so JUCE is set up for just this scope. It returns before the temporary
                // home is made.
                const juce::ScopedJuceInitialiser_GUI framework;
                const auto folder = [&](size_t word) {
                    return juce::File::getCurrentWorkingDirectory().getChildFile(words[word]);
                };
                // An empty juce::File says that no pictures of differences are wanted. The result,
                // 0 or 1, becomes the exit code of the program.
                return shots::comparePictures(folder(1), folder(2),
                                              words.size() == 4 ? folder(3) : juce::File());
            }
            // What the pictures write (presets, samples, packs, skins, settings) goes into a
            // home of their own, over a copy of the example library, and leaves with it.
            const Kivo::hosting::TemporaryHome home(
                "lumar-shots", juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                                   .getSiblingFile("library"));
            // Does by hand what JUCE's START_JUCE_APPLICATION macro would do. The macro brings its
            // own main, which would leave no place for the comparison and the temporary home
            // before JUCE starts.
            juce::JUCEApplicationBase::createInstance = &createApplication;
            return juce::JUCEApplicationBase::main(argc, (const char**)argv);
        });
}
