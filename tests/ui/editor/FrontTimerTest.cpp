/*
 * Steps the front panel's tick by hand and checks what it does to the pages, to layer metering and
 * while another thread holds the state. The other tests follow the librarian's records: between
 * the main and the retro view as the retro page is entered and left, and between the instance and
 * the settings that the librarian works on. Page steps are read from the fixture's counted pages,
 * always as a difference from a count taken just before the tick.
 */
#include "ui/editor/EditorFixture.h"

#include <array>
#include <cstring>
#include <future>
#include <thread>

namespace Kivo::test {
namespace {

TEST_F(EditorTest, TheTimerRunsTheShownPageAndAsksForMetersOnlyWhereTheyShow) {
    openEditor();
    struct Case {
        PageId page;
        bool meters;
    };
    // Covers each page in turn, going straight from one to the next in the same editor.
    for (const auto& [page, meters] :
         {Case{PageId::librarian, true}, Case{PageId::routing, true},
          Case{PageId::modulation, false}, Case{PageId::arpeggiator, true},
          Case{PageId::instance, false}, Case{PageId::layers, true}, Case{PageId::retro, false}}) {
        front().showPage(page);
        auto& shown = counted(page);
        std::array<int, numPages> before{};
        for (int id = 0; id < numPages; ++id)
            before[size_t(id)] = counted(PageId(id)).timerSteps;
        // Metering is first set to the opposite of what is expected, so the tick has to change it
        // in both directions and a value left by the page before can't pass.
        engine().setLayerMetering(!meters);
        front().tick();
        EXPECT_EQ(engine().isLayerMetering(), meters) << int(page);
        for (int id = 0; id < numPages; ++id) {
            const auto& other = counted(PageId(id));
            // Only the shown page gains a step. It is recognised by address, so counted() has to
            // give the same object for a page each time.
            EXPECT_EQ(other.timerSteps, before[size_t(id)] + (&other == &shown ? 1 : 0))
                << "on page " << int(page) << ", page " << id;
        }
    }
}

TEST_F(EditorTest, ATickWaitsForNobodyWhoHoldsTheStateMutex) {
    openEditor();
    front().showPage(PageId::layers);
    auto* layers = &counted(PageId::layers);

    // The first promise tells this thread that the state is held, the second tells the holder to
    // let go. The hold is a local of the thread's function, so it ends when that function returns.
    std::promise<void> taken, release;
    std::thread holder([&] {
        const auto held = engine().holdState();
        taken.set_value();
        release.get_future().wait();
    });
    taken.get_future().wait();
    const int before = layers->timerSteps;
    // The tick has to return without the state: the holder is released only after it, so a tick
    // that waited here would never come back.
    front().tick();
    EXPECT_EQ(layers->timerSteps, before) << "the pages wait while the state is replaced";
    release.set_value();
    // Joining makes sure that the hold is gone before the next tick, which then must step the
    // page.
    holder.join();

    front().tick();
    EXPECT_EQ(layers->timerSteps, before + 1);
}

TEST_F(EditorTest, EnteringAndLeavingTheRetroPageMovesTheLibrariansViewOnceEachWay) {
    openEditor();
    auto& main = engine().instanceRecords().librarian;
    auto& retro = engine().instanceRecords().retroLibrarian;
    main.selectedFolderHashes[0] = 42;
    main.selectedPresetHash = 7;
    // A copy of the whole record, so that the comparison further down covers each byte and not
    // just the two fields set here.
    const INSTANCE_LIBRARIAN_PRESET mainBefore = main;

    front().showPage(PageId::retro);
    EXPECT_EQ(retro.selectedFolderHashes[0], 42u);
    EXPECT_EQ(retro.selectedPresetHash, 7u);

    main.selectedPresetHash = 99;
    front().showPage(PageId::retro);
    EXPECT_EQ(retro.selectedPresetHash, 7u) << "showing it again is no entering";

    // Undoes the 99 from above, so that the record should equal its copy again after the retro
    // page is left.
    main.selectedPresetHash = 7;
    front().showPage(PageId::layers);
    EXPECT_EQ(std::memcmp(&main, &mainBefore, sizeof main), 0)
        << "in and out with no change leaves the main librarian's view as it was";

    front().showPage(PageId::retro);
    retro.selectedFolderHashes[0] = 5;
    retro.selectedPresetHash = 11;
    front().showPage(PageId::routing);
    EXPECT_EQ(main.selectedFolderHashes[0], 5u) << "what was chosen on the retro page comes back";
    EXPECT_EQ(main.selectedPresetHash, 11u);
}

TEST_F(EditorTest, TheLibrarianSettingsCarryTheInstanceAndWriteItBack) {
    engine().instanceRecords().librarian.resultRowHeight = int8_t(200);
    engine().instanceRecords().librarian.searchText.assign("bass");
    engine().instanceRecords().sound.previewEnabled = 1;
    openEditor();

    auto record = front().getLibrarianSettings();
    // 200 does not fit a signed byte and wraps to 200 - 256 = -56.
    EXPECT_EQ(record.resultRowHeight, -56) << "a signed byte";
    EXPECT_STREQ(record.searchText.data(), "bass");
    EXPECT_TRUE(record.previewEnabled);
    EXPECT_TRUE(record.flag);
    EXPECT_TRUE(record.contentEditing);

    auto& librarian = front().getMainLibrarian();
    record.previewEnabled = false;
    record.resultRowHeight = 30;
    // This value has a bit above the lower 16; narrowed to 16 bits on the way it would come back
    // as 2.
    record.tagFilter = 0x10002;
    const std::string search = "pad";
    // Copies three characters and no terminator over "bass", so its last letter stays and the text
    // reads "pads", as expected below.
    std::copy(search.begin(), search.end(), record.searchText.begin());
    librarian.setSettings(std::move(record));
    librarian.getSettings().onSettingsChanged();
    librarian.getSettings().onViewChanged();

    EXPECT_EQ(engine().instanceRecords().sound.previewEnabled, 0);
    EXPECT_FALSE(engine().getPreferences().defaultPreview) << "new instances follow";
    EXPECT_EQ(engine().instanceRecords().librarian.resultRowHeight, 30);
    EXPECT_EQ(engine().instanceRecords().librarian.tagFilter, 0x10002u);
    EXPECT_EQ(engine().instanceRecords().librarian.searchText.toString(), "pads")
        << "as the record says";
}

} // namespace
} // namespace Kivo::test
