/*
 * Lays out the switches, author field and folder rows, and turns their state into options. The
 * nested Controls owns the widgets and the look they share; the dialog embeds it in ModalDialog.
 * Switch states and author text are read when getOptions is called, so no second copy has to be
 * kept in step.
 */
#include "ui/widgets/panels/GUI_PresetProcessingDialog.h"

namespace Kivo {
namespace {

constexpr float titleHeight = 30.0f;
constexpr int rowHeight = 40, rowGap = 5;
constexpr int captionWidth = 100, folderX = 120;
constexpr int switchWidth = 190, switchHeight = 24;
constexpr int authorY = 100, optimizeY = 148, detectY = 184, simulateY = 220;
constexpr int fieldGap = 20, indent = 35;
const juce::Colour captionColour(0xFFF5F5F5); // whitesmoke
constexpr float narrowestText = 0.85f;        // of the font's width

/// A switch that lets the user reach a control only while it is on.
void gate(juce::Button& gate, juce::Component& gated) {
    // Both are captured by reference, so the gated component must live as long as the switch can
    // be clicked; members of one Controls do.
    const auto follow = [&gate, &gated] {
        const bool on = gate.getToggleState();
        gated.setEnabled(on);
        gated.setAlpha(on ? 1.0f : GUI_PresetProcessingDialog::Controls::disabledAlpha);
    };
    gate.onClick = follow;
}

} // namespace

using Controls = GUI_PresetProcessingDialog::Controls;

Controls::Controls(const juce::String& presetsFolder, const juce::String& samplesFolder)
    : presets(presetsFolder), samples(samplesFolder) {
    look.setColour(juce::ToggleButton::tickColourId, juce::Colour(tickColour));
    setLookAndFeel(&look);
    for (auto* toggle : {&overwriteAuthor, &optimize, &detectUnusedSamples, &simulate}) {
        toggle->setClickingTogglesState(true);
        addAndMakeVisible(*toggle);
    }
    detectUnusedSamples.setToggleState(true, juce::dontSendNotification);
    author.setPassClicks();
    // gate acts on a click, not when it is set up, so the field is dimmed here to match a switch
    // that starts off.
    author.setEnabled(false);
    author.setAlpha(disabledAlpha);
    author.setColour(juce::TextEditor::backgroundColourId, juce::Colours::black);
    addAndMakeVisible(author);
    gate(overwriteAuthor, author);
    gate(optimize, detectUnusedSamples);
    // Comes last: it triggers resized, which fits the first switch to its text and needs the look
    // set above.
    setSize(width, height);
}

Controls::~Controls() {
    // The look is declared after the switches and so dies before them and the Component base; it
    // must be detached first.
    setLookAndFeel(nullptr);
}

void Controls::resized() {
    const auto area = getLocalBounds();
    const int x = area.getX(), y = area.getY(), w = area.getWidth();
    overwriteAuthor.setBounds(x, y + authorY, switchWidth, switchHeight);
    // Its text is the longest; the field moves right rather than the text shrinking.
    overwriteAuthor.changeWidthToFitText();
    // A fitted width of 170 is raised to 190, so the field starts at 210 and gets 290 of 500
    // pixels; a fitted 230 moves it to 250 and leaves 250.
    overwriteAuthor.setSize(std::max(overwriteAuthor.getWidth(), switchWidth), switchHeight);
    const int fieldX = overwriteAuthor.getWidth() + fieldGap;
    author.setBounds(x + fieldX, y + authorY, std::max(w - fieldX, 0), switchHeight);
    optimize.setBounds(x, y + optimizeY, switchWidth, switchHeight);
    detectUnusedSamples.setBounds(x + indent, y + detectY, w - indent, switchHeight);
    simulate.setBounds(x, y + simulateY, switchWidth, switchHeight);
}

void Controls::paint(juce::Graphics& g) {
    g.setFont(look.getFont(FontWeight::medium, titleHeight));
    auto area = getLocalBounds();
    const std::pair<const char*, const juce::String&> rows[] = {{"Presets", presets},
                                                                {"Samples", samples}};
    bool first = true;
    for (const auto& [caption, folder] : rows) {
        if (!first)
            area.removeFromTop(std::min(rowGap, area.getHeight()));
        first = false;
        // At full height the rows cover 0 to 40 and 45 to 85, ending above the first switch at
        // 100; in a shorter area they shrink to what is left.
        const auto row = area.removeFromTop(std::min(area.getHeight(), rowHeight));
        g.setColour(captionColour);
        // Narrowed a little before an ellipsis cuts them.
        g.drawFittedText(caption, row.withWidth(captionWidth), juce::Justification::centredLeft, 1,
                         narrowestText);
        g.setColour(juce::Colour(tickColour));
        g.drawFittedText(folder, row.withTrimmedLeft(std::min(folderX, row.getWidth())),
                         juce::Justification::centredLeft, 1, narrowestText);
    }
}

GUI_PresetProcessingDialog::GUI_PresetProcessingDialog(const juce::String& presetsFolder,
                                                       const juce::String& samplesFolder)
    : ModalDialog("Batch-process presets", {}, {"Cancel", "Process"}),
      controls(presetsFolder, samplesFolder) {
    addComponent(&controls, true);
}

GUI_PresetProcessingDialog::~GUI_PresetProcessingDialog() {
    // controls is a member and dies before the ModalDialog base that was given its address, so
    // this has to happen first.
    clearComponents();
}

GUI_PresetProcessingDialog::Options GUI_PresetProcessingDialog::getOptions() const {
    // Each value is read on its own: author can hold text while overwriteAuthor is false, and
    // detectUnusedSamples can be true while optimize is false.
    return {.overwriteAuthor = controls.overwriteAuthor.getToggleState(),
            .author = controls.author.getText(),
            .optimize = controls.optimize.getToggleState(),
            .detectUnusedSamples = controls.detectUnusedSamples.getToggleState(),
            .simulate = controls.simulate.getToggleState()};
}

} // namespace Kivo
