// The glitch's pattern editor in its panel: a drawn point is stored as an edit and shown in the
// thumbnail, the effect plays what was drawn at once, a pattern button binds its pattern, a key of
// the key mode shows its pattern once no points are held, the playhead follows what the notes
// play, and bad stored selections and grids are held within what the editor uses.

#include "dsp/effects/units/glitch/Glitch.h"
#include "engine/effects/FXGroupEffects.h"
#include "support/Audio.h"
#include "support/SubBlocks.h"
#include "ui/parts/effects/PanelFixture.h"
#include "ui/parts/effects/units/GUI_FX_Glitch.h"
#include "ui/parts/effects/visualizers/GUI_GlitchVisualizer.h"

#include <optional>

namespace Kivo::test {
namespace {

using OSHelpers::FX::FXId;

juce::MouseEvent press(juce::Component& target, juce::Point<float> at) {
    return {juce::Desktop::getInstance().getMainMouseSource(),
            at,
            juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
            1.0f,
            0.0f,
            0.0f,
            0.0f,
            0.0f,
            &target,
            &target,
            juce::Time(),
            at,
            juce::Time(),
            1,
            false};
}

struct GlitchEditor : PanelTest {
    GlitchEditor() {
        auto& record = chain(mainFxGroup).glitch;
        record.enabled = 1;
        record.dry = 0;
        record.wet = 127;
        panel = &show<GUI_FX_Glitch>(FXId::glitch, mainFxGroup);
        picture().setBounds(0, 0, 400, 120);
        play(0.05, 0.0); // the glitch takes its memory up as it plays
    }

