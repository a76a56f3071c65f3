/*
 * Reads the document and the pictures of a user skin. SkinSource settles at construction whether
 * the skin is a folder, a lone JSON file or a zip, and its reads then go through one private
 * method, which passes on a size limit. A file that is absent gives an empty result quietly; one
 * that is there but can't be read is logged and gives an empty result too.
 */
#include "ui/skin/SkinFiles.h"

#include "base/files/Files.h"
#include "services/Pictures.h"
#include "ui/skin/SkinText.h"

namespace Kivo {
namespace {

constexpr char documentName[] = "skin.json";
constexpr size_t maxDocumentSize = 4 * mebibyte;
constexpr size_t maxPictureSize = 64 * mebibyte;

/// Hides which of the three forms a skin has.
class SkinSource {
public:
    // The folder wins over the JSON file, and that over the zip.
    explicit SkinSource(const juce::File& skinFolder)
        : folder(skinFolder), documentFile(folder.getChildFile(documentName)) {
        if (folder.isDirectory())
            return;

        documentFile = folder.withFileExtension("json");
        const auto zipFile = folder.withFileExtension("zip");
        if (documentFile.existsAsFile() || !zipFile.existsAsFile())
            return;

        archive.emplace(zipFile);
        // Later reads find no entry in such an archive and stay quiet, so this is the only message
        // about it.
        if (archive->getNumEntries() == 0)
            reportUnreadable(zipFile.getFileName(), "the archive is empty or damaged");
    }

    std::optional<juce::String> readDocument() {
        const auto content = read(documentName, maxDocumentSize);
        if (!content)
            return std::nullopt;
        return juce::String::createStringFromData(content->data(),
                                                  static_cast<int>(content->size()));
    }

    juce::Image readPicture(const juce::String& name) {
        const auto content = read(name, maxPictureSize);
        if (!content)
            return {};
        const auto picture = decodePicture(*content);
        if (!picture)
            reportUnreadable(name, picture.error());
        return picture.valueOr({});
    }

private:
    std::optional<Bytes> read(const juce::String& name, size_t maxSize) {
        // A lone JSON file has no pictures: there is no folder to hold them, so they count as
        // absent.
        const auto file = name == documentName ? documentFile : folder.getChildFile(name);
        if (archive ? archive->getIndexOfFileName(name, true) < 0 : !file.existsAsFile())
            return std::nullopt;

        auto content = archive ? readZipEntry(*archive, name, maxSize) : readFile(file, maxSize);
        if (content)
            return *std::move(content);
        reportUnreadable(name, content.error());
        return std::nullopt;
    }

    void reportUnreadable(const juce::String& name, const juce::String& reason) const {
        SkinText::report("can't read " + name + " of the skin " + folder.getFileName() + ": " +
                         reason);
    }

    juce::File folder, documentFile;
    std::optional<juce::ZipFile> archive;
};

} // namespace

// The name becomes a child path of the family's folder, where ".." would climb out and, outside
// Windows, JUCE takes a leading "~" for an absolute path. Hidden names such as ".git" are refused
// along with them.
bool isUserSkinName(const juce::String& name) {
    return name.isNotEmpty() && !name.startsWithChar('.') && !name.startsWithChar('~') &&
           !name.containsAnyOf("/\\");
}

SkinFiles readSkinFiles(const juce::File& familyFolder, const juce::String& name) {
    if (!familyFolder.isDirectory() || !isUserSkinName(name))
        return {};

    SkinSource source(familyFolder.getChildFile(name));
    SkinFiles files{.document = source.readDocument(),
                    .background = source.readPicture("background.png"),
                    .overlay = source.readPicture("overlay.png")};
    // Tried when the PNG is missing, and also when it was unreadable and has been logged. The
    // overlay has no such second name.
    if (!files.background.isValid())
        files.background = source.readPicture("background.jpg");
    return files;
}

} // namespace Kivo
