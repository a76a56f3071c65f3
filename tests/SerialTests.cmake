# Tests that play in real time while their edits run on the clock: on a machine busy with other
# tests their audio thread misses its turn, which they would hear as a click or a silent block.
# CTest runs each of them alone.
set_tests_properties(
    engine.ChainEditClicks.EveryUnitAndInsertTypeJoinsMovesAndLeavesAPlayingChainWithoutAClick
    engine.ChainEditClicks.AnImpulseWhoseRoomComesLateJoinsAPlayingChainWithoutAClick
    PROPERTIES RUN_SERIAL TRUE)
