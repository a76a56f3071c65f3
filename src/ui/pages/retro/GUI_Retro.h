/// The retro front panel: a hardware faceplate at 1693 x 960 on which knobs, lit buttons and
/// LEDs edit the filter and amp modifiers and the main group's filter, delay and reverb, beside
/// an output section with its meters, a MIDI LED, a disk lamp, the LCD's contrast screw, and the
/// LCD with its info area and the place of its preset browser. Its wrapper scales it into the
/// page. For the message thread.
#pragma once

#include "ui/layout/LayoutSupport.h"
#include "ui/pages/retro/info/GUI_RetroInfoArea.h"
#include "ui/pages/retro/librarian/GUI_Retro_Librarian.h"
#include "ui/pages/retro/widgets/GUI_RetroLED.h"
#include "ui/pages/retro/widgets/RetroControls.h"
#include "ui/pages/retro/widgets/RetroPlates.h"
#include "ui/skin/SkinnedComponent.h"
#include "ui/widgets/binding/BindingSet.h"
#include "ui/widgets/binding/BoundRow.h"
#include "ui/widgets/groups/GUI_Disabler.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

class EditorContext;
class OS;

namespace Kivo {
class SkinSupport;
struct SectionLock;
} // namespace Kivo

class GUI_Retro : public Kivo::SkinnedComponent {
public:
    static constexpr int designWidth = 1693, designHeight = 960;

    using Group = GUI_RetroGroup;

    /// One control of a section, as its builder lists it: its name is the component's, by which
    /// the layout document and the LCD find it, and its title the knob's accessible long name. A
    /// knob learns the controller of the host parameter that holds its field, if any.
    using Control = Kivo::BoundRow;

    explicit GUI_Retro(EditorContext& editor);

    // What the shell calls.

    /// One step of the 60 Hz tick while the page is current: the disk lamp, the LCD's meters, the
    /// MIDI LED and the output meters.
    void animateHddIcon();
    /// Whether the disk lamp is still fading after a load, which moves it without notes.
    bool isHddIconFading() const { return hddFading; }
    void showHddLoad();
    void showHddSave();
    void startHddFade();
    /// Re-reads everything from the engine.
    void updateAll();

    GUI_RetroInfoArea& getInfoArea() { return infoArea; }

    /// The user skin's pictures come from the skin root that hosts the panel.
    void setSkinHost(Kivo::SkinSupport* host) { skinHost = host; }

    // What the section builders use.

    void addControl(juce::Component& parent, const Control& control);
    void addControls(juce::Component& parent, std::span<const Control> controls);

    void updateFilterLeds();
    void updateDelayLeds();
    void updateReverbLeds();

    /// "lp", "hp", "bp" or "ntch" from the start of the filter type, "6", "12" or "24" from its
    /// end; empty when none matches.
    juce::String getFilterTypeKey() const;
    juce::String getFilterSlopeKey() const;
    void setFilterType(const juce::String& key);
    void setFilterSlope(const juce::String& key);

    void visibilityChanged() override;
    void paint(juce::Graphics& g) override;
    void skinChanged() override;

    // The sections, public for the tests and the screenshots.

    struct Section {
        explicit Section(const juce::String& name) : group(name) {}
        Group group;
        Kivo::GUI_Disabler cover{"cover"};
        GUI_RetroButton power;
        GUI_RetroLED led{"led"};
    };

    struct ModifierSection : Section {
        using Section::Section;
        std::array<GUI_RetroDial, 7> dials;
    };

    struct FilterSection : Section {
        FilterSection() : Section("filter") { power.style = GUI_RetroButton::main; }
        GUI_RetroButton type{"type", GUI_RetroButton::filterType};
        GUI_RetroButton slope{"slope", GUI_RetroButton::filterSlope};
        GUI_RetroDial cutoff, resonance;
        std::array<GUI_RetroLED, 4> typeLeds;  ///< lp, hp, bp, notch
        std::array<GUI_RetroLED, 3> slopeLeds; ///< 6, 12, 24
        std::array<BlankButton, 4> typeClicks;
        std::array<BlankButton, 3> slopeClicks;
    };

