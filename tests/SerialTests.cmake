# Tests that play in real time while the editor opens, closes and edits on the clock. They tell a
# block that a starved editing or audio thread lost from one that the product lost, but not yet
# one that a worker of the product, kept off the cores while it held the engine, lost: beside the
# other tests on a busy machine such a block would read as an interruption. CTest runs each of
# them alone, and scripts/test runs them once every other test and program has ended.
set_tests_properties(
    engine.ChainEditClicks.EveryUnitAndInsertTypeJoinsMovesAndLeavesAPlayingChainWithoutAClick
    engine.ChainEditClicks.AnImpulseWhoseRoomComesLateJoinsAPlayingChainWithoutAClick
    engine.ChainEditClicks.AnImpulseCopiedFromAnotherGroupJoinsAPlayingChainWithoutAClick
    engine.UnitRebuilds.EveryControlThatBuildsAnewChangesUnderAChordBrieflyAndWithoutAClick
    ui.EditorTest.OpensAndClosesOverEachOscillatorTypeWhileAChordPlays
    ui.EditorTest.OpensAndClosesWhileNotesPlayWithoutInterruptingThem
    ui.EditorTest.EveryEffectPanelShowsWhileTheEditorOpensAndClosesAndNotesPlay
    ui.SampleEditorTest.TheEditorClosesWhileNotesPlayWithTheSampleEditorBusy
    ui.EditorTest.EffectPicturesAnimateWhileTheEditorOpensAndClosesAndNotesPlay
    ui.LayersPage.ClosesWithItsBoxAndMenuOpenWhileNotesPlayWithoutInterruptingThem
    ui.SectionsLife.TheEditorClosesOverEverySectionPageAndItsPopUpsWhileNotesPlay
    ui.ViewerLife.OpensAndClosesOnEveryTypeWhileTheViewsAnimate
    ui.LibrarianInEditor.ClosesWhileNotesPlayWithItsMenusEditorsDialogsAndBrowserOpen
    PROPERTIES RUN_SERIAL TRUE LABELS alone)
