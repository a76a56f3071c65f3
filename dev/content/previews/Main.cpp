// lumar-previews: renders the previews of a built library's presets with the product's own preview
// render, as "Generate Previews" does in the librarian, so that the library ships them.

#include "base/files/Paths.h"
#include "engine/LumarAudioProcessor.h"
#include "hosting/ProgramMain.h"
#include "hosting/TemporaryHome.h"
#include "library/previews/PreviewPaths.h"
#include "tools/PresetProcessor.h"
#include "tools/PreviewBatch.h"

#include <iostream>

namespace {

constexpr auto usage = R"(Usage: lumar-previews LIBRARY

  Renders the preview of every preset in LIBRARY/Presets that has none into LIBRARY/NKS, as the
  librarian's "Generate Previews" does, over the records that lie beside LIBRARY. Fails when any
  preset is left without a preview.
)";

/// The presets of the installed library that still have no preview, as "<folder>/<name>".
juce::StringArray presetsWithoutPreview(const juce::StringArray& folders) {
    juce::StringArray missing;
    for (const auto& name : folders) {
        const auto folder = Kivo::PreviewFolder::of(name);
        if (!folder) {
            missing.add(name);
            continue;
        }
        for (const auto& preset : Preset_Processor::listPresetFiles(folder->presets))
            if (folder->previewOf(preset).getSize() == 0)
                missing.add(name + "/" + preset.getFileNameWithoutExtension());
    }
    return missing;
}

/// The renderer's error lines, which say why a preview is missing.
void printLoggedErrors(const juce::File& home) {
    for (const auto& log : home.findChildFiles(juce::File::findFiles, true, "*.txt"))
        for (const auto& line : juce::StringArray::fromLines(log.loadFileAsString()))
            if (line.contains("ERR"))
                std::cerr << line << '\n';
}

int run(const juce::File& library) {
    const juce::ScopedJuceInitialiser_GUI juce;
    // The render reads the library and its records where an installed product finds them, and
    // writes its logs and tags into a home that goes when it ends.
    const Kivo::hosting::TemporaryHome home("lumar-previews", library);
    // The first engine of the process settles where the library lies.
    auto processor = std::make_unique<LumarAudioProcessor>(true);
    juce::StringArray folders;
    for (const auto& folder : Kivo::Paths::folder(Kivo::Paths::InLibrary::presets)
                                  .findChildFiles(juce::File::findDirectories, false))
        folders.add(folder.getFileName());
    folders.sort(true);
    {
        Kivo::ToolProgress progress({}, {});
        Kivo::generatePreviews(processor->getEngine(), folders, progress, {});
    }
    if (const auto missing = presetsWithoutPreview(folders); !missing.isEmpty()) {
        std::cerr << "No preview could be rendered for: " << missing.joinIntoString(", ") << '\n';
        printLoggedErrors(home.getFolder());
        return 1;
    }
    const auto previews = Kivo::Paths::folder(Kivo::Paths::InLibrary::nks);
    processor.reset();
    if (!previews.copyDirectoryTo(library.getChildFile(previews.getFileName()))) {
        std::cerr << "Can't copy the previews into " << library.getFullPathName() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    using namespace Kivo::hosting;
    return runProgram("lumar-previews", usage, {argv + 1, argv + argc}, [](auto words) {
        refuseOptions(words);
        if (words.size() != 1)
            throw UsageError("Name the library");
        return run(juce::File::getCurrentWorkingDirectory().getChildFile(words[0]));
    });
}
