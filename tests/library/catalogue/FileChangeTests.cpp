/*
 * Runs real file changes through a FolderWatcher into PresetNameCache and checks what listeners
 * hear. A Process bundles a watcher, a cache and a Recorder; the tests change files or lists, pump
 * the message loop through events(), and compare the recorded events with the expected ones. Two
 * Process objects over the same folders stand for two running programs that share their lists
 * through the files on disk.
 */
#include "library/LibraryFolders.h"
#include "library/catalogue/PresetNameCache.h"
#include "support/MessageLoop.h"

#include <gmock/gmock.h>

namespace Kivo {
namespace {

using testing::ElementsAre;

/// Writes down what the catalogue tells its listeners.
struct Recorder : PresetNameCache::Listener {
    void presetAdded(const PresetPath& preset) override { events.push_back("+" + preset.path); }
    void presetRemoved(const PresetPath& preset) override { events.push_back("-" + preset.path); }
    void likesChanged() override { events.push_back("likes"); }
    void bookmarksChanged() override { events.push_back("bookmarks"); }
    void historyChanged() override { events.push_back("history"); }
    void favoritesChanged() override { events.push_back("favorites"); }

    std::vector<juce::String> events;
};

/// One process's view of the library: a catalogue with a watcher of its own.
struct Process {
    // The recorder is already listening while the lists are loaded. Nothing here scans for
    // presets, so the cache starts without entries and learns of presets from the watcher or from
    // calls in the test.
    explicit Process(const test::LibraryFolders& folders) {
        watcher->addFolder(folders.content());
        watcher->addFolder(folders.user());
        cache.setPresetRoot(folders.presets());
        cache.attachWatcher(watcher);
        cache.addListener(&recorder);
        cache.loadLikes();
        cache.loadBookmarks();
        cache.loadHistory();
        cache.loadFavorites();
    }
    // The recorder is declared after the cache and so is destroyed before it; it must be taken off
    // the listener list here, while both still exist.
    ~Process() {
        cache.removeListener(&recorder);
        cache.detachWatcher();
    }

    /// Waits for the watcher to tell what it saw, and then a little for anything more.
    std::vector<juce::String> events(size_t expected) {
        // With 0 expected the condition holds at once, and the pause below is the whole wait. That
        // is how the tests check that nothing is told.
        EXPECT_TRUE(test::pumpUntil([&] { return recorder.events.size() >= expected; }));
        test::pumpMessages(300);
        // Empties the record as it hands it over, so the next call sees only later events.
        return std::exchange(recorder.events, {});
    }

