// lumar-retro-art: draws the retro panel's pictures.
//
//     lumar-retro-art FOLDER   writes them below FOLDER/retro; the committed ones are made by
//                              `lumar-retro-art resources/assets`

#include "content/retro/Art.h"
#include "hosting/ProgramMain.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace {

constexpr auto usage = R"(Usage: lumar-retro-art FOLDER

Draws the retro panel's faceplate, knob and screw frames, LED layers, reverb name plates, disk
lamps and word mark at twice their size on the panel, and writes them below FOLDER/retro.
)";

constexpr float jpegQuality = 0.92f;

} // namespace

int main(int argc, char* argv[]) {
    // Starting at argv + 1 leaves out the program's own name, so words holds only the arguments.
    return Kivo::hosting::runProgram(
        "lumar-retro-art", usage, {argv + 1, size_t(argc - 1)}, [](std::span<char*> words) {
            Kivo::hosting::refuseOptions(words);
            if (words.size() != 1)
                throw Kivo::hosting::UsageError("give one folder");
            // Has to exist before the first font or image is used, and lasts until this lambda
            // returns, so it covers all the drawing below.
            const juce::ScopedJuceInitialiser_GUI gui;
            // getChildFile takes an absolute path as it is, so FOLDER may be absolute or relative
            // to the working directory.
            const auto folder =
                juce::File::getCurrentWorkingDirectory().getChildFile(words[0]).getChildFile(
                    "retro");
            int written = 0;
            // The drawing functions know only paths relative to the folder. The ending of such a
            // path picks the format: JPEG for ".jpg", PNG for the rest.
            const retroart::Writer write = [&](const juce::String& path, const juce::Image& image) {
                const auto file = folder.getChildFile(path);
                // A path such as "dial/white_00.png" needs its subfolder first. If that can't be
                // made, replaceWithData fails below and the run ends with an error.
                file.getParentDirectory().createDirectory();
                juce::MemoryOutputStream bytes;
                if (path.endsWith(".jpg")) {
                    juce::JPEGImageFormat format;
                    format.setQuality(jpegQuality);
                    format.writeImageToStream(image, bytes);
                } else {
                    juce::PNGImageFormat().writeImageToStream(image, bytes);
                }
                if (!file.replaceWithData(bytes.getData(), bytes.getDataSize()))
                    throw std::runtime_error("can't write " + file.getFullPathName().toStdString());
                ++written;
            };
            // One layout serves both the faceplate and the reverb plates, so the two work from the
            // same positions.
            const auto places = retroart::layOutPanel();
            retroart::drawFaceplate(places, write);
            retroart::drawKnobs(write);
            retroart::drawScrews(write);
            retroart::drawLedLayers(write);
            retroart::drawReverbPlates(places, write);
            retroart::drawDiskLamps(write);
            retroart::drawWordMark(write);
            std::printf("%d pictures in %s\n", written, folder.getFullPathName().toRawUTF8());
            return 0;
        });
}
