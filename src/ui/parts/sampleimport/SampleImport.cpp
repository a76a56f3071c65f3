/*
 * Carries an import from the question about its options to the finished set. importFiles() shows
 * the options and, once they are confirmed, goes on to importFilesSilent(), which puts an
 * ImportSession in a list that owns it and starts its job. The job's handlers call back into the
 * session: showProgress() drives the window, and finish() installs the outcome, deletes the
 * session and then calls the caller's callback. The editor and the set are held by reference
 * throughout, so both have to outlive the import.
 */
#include "ui/parts/sampleimport/SampleImport.h"

#include "engine/OS.h"
#include "ui/dialogs/DialogHost.h"
#include "ui/dialogs/ModalDialog.h"
#include "ui/editor/EditorContext.h"
#include "ui/parts/sampleimport/GUI_Import.h"
#include "ui/widgets/binding/MoraDirectMemory.h"

namespace OSHelpers::Samples {
namespace {

/// One import while it runs: its job on the engine's runner and its progress window. It ends with
/// the job, or when the dialog host goes with the editor, which stops the job and waits for it.
class ImportSession final : private juce::ComponentListener {
public:
    ImportSession(EditorContext& editor, juce::Component& host, SampleEditorEngine& set,
                  ImportCallback onDone)
        : editor(editor), host(&host), set(set), onDone(std::move(onDone)),
          progressWindow("Import Sample", "Processing...", {}) {
        progressBar = progressWindow.addProgressBar("prog");
        host.addComponentListener(this);
    }

    // Runs at the end of finish() as well as when the host goes, so stop() also gets the id of a
    // job whose done handler is still running. The job has to be stopped before the members go,
    // because its handlers capture this session.
    ~ImportSession() override {
        if (host != nullptr)
            host->removeComponentListener(this);
        editor.getOS().getImportRunner().stop(job);
        progressWindow.close();
    }

    void start(const juce::Array<juce::File>& files, int key);

    EditorContext& editor;

private:
    // The window opens with the first progress of 0 or more, so an import that ends without such a
    // report never shows one. Negative values are ignored.
    void showProgress(float done) {
        if (host == nullptr || done < 0.0f)
            return;
        if (!progressWindow.isShowing())
            progressWindow.show(*host, [](int) {});
        progressBar->progress = done;
        progressBar->repaint();
    }

    void finish(ImportOutcome outcome);

    void componentBeingDeleted(juce::Component&) override;

