/// The "Midi Learn" section of the user menu and the browser of ".midimap" files that it opens:
/// save the instance's map under a name, load one (which also becomes the map of new instances),
/// or go back to the default map. At most one browser per editor. For the message thread.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class EditorContext;

namespace Kivo {

class GUI_PresetListboxFrame;

class MidiMapBrowser {
public:
    static constexpr int width = 250, height = 500;
    /// From the content's right edge, and from the top of its footer.
    static constexpr int rightMargin = 20, bottomMargin = 20;

    explicit MidiMapBrowser(EditorContext& editor);
    ~MidiMapBrowser();

    /// Its header, "Presets..." (ticked while the browser shows) and "Reset". The browser opens
    /// in `content`, the skin root that holds the front panel; `opener` is the button whose menu
    /// this is, a click on which does not close the browser.
    void addMenuSection(juce::PopupMenu& menu, juce::Component& content, juce::Component& opener);

    /// Opens the browser in `content`, or closes it when it shows.
    void toggle(juce::Component& content, juce::Component* opener = nullptr);
    bool isShowing() const;
    GUI_PresetListboxFrame* getFrame() { return frame.get(); }

    /// Writes the map into the user's "User presets" folder, asking before an overwrite.
    void save(const juce::String& name);
    /// A file that cannot be read is logged and leaves the map as it was.
    void load(const juce::File& file);
    void reset();

private:
    void open(juce::Component& content, juce::Component* opener);
    void close();

    EditorContext& editor;
    std::unique_ptr<GUI_PresetListboxFrame> frame;
};

} // namespace Kivo