    GUI_GlitchVisualizer& picture() { return panel->visualizer; }
    GLITCH_PRESET& record() { return chain(mainFxGroup).glitch; }
    fx::Glitch& glitch() {
        return *engine().getFxGroupForDisplay(mainFxGroup).effect<fx::Glitch>(FXId::glitch);
    }
    GUI_FX_Glitch* panel = nullptr;
};

TEST_F(GlitchEditor, APencilPointIsStoredAsAnEditAndShownInTheThumbnail) {
    std::vector<const void*> edits;
    context.getDirectMemory().onUserEdit = [&](const void* field) { edits.push_back(field); };
    auto& pattern = record().patterns[0];
    const auto before = pattern.nodes().size();
    const auto thumbnail = getGlitchThumbnail(pattern);
    picture().setTool(0);
    auto& editor = picture().getEditor();
    const auto at = editor.toPixel(0.3f, 0.9f);
    editor.mouseDown(press(editor, at));
    editor.mouseUp(press(editor, at));
    EXPECT_EQ(pattern.nodes().size(), before + 1);
    EXPECT_EQ(edits, std::vector<const void*>{&pattern});
    EXPECT_NE(getGlitchThumbnail(pattern), thumbnail);
    context.getDirectMemory().onUserEdit = nullptr;
}

TEST_F(GlitchEditor, EachToolEditsThePatternOnItsGridAndUndoAndRedoBringItBack) {
    auto& memory = context.getDirectMemory();
    auto& editor = picture().getEditor();
    auto& pattern = record().patterns[size_t(picture().getSelectedPattern())];
    const EnvelopeNode two[] = {{0.25f, 0.25f, EnvelopeNode::corner},
                                {0.75f, 0.75f, EnvelopeNode::corner}};
    std::copy(std::begin(two), std::end(two), pattern.points.begin());
    pattern.numPoints = 2;
    memory.refreshAll();
    ASSERT_EQ(editor.getPoints().size(), 2u);
    engine().setUndoEditorHooks({.refresh = [&](ByteSpan restored) {
        memory.refreshRange(restored.data(), restored.size());
    }});
    ASSERT_TRUE(engine().isUndoable(&pattern));
    const auto stored = [&] {
        std::vector<std::pair<float, float>> at;
        for (const auto& node : pattern.nodes())
            at.emplace_back(node.x, node.y);
        return at;
    };
    const auto shown = [&] {
        std::vector<std::pair<float, float>> at;
        for (const auto& point : editor.getPoints())
            at.emplace_back(point.x, point.y);
        return at;
    };
    const auto gesture = [&](int tool, juce::Point<float> from, juce::Point<float> to) {
        picture().setTool(tool);
        const auto a = editor.toPixel(from.x, from.y), b = editor.toPixel(to.x, to.y);
        editor.mouseDown(press(editor, a));
        if (a != b)
            editor.mouseDrag(press(editor, b));
        editor.mouseUp(press(editor, b));
    };
    const auto before = stored();
    engine().pushUndoStep(false);

    // The grid's divisions snap the pencil: 8 across and 4 up.
    record().gridX = 8;
    record().gridY = 4;
    memory.refresh(&record().gridX);
    memory.refresh(&record().gridY);
    gesture(0, {0.45f, 0.6f}, {0.45f, 0.6f});
    EXPECT_EQ(stored(),
              (std::vector<std::pair<float, float>>{{0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}}));
    // The lasso takes the first point, and a drag of it moves it by whole steps of the grid.
    gesture(1, {0.15f, 0.4f}, {0.35f, 0.1f});
    gesture(1, {0.25f, 0.25f}, {0.37f, 0.0f});
    EXPECT_EQ(stored().front(), std::pair(0.375f, 0.0f));
    // The eraser takes the last one.
    gesture(2, {0.75f, 0.75f}, {0.75f, 0.75f});
    const auto after = stored();
    EXPECT_EQ(after, (std::vector<std::pair<float, float>>{{0.375f, 0.0f}, {0.5f, 0.5f}}));
    EXPECT_EQ(shown(), after);

    engine().pushUndoStep(false);
    engine().undo();
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(shown(), before) << "the editor shows what the undo brought back";
    engine().redo();
    EXPECT_EQ(stored(), after);
    EXPECT_EQ(shown(), after);
    engine().setUndoEditorHooks({});
}

TEST_F(GlitchEditor, TheEffectPlaysWhatWasDrawnAtOnce) {
    // A pattern held flat at a height reads the recording that far behind: a rising ramp comes
    // out as it went in at 0, and lower at 0.5. No commit is needed between drawing and hearing.
    fx::Glitch heard;
    heard.setParameter(fx::Glitch::Param::length, 2.0f / 15); // half a bar, one second
    heard.activate();
    GUI_GlitchVisualizer drawn(
        0, record(),
        {.taps = &heard.taps,
         .draw = [&](int pattern,
                     std::span<const EnvelopeNode> nodes) { heard.setPattern(pattern, nodes); }},
        static_cast<EditorContext&>(context), engine());
    const auto rampOut = [&](float y) {
        auto& editor = drawn.getEditor();
        const EnvelopeNode flat[] = {{0.5f, y, EnvelopeNode::corner}};
        editor.setPoints(flat, 1);
        editor.onChange(editor.getPoints().data(), int(editor.getPoints().size()));
        heard.reset();
        heard.trigger();
        Signal ramp(silence(1.0).size());
        for (size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = float(i) / float(ramp.size());
        StereoSignal signal{ramp, ramp};
        forEachSubBlock(signal, [&](StereoBlock block, int) { heard.process(block); });
        return signal.left[size_t(0.9 * defaultRate)];
    };
    EXPECT_NEAR(rampOut(0.0f), 0.9f, 0.02f);
    EXPECT_LT(rampOut(0.5f), 0.8f);
    EXPECT_NEAR(rampOut(0.0f), 0.9f, 0.02f);
    EXPECT_EQ(record().patterns[size_t(drawn.getSelectedPattern())].nodes()[0].y, 0.0f);
}

TEST_F(GlitchEditor, AButtonOrAKeyChoosesThePatternShown) {
    const EnvelopeNode three[] = {{0.1f, 0.2f, 0}, {0.5f, 0.8f, 0}, {0.9f, 0.4f, 0}};
    std::copy(std::begin(three), std::end(three), record().patterns[5].points.begin());
    record().patterns[5].numPoints = 3;
    panel->patterns[5].triggerClick();
    pumpMessages(20);
    EXPECT_EQ(record().selectedPattern, 5);
    EXPECT_EQ(picture().getSelectedPattern(), 5);
    EXPECT_EQ(picture().getEditor().getPoints().size(), 3u);

    // A key asks for pattern 7; it shows at the next tick, unless points are held.
    auto& editor = picture().getEditor();
    picture().setTool(0);
    const auto at = editor.toPixel(0.7f, 0.5f);
    editor.mouseDown(press(editor, at)); // a new point, held
    glitch().setKeyMode(true);
    glitch().noteOn(7, 100);
    panel->updateDisplay();
    EXPECT_EQ(picture().getSelectedPattern(), 5);
    editor.mouseUp(press(editor, at));
    panel->updateDisplay();
    EXPECT_EQ(picture().getSelectedPattern(), 7);
    EXPECT_EQ(record().selectedPattern, 7);
    EXPECT_EQ(glitch().taps.requested.get(), fx::GlitchTaps::noRequest);
}

TEST_F(GlitchEditor, NotesThroughTheGlitchMoveItsPictureAndEmptyTapsKeepItStill) {
    // In the key mode the glitch plays a pattern only while its key is held, over the sound of a
    // note above its keys.
    record().midiTrigger = 1;
    engine().update();
    constexpr int key = 4, sounding = 60;
    const auto playThenShow = [&](double seconds, std::optional<juce::MidiMessage> message) {
        juce::MidiBuffer midi;
        if (message)
            midi.addEvent(*message, 0);
        playLeft(*processor, seconds, midi);
        panel->updateDisplay();
        return picture().getEditor().getPlayhead();
    };
    playThenShow(0.05, juce::MidiMessage::noteOn(1, sounding, uint8_t{100}));
    const float struck = playThenShow(0.05, juce::MidiMessage::noteOn(1, key, uint8_t{100}));
    EXPECT_EQ(picture().getSelectedPattern(), key) << "the key's pattern is shown";
    EXPECT_GE(struck, 0.0f);
    const float later = playThenShow(0.2, std::nullopt);
    EXPECT_GT(later, struck) << "the playhead follows the pattern as it plays";
    EXPECT_LT(playThenShow(0.05, juce::MidiMessage::noteOff(1, key)), 0.0f)
        << "a key let go stops the pattern and hides the playhead";

    // Taps that no block has written show no playhead and ask for no pattern.
    fx::GlitchTaps untouched;
    record().selectedPattern = 2;
    GUI_GlitchVisualizer still(0, record(), {.taps = &untouched},
                               static_cast<EditorContext&>(context), engine());
    for (int tick = 0; tick < 3; ++tick) {
        still.refresh();
        EXPECT_LT(still.getEditor().getPlayhead(), 0.0f);
        EXPECT_EQ(still.getSelectedPattern(), 2);
    }
}

TEST_F(GlitchEditor, ThePanelClosesDuringADragAndALoadWhileItShows) {
    auto& editor = picture().getEditor();
    const auto at = editor.toPixel(0.4f, 0.6f);
    editor.mouseDown(press(editor, at));
    editor.mouseDrag(press(editor, at + juce::Point<float>(20.0f, -10.0f)));
    record() = GLITCH_PRESET{}; // a load while the editor shows
    context.getDirectMemory().refreshAll();
    play(0.02, 0.02);
    frame.reset();
    pumpMessages(20);
    play(0.02, 0.02);
}

TEST_F(GlitchEditor, BadStoredSelectionsAndGridsAreHeldWithinTheEditorsRange) {
    const struct {
        int pattern, gridX, gridY, shown;
        float snapX, snapY;
    } cases[] = {
        {200, 0, 100, 11, 0.5f, 1.0f / 32},
        {-3, 127, -5, 0, 1.0f / 64, 0.5f},
        {4, 16, 8, 4, 1.0f / 16, 1.0f / 8},
    };
    for (const auto& c : cases) {
        record().selectedPattern = uint8_t(c.pattern);
        record().gridX = int8_t(c.gridX);
        record().gridY = int8_t(c.gridY);
        picture().selectPattern(c.pattern);
        EXPECT_EQ(picture().getSelectedPattern(), c.shown) << c.pattern;
        EXPECT_FLOAT_EQ(picture().getEditor().getRange().snapX, c.snapX) << c.gridX;
        EXPECT_FLOAT_EQ(picture().getEditor().getRange().snapY, c.snapY) << c.gridY;
    }
    // The panel hides the playhead while disabled.
    picture().setEnabled(false);
    EXPECT_LT(picture().getEditor().getPlayhead(), 0.0f);
}

} // namespace
} // namespace Kivo::test