    struct DelaySection : Section {
        DelaySection() : Section("delay") { power.style = GUI_RetroButton::main; }
        GUI_RetroButton type{"type", GUI_RetroButton::main};
        GUI_RetroDial mix, time, feedback, modulation, lowCut, highCut;
        std::array<GUI_RetroLED, 4> typeLeds; ///< mono, stereo, cross, pingpong
        std::array<BlankButton, 4> typeClicks;
    };

    struct ReverbSection : Section {
        ReverbSection() : Section("reverb") { power.style = GUI_RetroButton::main; }
        GUI_RetroButton type{"type", GUI_RetroButton::main};
        GUI_RetroDial mix, preDelay, decay, modulation, lowCut, highCut;
        GUI_RetroReverbNames names;
        std::array<GUI_RetroLED, 8> typeLeds; ///< room .. singularity
        std::array<BlankButton, 8> typeClicks;
    };

    struct OutputSection {
        juce::Component component{"output"};
        GUI_RetroMeter meterL{"meterL"}, meterR{"meterR"};
        GUI_RetroDial level;
        juce::ImageButton logo{"logos"};
    };

    GUI_RetroLED midiLed{"midiLed"};
    GUI_RetroScrew lcdContrast{"lcdContrast"};
    ModifierSection filterMod{"filtermod"};
    FilterSection mainFilter;
    DelaySection mainDelay;
    ModifierSection ampMod{"ampmod"};
    ReverbSection mainReverb;
    OutputSection output;
    std::array<GUI_RetroHDDIcon, 4> hddIcons{
        GUI_RetroHDDIcon{"retro/retro_hdd_load.png"}, GUI_RetroHDDIcon{"retro/retro_hdd_save.png"},
        GUI_RetroHDDIcon{"retro/retro_hdd_delete.png"}, GUI_RetroHDDIcon{"retro/retro_hdd.png"}};
    /// The preset browser; its header's sort toggle goes in the top right corner.
    retro::GUI_Retro_Librarian librarian;

    /// The LCD's alpha for a contrast of 0..100.
    static float contrastAlpha(int contrast);

    /// Seconds; the tests set their own.
    std::function<double()> clock;

    GUI_RetroHDDIcon* getLitHddIcon() const { return litIcon; }

private:
    void addFront_FilterModifier();
    void addFront_AmpModifier();
    void addModifier(ModifierSection& section, const juce::String& title, uint8_t& power,
                     Kivo::SectionLock& lock, std::span<const Control> dials);
    void addFront_MainFilter();
    void addFront_MainDelay();
    void addFront_MainReverb();
    void addFront_Output();

    void addPower(juce::Component& parent, const juce::String& name, GUI_RetroButton& button,
                  GUI_RetroLED& led, uint8_t& power);
    void addMenuButton_Locks(Group& group, Kivo::SectionLock& lock);
    void coverSection(Section& section, const juce::String& title, Kivo::SectionLock& lock);
    /// The power, cover and LED refreshes of a unit of the main group, "main " + `name` to the
    /// screen reader.
    void addMainUnit(Section& section, const juce::String& name, uint8_t& power, int unit,
                     Kivo::SectionLock& lock, Kivo::BoundField type,
                     const std::function<void()>& updateLeds);
    void refreshCovers();
    /// Switches the main group's unit on through the chain when it is not in it yet.
    void followPower(uint8_t& power, int unit);

    /// A refresh callback that shows the field, run also by the binder's refresh of every field.
    void watch(Kivo::BoundField field, std::function<void()> callback);
    /// One that makes the engine follow the field, for refreshes of that field alone.
    void follow(Kivo::BoundField field, std::function<void()> callback);
    void writeTypeName(Kivo::FixedText<16>& field, const juce::String& name);
    void applyContrast();
    void showHdd(GUI_RetroHDDIcon& icon);
    void paintBackground(juce::Graphics& g);
    juce::Rectangle<float> lcdGlassArea() const;

    EditorContext& editor;
    OS& engine;
    GUI_RetroHDDIcon* litIcon = nullptr;
    float hddLevel = 0.0f;
    bool hddFading = false;
    double hddTime = 0.0;
    GUI_RetroInfoArea infoArea;
    juce::Image background;
    juce::Image scaledBackground; ///< the picture at the size it was last drawn
    bool backgroundTried = false;
    Kivo::SkinSupport* skinHost = nullptr;
    /// After everything that its callbacks touch, so that it lets go of them first.
    Kivo::BindingSet bindings;
    Kivo::LayoutSupport layout{*this};
};
