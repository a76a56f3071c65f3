/// Audio files made by hand, and a content library and user folder to put them in.
#pragma once

#include "base/codec/ByteWriter.h"
#include "base/files/Paths.h"
#include "support/Audio.h"
#include "support/Folders.h"
#include "support/TempFolder.h"

#include <cmath>
#include <optional>

namespace Kivo::test {

using Frames = std::vector<int16_t>;

inline Frames toFrames(Samples signal) {
    Frames frames;
    for (const float sample : signal)
        frames.push_back(int16_t(std::lround(sample * 32767.0f)));
    return frames;
}

/// Frame i holds `first` + i, so a value tells where it came from.
inline Frames countingFrames(int length, int first = 0) {
    Frames frames;
    for (int i = 0; i < length; ++i)
        frames.push_back(int16_t(first + i));
    return frames;
}

struct AudioFile {
    struct Loop {
        uint32_t start, end; ///< the end lies after the last frame
    };

    Bytes toWav() const {
        ByteWriter body;
        const auto chunk = [&](const char* id, ByteSpan data) {
            body.writeText(id, 4);
            body.write(uint32_t(data.size()));
            body.writeBytes(data);
            body.padTo(2);
        };
        const auto count = uint32_t(channels.size());

        body.writeText("WAVE", 4);
        chunk("fmt ", bytesOf(std::array<uint32_t, 4>{1 | count << 16, rate, rate * count * 2,
                                                      count * 2 | 16 << 16}));
        chunk("junk", asBytes("odd"));
        if (frameSize != 0)
            chunk("clm ", asBytes("<!>" + std::to_string(frameSize) + " 10000000 wavetable"));
        if (unityNote)
            chunk("smpl", bytesOf(std::array<uint32_t, 15>{
                              0, 0, 0, *unityNote, 0, 0, 0, loop ? 1u : 0u, 0, 0, 0,
                              loop ? loop->start : 0, loop ? loop->end - 1 : 0}));
        ByteWriter data;
        forEachSample([&](int16_t sample) { data.write(sample); });
        chunk("data", data.bytes());

        ByteWriter file;
        file.writeText("RIFF", 4);
        file.write(uint32_t(body.size()));
        file.writeBytes(body.bytes());
        return file.take();
    }

    /// Always at 44.1 kHz.
    Bytes toAiff() const {
        ByteWriter body, part;
        const auto endChunk = [&](const char* id) {
            body.writeText(id, 4);
            body.writeBigEndian(uint32_t(part.size()));
            body.writeBytes(part.take());
        };

        body.writeText("AIFF", 4);
        part.writeBigEndian(uint16_t(channels.size()));
        part.writeBigEndian(uint32_t(channels.front().size()));
        part.writeBytes(Bytes{0, 16, 0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0});
        endChunk("COMM");
        if (loop) {
            part.writeBigEndian(uint16_t(2));
            for (uint16_t id = 1; const uint32_t position : {loop->start, loop->end}) {
                part.writeBigEndian(id++);
                part.writeBigEndian(position);
                part.writeZeros(2);
            }
            endChunk("MARK");
        }
        part.writeZeros(8);
        forEachSample([&](int16_t sample) { part.writeBigEndian(sample); });
        endChunk("SSND");

        part.writeText("FORM", 4);
        part.writeBigEndian(uint32_t(body.size()));
        part.writeBytes(body.bytes());
        return part.take();
    }

    void forEachSample(auto visit) const {
        for (size_t i = 0; i < channels.front().size(); ++i)
            for (const auto& channel : channels)
                visit(channel[i]);
    }

    std::vector<Frames> channels;
    std::optional<uint32_t> unityNote; ///< a WAV file has its loop only together with this
    std::optional<Loop> loop;
    int frameSize = 0; ///< of a wavetable
    uint32_t rate = 44100;
};

/// Creates the folders that lead to the file.
inline void writeBytes(const juce::File& file, ByteSpan bytes) {
    file.deleteFile();
    if (!file.create() || !file.appendData(bytes.data(), bytes.size()))
        throw std::runtime_error("Cannot write " + file.getFullPathName().toStdString());
}

inline void writeAudio(const juce::File& file, const AudioFile& audio) {
    writeBytes(file, file.hasFileExtension("aif") ? audio.toAiff() : audio.toWav());
}

/// The process's library and user folder for as long as it lives. The library lies below a folder
/// named "wav", which must not confuse anyone.
class SampleLibrary {
public:
    SampleLibrary() {
        samples().createDirectory();
        userSamples().createDirectory();
        Paths::setLibraryFolder(samples().getParentDirectory());
        Paths::setUserFolder(userSamples().getParentDirectory());
    }

    ~SampleLibrary() {
        Paths::setLibraryFolder(formerLibrary);
        Paths::setUserFolder(formerUserFolder);
    }

    juce::File samples(const juce::String& child = {}) const {
        return root.file("wav/library/Samples").getChildFile(child);
    }
    juce::File userSamples(const juce::String& child = {}) const {
        return root.file("user/User Samples").getChildFile(child);
    }

    /// Copies in a room that the build writes for the library, such as the impulse unit's
    /// default "Synth Verb 1".
    bool addBuiltRoom(const juce::String& name) const {
        const auto room = Paths::folder(Paths::InLibrary::impulses).getChildFile(name + ".imp");
        return room.getParentDirectory().createDirectory() &&
               product("library/Impulses").getChildFile(name + ".imp").copyFileTo(room);
    }

private:
    TempFolder root;
    juce::File formerLibrary = Paths::libraryFolder(), formerUserFolder = Paths::userFolder();
};

} // namespace Kivo::test
