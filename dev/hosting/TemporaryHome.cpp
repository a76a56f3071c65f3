/*
 * Points the home variables at a fresh temporary folder and puts them back at the end. Each
 * variable gets a subfolder of its own name, on which the library's path relies. The constructor
 * saves the old values in the order of `variables`, and leave() pairs them up again by index.
 */
#include "hosting/TemporaryHome.h"

#include <cstdlib>
#include <stdexcept>

namespace Kivo::hosting {

namespace {
constexpr char recordsName[] = "content_properties.json";
constexpr const char* variables[] = {"HOME",           "XDG_DATA_HOME",  "XDG_CONFIG_HOME",
                                     "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};
} // namespace

TemporaryHome::TemporaryHome(const juce::String& purpose, const juce::File& library) {
    auto pattern = juce::File::getSpecialLocation(juce::File::tempDirectory)
                       .getChildFile(purpose + "-XXXXXX")
                       .getFullPathName()
                       .toStdString();
    // mkdtemp() writes the unique name over the X's in place, hence the string of its own.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("can't make a home folder of its own");
    folder = juce::File(pattern);
    for (const auto* variable : variables) {
        const char* value = std::getenv(variable);
        // Copied before setenv() can invalidate the pointer; an unset variable is kept apart from
        // an empty one, so that it is unset again later.
        previous.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        const auto path = folder.getChildFile(variable);
        path.createDirectory();
        setenv(variable, path.getFullPathName().toRawUTF8(), 1);
    }
    if (library == juce::File())
        return;
    // The library's records lie beside it and go into the product's data folder, as an install
    // puts them.
    const auto records = library.getSiblingFile(recordsName);
    const auto installedRecords =
        folder.getChildFile("XDG_DATA_HOME/Kivo/lumar").getChildFile(recordsName);
    if (!library.copyDirectoryTo(getLibrary()) ||
        (records.existsAsFile() && !(installedRecords.getParentDirectory().createDirectory() &&
                                     records.copyFileTo(installedRecords)))) {
        // The destructor does not run when a constructor throws, so the folder and variables are
        // put right here.
        leave();
        throw std::runtime_error("can't copy the example library into the home of its own");
    }
}

TemporaryHome::~TemporaryHome() {
    leave();
}

void TemporaryHome::leave() {
    folder.deleteRecursively();
    for (size_t i = 0; i < previous.size(); ++i) {
        if (previous[i])
            setenv(variables[i], previous[i]->c_str(), 1);
        else
            unsetenv(variables[i]);
    }
}

juce::File TemporaryHome::getLibrary() const {
    return folder.getChildFile("XDG_DATA_HOME/Kivo/lumar-library");
}

} // namespace Kivo::hosting
