#include "ui/pages/header/MidiMapBrowser.h"

#include "engine/OS.h"
#include "services/Preferences.h"
#include "ui/editor/EditorContext.h"
#include "ui/editor/actions/SaveFlow.h"
#include "ui/editor/roles/PanelRoles.h"
#include "ui/widgets/ComponentSearch.h"
#include "ui/widgets/presets/GUI_PresetListboxFrame.h"

namespace Kivo {
namespace {

constexpr char mapExtension[] = ".midimap";

/// Where the browser's bottom margin is measured from: the top of the footer, so that the footer's
/// buttons (panic and hold among them) stay in reach, and the on-screen keyboard below it too;
/// the content's bottom where it holds no footer.
int bottomOfRoom(juce::Component& content) {
    auto* role = findIn<FooterRole>(content);
    if (role == nullptr || !role->getComponent().isVisible())
        return content.getHeight();
    auto& footer = role->getComponent();
    return content.getLocalArea(footer.getParentComponent(), footer.getBounds()).getY();
}

} // namespace

MidiMapBrowser::MidiMapBrowser(EditorContext& context) : editor(context) {}

MidiMapBrowser::~MidiMapBrowser() = default;

void MidiMapBrowser::addMenuSection(juce::PopupMenu& menu, juce::Component& content,
                                    juce::Component& opener) {
    menu.addSectionHeader("Midi Learn");
    // The entry does what its tick said when the menu opened: the press on it is a click away
    // from the browser, which may have closed it before the menu runs the action.
    const bool showing = isShowing();
    menu.addItem("Presets...", true, showing,
                 [this, showing, safe = juce::Component::SafePointer(&content),
                  button = juce::Component::SafePointer(&opener)] {
                     if (showing)
                         close();
                     else if (safe != nullptr)
                         open(*safe, button.getComponent());
                 });
    menu.addItem("Reset", [this] { reset(); });
}

bool MidiMapBrowser::isShowing() const {
    return frame != nullptr && frame->isVisible();
}

void MidiMapBrowser::toggle(juce::Component& content, juce::Component* opener) {
    if (isShowing())
        close();
    else
        open(content, opener);
}

void MidiMapBrowser::open(juce::Component& content, juce::Component* opener) {
    if (frame == nullptr)
        frame = std::make_unique<GUI_PresetListboxFrame>(
            editor.getDialogs(), *editor.getContentCaches().midiMaps, "midi maps", height);
    frame->onClose = [this] { close(); };
    frame->onSave = [this](const juce::String& name) { save(name); };
    frame->onPresetChosen = [this](const juce::File& file) { load(file); };
    frame->setHeading({});
    if (opener != nullptr)
        frame->setOpener(*opener);
    frame->showAt(
        content,
        {content.getWidth() - width - rightMargin, bottomOfRoom(content) - height - bottomMargin},
        {width, height});
}

void MidiMapBrowser::close() {
    if (frame == nullptr)
        return;
    // A close that the frame asked for may still be on its way; once the frame is let go it must
    // not reach the browser, which may be gone by then.
    frame->onClose = nullptr;
    frame->onSave = nullptr;
    frame->onPresetChosen = nullptr;
    // The frame may be the caller: it is deleted once the call has returned.
    juce::MessageManager::callAsync(
        [doomed = std::shared_ptr<GUI_PresetListboxFrame>(frame.release())] {});
}

void MidiMapBrowser::save(const juce::String& name) {
    auto& engine = editor.getOS();
    savePartPreset(
        editor.getDialogs(), editor.getPreferences().confirmFileOps, name, mapExtension,
        [&engine, &caches = editor.getContentCaches()](const juce::File& file) -> Result<> {
            if (const auto written =
                    OSHelpers::writeMidiMapFile(file, engine.instanceRecords().midiLearn);
                !written)
                return Error{saveErrorKey};
            caches.midiMaps->scan();
            return {};
        });
}

void MidiMapBrowser::load(const juce::File& file) {
    // A damaged file is logged by the loader and changes nothing.
    (void)editor.getOS().getMidiLearn().loadMapFile(file);
}

void MidiMapBrowser::reset() {
    editor.getOS().getMidiLearn().setMap(MIDILEARN_PRESET{});
}

} // namespace Kivo
