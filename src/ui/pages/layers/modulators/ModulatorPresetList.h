/// The pop-up list of a layer modulator's part presets (".step" or ".env"): it lists the user's
/// and the library's files of that kind, saves the record under a typed name (overwriting a file
/// of that name) and loads a chosen one, telling the user of every failure. Owned by its section;
/// nothing runs once the section is gone. For the message thread.
#pragma once

#include "base/Result.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class EditorContext;

namespace Kivo {
class FilenameCacheFilter;
class GUI_PresetListboxFrame;
} // namespace Kivo

class ModulatorPresetList {
public:
    using Write = std::function<Kivo::Result<>(const juce::File&)>;
    using Load = std::function<Kivo::Result<>(const juce::File&)>;

    /// `extension` as ".env".
    ModulatorPresetList(EditorContext& editor, juce::String extension, juce::String title);
    ~ModulatorPresetList();

    /// Opens the list beside the anchor, or closes it when it shows.
    void toggle(juce::Component& anchor, Write write, Load load);
    bool isShowing() const;
    Kivo::GUI_PresetListboxFrame* getFrame() const { return frame.get(); }

    /// A file named "0Default" is listed as "Default".
    static juce::String displayName(const juce::String& name);

    /// What the list does with a typed name and a chosen file; public for the tests.
    void save(const juce::String& name, const Write& write);
    void load(const juce::File& file, const Load& load);

    static constexpr int width = 350;

private:
    void close();

    EditorContext& editor;
    const juce::String extension, title;
    std::unique_ptr<Kivo::FilenameCacheFilter> files;
    std::unique_ptr<Kivo::GUI_PresetListboxFrame> frame;
    /// Last, so that a pending release finds it gone before the list goes.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
