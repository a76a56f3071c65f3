/// The sample set that the user has open: its records, its file, its decoded audio and the audition
/// of a zone. For the message thread, but for `processPreview`.
#pragma once

#include "base/Result.h"
#include "samples/sets/SamplePreviewPlayer.h"
#include "samples/sets/SetAudio.h"

#include <functional>

class OS;

namespace OSHelpers::Samples {

/// Holds the settings file of the sample tools.
juce::File getSettingsFolder();

} // namespace OSHelpers::Samples

class SampleEditorEngine {
public:
    struct Listener {
        virtual ~Listener() = default;
        virtual void fileChanged(SampleEditorEngine& engine) = 0;
    };

    /// A library that a set can be exported to: a pack of the content properties.
    struct ExportLibrary {
        juce::String name, sampleFolder;
    };
    /// Asked each time, so that a list read again since is seen at once.
    using LibraryList = std::function<std::vector<ExportLibrary>()>;

    /// The oscillator that plays the set while it is edited.
    struct Selection {
        OS* engine = nullptr;
        int layer = -1, oscillator = -1;
    };

    explicit SampleEditorEngine(std::function<juce::String(int note)> getNoteName);

    /// Stays where it is for the engine's life, so controls may be bound to its fields.
    SAMPLE_SETTINGS& getSettings() { return *settings; }

    /// Tells the listeners, and neither loads nor saves.
    void setFile(const juce::File& newFile);
    const juce::File& getFile() const { return file; }
    bool hasFile() const { return file != juce::File(); }

    /// A failure is logged, says why, and leaves an empty set.
    Kivo::Result<> loadFile(bool decodeAll);

    /// Fails without a file. A failure is logged and leaves the file as it was. A file that could
    /// not be loaded is never replaced by the empty set that stands in for it.
    Kivo::Result<> saveFile();

    /// Starts an empty set without a file.
    void clear();

    /// Takes a set that was made elsewhere, with the audio already decoded for its records, and
    /// tells the listeners.
    void adopt(const juce::File& newFile, const SAMPLE_SETTINGS& records, Kivo::SetAudio& decoded);

    /// See `SetAudio`; a buffer lives until `loadFile` or `clear`.
    const juce::AudioBuffer<float>* getSampleBuffer(const juce::String& fileName) {
        return audio.getSampleBuffer(fileName);
    }
    Kivo::SampleInfo getSampleInfo(const juce::String& fileName) const {
        return audio.getSampleInfo(fileName);
    }
    Kivo::SetAudio& getAudio() { return audio; }
    /// Counts the times the decoded audio was let go of, so that a view that shows a buffer
    /// without a copy knows when it has gone.
    uint64_t getAudioGeneration() const { return audioGeneration; }
    void loadAllSampleBuffers();

    void startPreview(const SAMPLE_PRESET& zone);
    void stopPreview() { preview.stop(); }
    /// Whether the zone is being auditioned.
    bool isPreviewing(const SAMPLE_PRESET& zone);
    /// The frame of its audio file that the audition plays, or -1 while there is none.
    int getPreviewPosition() { return preview.getPosition(); }

    /// Audio thread. Fills the block and returns true while a preview is running.
    bool processPreview(Kivo::StereoBlock output) { return preview.process(output); }

    void setSelection(OS* engine, int layer, int oscillator);
    const Selection& getSelection() const { return selection; }

    /// Where the libraries come from: the engine hands in its reader of the content properties.
    /// Without one there are none.
    void setLibraryList(LibraryList list) { libraryList = std::move(list); }
    /// The libraries that a set can be exported to, sorted by name.
    std::vector<ExportLibrary> getExportLibraries() const;
    /// Their names, in that order.
    juce::StringArray getLibraryNames() const;

    void addListener(Listener* listener) { listeners.add(listener); }
    void removeListener(Listener* listener) { listeners.remove(listener); }

    const std::function<juce::String(int note)> getNoteName;

private:
    void reset();

    const std::unique_ptr<SAMPLE_SETTINGS> settings = std::make_unique<SAMPLE_SETTINGS>();
    juce::File file;
    juce::File unreadableFile; ///< the last one that held something and failed to load
    Kivo::SetAudio audio{file, *settings};
    uint64_t audioGeneration = 0;
    Kivo::SamplePreviewPlayer preview;
    Selection selection;
    LibraryList libraryList;
    juce::ListenerList<Listener> listeners;
};
