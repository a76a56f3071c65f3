# Tests that play in real time while the editor opens, closes and edits on the clock, or while a
# sound is edited and every click and cut counts. They tell a block that the machine lost, when the
# audio thread or whichever thread held the engine was kept from a core for most of the block,
# from one that the product lost, but not one that a thread kept off the cores for less: beside
# the other tests on a busy machine such a block reads as an interruption. CTest runs each of them
# alone, and scripts/test runs them once every other test and program has ended.
set_tests_properties(
    engine.ChainEditClicks.EveryUnitAndInsertTypeJoinsMovesAndLeavesAPlayingChainWithoutAClick
    engine.ChainEditClicks.AnImpulseWhoseRoomComesLateJoinsAPlayingChainWithoutAClick
    engine.ChainEditClicks.AnImpulseCopiedFromAnotherGroupJoinsAPlayingChainWithoutAClick
    engine.UnitRebuilds.EveryControlThatBuildsAnewChangesUnderAChordBrieflyAndWithoutAClick
    engine.LiveMembership.ASlotTakenOutOfAPlayingLayerFallsSilentAndOneTakenInSoundsWithoutAClick
    ui.LiveChord.EveryUnitOfTheAddEffectMenuJoinsAndLeavesAPlayingChainWithoutAClick
    ui.LiveChord.EveryStructuralEditIsMadeWithoutAClick
    ui.PanelDrags.EveryUnitsDialsMoveOverAHeldChordWithoutAClick
    ui.EditorTest.OpensAndClosesOverEachOscillatorTypeWhileAChordPlays
    ui.EditorTest.OpensAndClosesWhileNotesPlayWithoutInterruptingThem
    ui.EditorTest.OpensAndClosesOnEveryPageWhileAChordPlaysInTimeThenRestsUntilANoteWakesIt
    ui.EditorTest.EveryEffectPanelShowsWhileTheEditorOpensAndClosesAndNotesPlay
    ui.SampleEditorTest.TheEditorClosesWhileNotesPlayWithTheSampleEditorBusy
    ui.EditorTest.EffectPicturesAnimateWhileTheEditorOpensAndClosesAndNotesPlay
    ui.LayersPage.ClosesWithItsBoxAndMenuOpenWhileNotesPlayWithoutInterruptingThem
    ui.SectionsLife.TheEditorClosesOverEverySectionPageAndItsPopUpsWhileNotesPlay
    ui.ViewerLife.OpensAndClosesOnEveryTypeWhileTheViewsAnimate
    ui.LibrarianInEditor.ClosesWhileNotesPlayWithItsMenusEditorsDialogsAndBrowserOpen
    ui.HeardControls.HeldNotesSoundOnThroughTheDragsAndTheirUpdates
    ui.WavetableImport.ANewTablePlaysUnderHeldKeysAndAPathThatIsNoFileChangesNothing
    ui.BoundControls.AStretchModeChangeKeepsTheHeldKeysSounding
    ui.SampleImport.AHeldChordGoesOnWithTheImportedSoundHoweverLongTheLoadTakes
    ui.ModulationPage.LayersDeletedFromTheirTabsMenuWhileAChordPlaysGoCleanly
    PROPERTIES RUN_SERIAL TRUE LABELS alone)

# The host closing test opens either bundle's editor twenty times and drives it click by click,
# waiting for each answer: one bundle alone took 104 s of a release build on a machine busy on
# every core, and beside the other tests it can take longer than their bound. It has the bound of
# the sanitizer build in every build.
set_tests_properties(
    plugin.Formats/BundleClosing.AHostClosesTheEditorAndTheInstanceOverEveryChooserAndPopUpOfTheEditor/VST2
    plugin.Formats/BundleClosing.AHostClosesTheEditorAndTheInstanceOverEveryChooserAndPopUpOfTheEditor/VST3
    PROPERTIES TIMEOUT 900)
