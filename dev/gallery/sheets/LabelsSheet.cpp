// Labels, cards with gaps and captions, separator lines, fillers and accent strips.

#include "gallery/sheets/SampleRows.h"
#include "ui/widgets/WidgetContext.h"
#include "ui/widgets/labels/GUI_AccentBar.h"
#include "ui/widgets/labels/GUI_Card.h"
#include "ui/widgets/labels/GUI_DecorativeLine.h"
#include "ui/widgets/labels/GUI_Filler.h"
#include "ui/widgets/labels/GUI_Label.h"

namespace Kivo::gallery {
namespace {

/// Stands in for the editor, which gives layers and oscillators their colours.
class ColourSource final : public WidgetContext {
public:
    MoraDirectMemory& getDirectMemory() override { std::abort(); }
    void commit() override {}
    Mora* getEngine() override { return nullptr; }
    void registerModulationTarget(GUI_ModulationValue&, int, ModulationPage) override {}
    void unregisterModulationTarget(const GUI_ModulationValue*, ModulationPage) override {}
    DialogService& getDialogs() override { std::abort(); }
    std::pair<juce::Colour, juce::Colour> getLayerColour(int layer, bool, bool,
                                                         float intensity) override {
        const auto colour =
            juce::Colour::fromHSV(static_cast<float>(layer) / 16.0f, 0.6f, 0.8f, 1.0f);
        return {colour.brighter(intensity), colour};
    }
    std::pair<juce::Colour, juce::Colour> getOscillatorColour(int slot, bool, bool,
                                                              float) override {
        const auto colour =
            juce::Colour::fromHSV(0.55f + static_cast<float>(slot) / 64.0f, 0.5f, 0.9f, 1.0f);
        return {colour, colour};
    }
};

ColourSource& colours() {
    static ColourSource source;
    return source;
}

juce::Component* makeCard(const char* gaps, int mask) {
    auto* card = new GUI_Card(Colour::containerFG, 6.0f, 1.0f);
    card->getProperties().set(GUI_Card::gapsProperty, gaps);
    card->setRoundedCorners(mask);
    card->addLabel("Envelope").setBounds(10, 6, 120, 16);
    return card;
}

} // namespace

std::unique_ptr<Sheet> makeLabelsSheet() {
    std::vector<SampleRow> rows;

    auto& labels = rows.emplace_back(SampleRow{"Labels"}).samples;
    labels += enabledAndDisabled("text, centred left", 140, 20, [] {
        return new GUI_Label("Cutoff frequency", Colour::text, FontStyle::normal,
                             juce::Justification::centredLeft);
    });
    labels += {{"secondary, centred", 140, 20,
                [] {
                    return std::unique_ptr<juce::Component>(
                        new GUI_Label("Resonance", Colour::textSecondary, FontStyle::card,
                                      juce::Justification::centred));
                }},
               {"half alpha", 140, 20, [] {
                    auto* label = new GUI_Label("Drive", Colour::accent, FontStyle::instanceHeader2,
                                                juce::Justification::centred);
                    label->setTextAlpha(0.5f);
                    return std::unique_ptr<juce::Component>(label);
                }}};

    auto& cards = rows.emplace_back(SampleRow{"Cards"}).samples;
    cards += enabledAndDisabled("one piece", 200, 60, [] { return makeCard("", 15); });
    cards += {{"gaps at 100 and 200", 300, 60,
               [] { return std::unique_ptr<juce::Component>(makeCard("100,200", 15)); }},
              {"top corners only", 200, 60,
               [] { return std::unique_ptr<juce::Component>(makeCard("", 3)); }}};

    auto& lines = rows.emplace_back(SampleRow{"Lines and fillers"}).samples;
    lines += enabledAndDisabled("straight line", 160, 3,
                                [] { return new GUI_DecorativeLine("line", Colour::line2, 1.0f); });
    lines += enabledAndDisabled("bracket", 120, 30, [] {
        return new GUI_DecorativeLine("bracket", Colour::textSecondary, 1.0f);
    });
    lines += enabledAndDisabled("filler, group corners", 120, 40, [] {
        return new GUI_Filler("filler", Colour::groupBackground, Corner::group, 15, 1.0f);
    });
    lines += {{"square, half alpha", 120, 40, [] {
                   return std::unique_ptr<juce::Component>(
                       new GUI_Filler("filler", Colour::accent, Corner::square, 15, 0.5f));
               }}};

    auto& accents = rows.emplace_back(SampleRow{"Accent strips"}).samples;
    for (const int layer : {0, 4, 9})
        accents.push_back({"layer " + juce::String(layer + 1), 8, 60, [layer] {
                               return std::unique_ptr<juce::Component>(new GUI_AccentBar(
                                   &colours(), GUI_AccentBar::Mode::layer, layer));
                           }});
    accents += enabledAndDisabled("oscillator 3", 8, 60, [] {
        return new GUI_AccentBar(&colours(), GUI_AccentBar::Mode::oscillator, 2);
    });
    return makeSampleSheet(rows);
}

} // namespace Kivo::gallery
