/// The root component of a skinned user interface. It loads a skin into its look-and-feel and its
/// descendants: the built-in definitions, and over them the user's files (docs/skins.md). For the
/// message thread.
#pragma once

#include "base/files/FolderWatcher.h"
#include "ui/graphics/Colours.h"
#include "ui/graphics/GUI_LookAndFeel.h"
#include "ui/layout/ComponentMap.h"
#include "ui/layout/Documents.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Kivo {

/// Its look-and-feel, own or inherited, must be a GUI_LookAndFeel by the time a skin is loaded.
class SkinSupport : public juce::Component, public FolderWatcher::Listener {
public:
    enum class Activity { idle, busy, error };

    /// A panel that casts a shadow. Skins draw none so far; the root only keeps the record.
    struct Shadow {
        juce::Component* component = nullptr;
        juce::Rectangle<int> area;
        int colourId = Colour::shadow;
    };

    /// `family` names the folder of this root's user skins; the size is that at a scale of 1.
    SkinSupport(const juce::String& family, int designWidth, int designHeight);

    /// Chooses the built-in definitions, by resource or as text. The next load applies them.
    void getDefinitions(const juce::String& fileName);
    void setDefinitions(const juce::String& documentName, std::string_view text);

    /// Does all the steps below. A name without files gives the built-in skin.
    void loadSkin(const juce::String& newName);
    const juce::String& getSkinName() const { return skinName; }

    /// Fonts, corners, dial styles and gradients.
    void loadDefinitions(GUI_LookAndFeel& look);
    void applyColours(juce::LookAndFeel& look);
    void applyDerivedColours(juce::LookAndFeel& look);

    /// Reloads the current skin when the file is one of its own. The owner adds the root to the
    /// watcher of the data folder, and removes it again.
    void fileChanged(const juce::File& file) override;

    /// Empty without a data folder, and for a name that no user skin can have.
    juce::File getThumbnailFile(const juce::String& ofSkin);
    void saveThumbnail();
    void takeScreenshot();

    /// For the panel that fills the root: draws the user's picture over the whole design size.
    /// False when the skin has none, and the panel is to draw its own background.
    bool drawBackgroundImage(juce::Graphics& g) const;
    const std::vector<juce::ColourGradient>& getGradients() const { return gradients; }

    /// Zooms by a transform, so that nothing is laid out again.
    void setScale(float newScale);
    float getScale() const { return scale; }

    void setNamedObject(const juce::String& key, void* object) { namedObjects[key] = object; }
    void addShadow(int index, const Shadow& shadow) { shadows[index].push_back(shadow); }
    void clearShadows() { shadows.clear(); }

    virtual void setBusy(Activity activity) = 0;

    /// The path of the folder that holds "Skins".
    virtual juce::String getDataFolder() = 0;

    /// Tells this screenshot from others in its file name.
    virtual juce::String getScreenshotName() = 0;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;

    const int width, height; ///< the design size

    /// Called at the end of a load, before the components hear of it.
    std::function<void()> onSkinChanged;

private:
    juce::File getFamilyFolder();
    void applyUserSkin(juce::LookAndFeel& look, std::string_view text);
    void applyColourSection(juce::LookAndFeel& look, const char* section);
    bool drawImage(juce::Graphics& g, const juce::Image& image) const;

    const juce::String name;
    juce::String skinName;
    JsonDocument definitions = std::make_shared<const Json>(Json::object());

    std::vector<juce::ColourGradient> gradients;
    juce::Image backgroundImage, overlayImage;

    float scale = 1.0f;
    ComponentMap componentMap{*this};
    std::map<juce::String, void*> namedObjects;
    std::map<int, std::vector<Shadow>> shadows;
};

} // namespace Kivo