    juce::Component::SafePointer<juce::Component> host;
    SampleEditorEngine& set;
    ImportCallback onDone;
    Kivo::ModalDialog progressWindow;
    Kivo::ProgressBarEx* progressBar = nullptr;
    // 0 until start() has stored the runner's id.
    ImportRunner::JobId job = 0;
};

/// The sessions that run, on the message thread.
std::vector<std::unique_ptr<ImportSession>>& sessions() {
    // Unique pointers keep each session at its address when the vector grows, which the captured
    // "this" in the job's handlers relies on.
    static std::vector<std::unique_ptr<ImportSession>> running;
    return running;
}

// Deletes the session, so a member function that calls this with its own address must not use a
// member afterwards.
void end(ImportSession* session) {
    std::erase_if(sessions(), [&](const auto& running) { return running.get() == session; });
}

void ImportSession::start(const juce::Array<juce::File>& files, int key) {
    ImportRequest request{
        files, key, std::make_unique<SetCopy>(set.getFile(), set.getSettings(), set.getNoteName)};
    // The id is stored after the runner's start() has returned. The done handler therefore has to
    // come later and not from within that call, since finish() deletes the session that holds the
    // id.
    job = editor.getOS().getImportRunner().start(
        std::move(request), &set,
        {.progress = [this](float done) { showProgress(done); },
         .done = [this](ImportOutcome outcome) { finish(std::move(outcome)); }});
}

void ImportSession::finish(ImportOutcome outcome) {
    progressWindow.close();
    // An outcome without a set leaves the editor's set as it was.
    if (outcome.set != nullptr)
        set.adopt(outcome.set->file, *outcome.set->settings, outcome.set->audio);
    // The callback may start another import, so this session goes first.
    auto callback = std::move(onDone);
    // The callback is a member and would go with the session, so what is needed after end() is
    // held in locals.
    auto result = std::move(outcome.result);
    const auto sampleName = outcome.sampleName;
    end(this);
    if (callback)
        callback(std::move(result), sampleName);
}

void ImportSession::componentBeingDeleted(juce::Component&) {
    // Cleared first, so that the destructor does not unsubscribe from a component that is being
    // destroyed. The session then ends without calling its callback.
    host = nullptr;
    end(this);
}

// Drops relative paths without a word, as juce::File asserts on them: of three paths with one
// relative, two files remain.
juce::Array<juce::File> filesAt(const juce::StringArray& paths) {
    juce::Array<juce::File> files;
    for (const auto& path : paths)
        if (juce::File::isAbsolutePath(path))
            files.add(juce::File(path));
    return files;
}

} // namespace

void importFiles(EditorContext& editor, juce::Component& origin, SampleEditorEngine& set,
                 const juce::Array<juce::File>& files, int key, ImportCallback onDone) {
    auto& options = set.getSettings().importOptions;
    auto& instanceOptions = editor.instanceRecords().importOptions;
    // A set without options of its own starts from those last confirmed in this instance. The copy
    // brings their isSet along, so after one confirmed import the set counts as having its own.
    if (!options.isSet)
        options = instanceOptions;

    auto& host = Kivo::dialogHostOf(origin);
    // The dialog is answered after this function has returned, so the host is captured as a safe
    // pointer. If it has gone by then, neither the import nor the callback runs. The lambda is
    // mutable so that it can move the callback on.
    GUI_Import::showDialog(
        editor, host, set,
        [&editor, &set, &instanceOptions, host = juce::Component::SafePointer(&host), files, key,
         onDone = std::move(onDone)](bool confirmed) mutable {
            if (!confirmed) {
                if (onDone)
                    onDone(Kivo::Error{cancelled}, {});
                return;
            }
            // Marked before the copy, so that the instance's record is marked as well and passes
            // that on to the next new set.
            set.getSettings().importOptions.isSet = 1;
            instanceOptions = set.getSettings().importOptions;
            if (host != nullptr)
                importFilesSilent(editor, *host, set, files, key, std::move(onDone));
        });
}

void importFilePaths(EditorContext& editor, juce::Component& origin, SampleEditorEngine& set,
                     const juce::StringArray& paths, int key, ImportCallback onDone) {
    importFiles(editor, origin, set, filesAt(paths), key, std::move(onDone));
}

void importFilesSilent(EditorContext& editor, juce::Component& origin, SampleEditorEngine& set,
                       const juce::Array<juce::File>& files, int key, ImportCallback onDone) {
    // The session enters the list before it starts, because end() finds and deletes it there.
    auto& session = *sessions().emplace_back(std::make_unique<ImportSession>(
        editor, Kivo::dialogHostOf(origin), set, std::move(onDone)));
    session.start(files, key);
}

void importFilePathsSilent(EditorContext& editor, juce::Component& origin, SampleEditorEngine& set,
                           const juce::StringArray& paths, int key, ImportCallback onDone) {
    importFilesSilent(editor, origin, set, filesAt(paths), key, std::move(onDone));
}

void playImportedSet(EditorContext& editor, int slot, const juce::String& sampleName) {
    auto& engine = editor.getOS();
    if (slot < 0 || slot >= Kivo::numOscillators)
        return;
    // The order matters: the load ends the notes that sound, so the held ones are sent again after
    // it, and the name is refreshed once the image holds the new one.
    engine.loadOscillatorSample(slot, sampleName);
    engine.resendHeldNotes();
    editor.showStartupNotices();
    editor.getDirectMemory().refresh(
        engine.image().oscillatorNames[size_t(slot)].path.chars.data());
    editor.refreshAll();
}

} // namespace OSHelpers::Samples
