#include "EditorRestCost.h"

#include "ChordPlayer.h"
#include "Measure.h"
#include "engine/LumarAudioProcessor.h"
#include "ui/editor/LumarEditor.h"

#include <memory>
#include <optional>

namespace Kivo::bench {
namespace {

/// Long enough for the displays to settle and rest after the page switch.
constexpr int settleMs = 3000;
constexpr int heldKey = 60;

/// Runs the message loop, as a host's does, and returns the process's share of one core.
double processShareOver(double seconds) {
    const double start = processSeconds(), wallStart = wallSeconds();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(int(seconds * 1e3));
    return (processSeconds() - start) / (wallSeconds() - wallStart);
}

} // namespace

EditorRestCost measureEditorRest(double seconds) {
    EditorRestCost cost;
    if (juce::Desktop::getInstance().isHeadless())
        return cost;
    cost.shown = true;

    LumarAudioProcessor processor(
        false, [](LumarAudioProcessor& owner) { return new LumarEditor(owner); });
    processor.prepareToPlay(benchRate, benchBlockSize);
    const int settle = seconds < 1.0 ? 0 : settleMs;

    for (size_t scale = 0; scale < restScales.size(); ++scale) {
        processor.getEngine().instanceRecords().ui.scale = restScales[scale];
        std::unique_ptr<LumarEditor> editor(dynamic_cast<LumarEditor*>(processor.createEditor()));
        editor->setTopLeftPosition(0, 0);
        editor->addToDesktop(0);
        editor->setVisible(true);
        // The pointer rests on another program's window.
        const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds(true);
        juce::Desktop::setMousePosition(screen.getBottomRight() - juce::Point<int>(1, 1));

        for (const bool held : {false, true}) {
            std::optional<ChordPlayer> host;
            host.emplace(processor, held ? std::vector<int>{heldKey} : std::vector<int>{});
            for (int page = 0; page < editorPages; ++page) {
                editor->getFront().showPage(PageId(page));
                juce::MessageManager::getInstance()->runDispatchLoopUntil(settle);
                auto& share = held ? cost.noteHeld : cost.atRest;
                share[scale][size_t(page)] = processShareOver(seconds);
            }
        }
    }
    return cost;
}

} // namespace Kivo::bench