    std::shared_ptr<FolderWatcher> watcher = std::make_shared<FolderWatcher>();
    PresetNameCache cache;
    Recorder recorder;
};

struct FileChanges : testing::Test {
    test::LibraryFolders folders;
};

TEST_F(FileChanges, PresetsCopiedInRenamedOrDeletedAppearOrGoOnce) {
    folders.presets("Bass").createDirectory();
    folders.user("User presets").createDirectory();
    Process process(folders);
    const auto deep = folders.presets("Bass/BA Deep.fxp");

    ASSERT_TRUE(deep.replaceWithText("preset"));
    EXPECT_THAT(process.events(1), ElementsAre("+dir/Bass/BA Deep"));
    // A change of content alone is no event: the preset is already listed.
    ASSERT_TRUE(deep.appendText("more"));
    EXPECT_THAT(process.events(0), ElementsAre());

    // A rename is told as a removal and an addition, in either order. Deeper has no category of
    // two capitals in front, so its entry gets the -- prefix.
    ASSERT_TRUE(deep.moveFileTo(folders.presets("Bass/Deeper.fxp")));
    EXPECT_THAT(process.events(2),
                testing::UnorderedElementsAre("-dir/Bass/BA Deep", "+dir/Bass/-- Deeper"));
    ASSERT_TRUE(folders.presets("Bass/Deeper.fxp").deleteFile());
    EXPECT_THAT(process.events(1), ElementsAre("-dir/Bass/-- Deeper"));

    // Content only where the scan looks, and nothing hidden.
    folders.create({"library/Presets/Bass/deeper/BA Nested.fxp", "library/Presets/BA Stray.fxp",
                    "library/Presets/Bass/.BA Hidden.fxp", "user/User presets/.old/PD Gone.fxp",
                    "user/PD Loose.fxp"});
    EXPECT_THAT(process.events(0), ElementsAre());

    // A user preset at any depth below the user presets, with the extension in any case.
    folders.create({"user/User presets/PD Mine.fxp", "user/User presets/Sub/PD Nested.FXP",
                    "library/Presets/Bass/BA Loud.FxP"});
    EXPECT_THAT(process.events(3),
                testing::UnorderedElementsAre("+usr/User presets/PD Mine",
                                              "+usr/User presets/PD Nested", "+dir/Bass/BA Loud"));
    // PD Nested lies in Sub but counts for the one user preset folder. In dir/Bass only BA Loud is
    // left, since Deeper was deleted.
    EXPECT_EQ(process.cache.getFolders().at("usr/User presets"), 2);
    EXPECT_EQ(process.cache.getFolders().at("dir/Bass"), 1);
    // The path leaves out both Sub and the extension, so the look-up has to find the real file
    // below the user presets.
    EXPECT_EQ(PresetPath::getPresetFile("usr/User presets/PD Nested"),
              folders.user("User presets/Sub/PD Nested.FXP"));
    EXPECT_EQ(PresetPath::getPresetFile("dir/Bass/BA Loud"), folders.presets("Bass/BA Loud.FxP"));

    ASSERT_TRUE(folders.user("User presets/Sub/PD Nested.FXP").deleteFile());
    EXPECT_THAT(process.events(1), ElementsAre("-usr/User presets/PD Nested"));
}

// Seen as a plain removal and addition, such a rename could drop the like, or delete the new entry
// because it matches the old name without regard to case. Both directions are run.
TEST_F(FileChanges, ARenameThatChangesOnlyTheCaseKeepsOneEntryAndItsLike) {
    // The watcher may report either name first.
    for (const auto& [from, to] :
         {std::pair{"BA deep", "BA Deep"}, std::pair{"BA Deep", "BA deep"}}) {
        SCOPED_TRACE(from);
        folders.create({("library/Presets/Bass/" + juce::String(from) + ".fxp").toRawUTF8()});
        Process process(folders);
        // The file was there before the process started and no scan runs, so its entry is added by
        // hand.
        process.cache.addContentPreset("Bass", from);
        process.cache.toggleLike(juce::String("Bass/") + from);
        process.events(1); // the likes file

        const auto file = folders.presets("Bass").getChildFile(juce::String(from) + ".fxp");
        ASSERT_TRUE(file.moveFileTo(file.getSiblingFile(juce::String(to) + ".fxp")));
        // Waits for both halves of the rename; their order is left open, and only the final state
        // is checked.
        process.events(2);
        ASSERT_EQ(process.cache.getPresets().size(), 1u);
        EXPECT_EQ(process.cache.getPresets()[0].path, juce::String("dir/Bass/") + to);
        EXPECT_TRUE(process.cache.isLiked(juce::String("Bass/") + to));
        EXPECT_EQ(process.cache.getFolders().at("dir/Bass"), 1);
        // The next pass starts from the opposite case, so neither the file nor the like of this
        // one may remain.
        folders.presets("Bass").deleteRecursively();
        folders.user("likes.csv").deleteFile();
    }
}

TEST_F(FileChanges, ListsReachAnotherProcessAndSurviveARestart) {
    folders.create({"library/Presets/Bass/BA Deep.fxp"});
    Process first(folders);
    auto second = std::make_unique<Process>(folders);

    // Each call changes a different list, which gives four events, one for each kind.
    first.cache.toggleLike("Bass/BA Deep");
    first.cache.addBookmark("Live/Bass/BA Deep");
    first.cache.addToHistory("Bass/BA Deep");
    first.cache.addFavoriteFolder("dir/Bass");
    EXPECT_THAT(second->events(4),
                testing::UnorderedElementsAre("likes", "bookmarks", "history", "favorites"));
    EXPECT_TRUE(second->cache.isLiked("Bass/BA Deep"));
    EXPECT_TRUE(second->cache.isBookmarked("Live/Bass/BA Deep"));
    // The count shows that the second cache rebuilt its folders from the file as well as the list
    // itself.
    EXPECT_EQ(second->cache.getFolders().at("fav/Live"), 1);
    ASSERT_EQ(second->cache.getHistory().size(), 1u);
    EXPECT_TRUE(second->cache.isFavoriteFolder("dir/Bass"));

    // The process that wrote hears it too, so its listeners learn of their own changes.
    EXPECT_EQ(first.events(4).size(), 4u);

    second.reset();
    // Has no events to go by: what it knows comes from the files its constructor loads.
    const Process restarted(folders);
    EXPECT_TRUE(restarted.cache.isLiked("Bass/BA Deep"));
    EXPECT_TRUE(restarted.cache.isBookmarked("Live/Bass/BA Deep"));
    ASSERT_EQ(restarted.cache.getHistory().size(), 1u);
    // The preset file made at the start still exists, so the history id is marked as present.
    EXPECT_TRUE(PresetPath::historyPresetExists(restarted.cache.getHistoryIds()[0].path));
}

} // namespace
} // namespace Kivo
