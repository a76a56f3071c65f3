/*
 * Encodes a preview in the format that the target's extension names, by way of a temporary file
 * that takes the target's place. Buffered data may fail to reach the disk only when the file is
 * flushed or closed, after the writer has reported success. The stream therefore records each
 * failure in a flag shared with the encoding step, which reads it once the writer and stream are
 * gone.
 */
#include "library/previews/PreviewEncoder.h"

#include "base/Logging.h"
#include "base/files/Files.h"
#include "dsp/core/AudioFormats.h"
#include "library/previews/PreviewClips.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace Kivo {
namespace {

constexpr int streamBufferBytes = 32768;
constexpr int bitsPerSample = 16;
// Has to equal one of the format's quality names exactly; otherwise qualityIndex falls back to the
// first.
constexpr char oggQuality[] = "160 kbps";
constexpr char commentKey[] = "CMNT";

/// A file stream that remembers whether any write failed, also after the writer that owns it has
/// closed it.
class CheckedFileStream final : public juce::OutputStream {
public:
    CheckedFileStream(const juce::File& file, std::shared_ptr<bool> failed)
        : file(file, streamBufferBytes), failed(std::move(failed)) {
        // The parameter hides the member of the same name, hence `this->file`.
        note(this->file.openedOk());
    }
    ~CheckedFileStream() override {
        // Flushing here, while the file can still be asked for its status, catches a failure that
        // the member's own destructor could not report.
        file.flush();
        note(file.getStatus().wasOk());
    }

    bool openedOk() const { return file.openedOk(); }

    void flush() override {
        file.flush();
        note(file.getStatus().wasOk());
    }
    bool setPosition(juce::int64 position) override { return note(file.setPosition(position)); }
    juce::int64 getPosition() override { return file.getPosition(); }
    bool write(const void* data, size_t numBytes) override {
        return note(file.write(data, numBytes));
    }

private:
    // The flag is only ever raised, so a later success does not hide an earlier failure.
    bool note(bool ok) {
        if (!ok)
            *failed = true;
        return ok;
    }

    juce::FileOutputStream file;
    std::shared_ptr<bool> failed;
};

int qualityIndex(juce::AudioFormat& format) {
    const auto options = format.getQualityOptions();
    if (dynamic_cast<juce::OggVorbisAudioFormat*>(&format) != nullptr)
        return std::max(0, options.indexOf(oggQuality));
    return options.size() < 2 ? 0 : options.size() / 2;
}

} // namespace

bool encodePreviewFile(const juce::AudioBuffer<float>& audio, const juce::File& target,
                       const juce::String& comment) {
    juce::AudioFormatManager formats;
    registerAudioFormats(formats);
    // The manager owns the format, so it must outlive the writer. An unknown extension ends here,
    // before any folder is created.
    auto* format = formats.findFormatForFileExtension(target.getFileExtension());
    if (format == nullptr)
        return false;

    const auto cannotCreate = [&] {
        Logging::log("Could not create: " + target.getFullPathName(), LogLevel::error);
        return false;
    };
    if (!createFolders(target.getParentDirectory().getFullPathName()))
        return cannotCreate();

    juce::StringPairArray metadata;
    if (comment.isNotEmpty())
        metadata.set(commentKey, comment);

    const auto written = replaceFileSafely(target, [&](const juce::File& temporary) {
        // Shared ownership lets the flag outlive the stream, which the writer destroys.
        auto failed = std::make_shared<bool>(false);
        auto stream = std::make_unique<CheckedFileStream>(temporary, failed);
        if (!stream->openedOk())
            return cannotCreate();
        // The writer takes over the stream only when it is created. On null the unique_ptr still
        // holds the stream and closes it.
        std::unique_ptr<juce::AudioFormatWriter> writer(format->createWriterFor(
            stream.get(), PreviewFormat::sampleRate, PreviewFormat::numChannels, bitsPerSample,
            metadata, qualityIndex(*format)));
        if (writer == nullptr)
            return cannotCreate();
        stream.release(); // the writer owns it now
        const bool ok = writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
        writer.reset(); // closes the file
        // Read only after the reset above, since destroying the writer can still write and flush.
        return ok && !*failed;
    });
    return written.ok();
}

} // namespace Kivo
