#include "samples/loading/SampleLoader.h"

#include "base/Logging.h"
#include "base/files/Files.h"
#include "base/files/Paths.h"
#include "framework/caches/ProductCache.h"
#include "samples/ContentPacks.h"
#include "samples/bank/BankReader.h"
#include "samples/sets/SetDecoding.h"
#include "samples/sources/SourceDecoding.h"

#include <latch>

namespace Kivo {
namespace {

constexpr size_t maxBankSize = 2048 * mebibyte;

/// Finds and decodes the sample of one request.
class SampleLoader {
public:
    /// Without a pack the name is that of a user's set.
    SampleLoader(const SampleRequest& request, std::optional<ContentPack> pack,
                 const LoadContext& context, ProductCache& products)
        : request(request), job{request.name, context}, pack(std::move(pack)), products(products),
          rest(decodeText(request.name).fromFirstOccurrenceOf("/", false, false)) {}

    const SampleRequest& getRequest() const { return request; }

    bool isPresent() const {
        if (!pack)
            return userSetFile().existsAsFile();
        if (rest.isEmpty() || rest.startsWithChar('/') ||
            !childInside(pack->folder, rest, ParentSteps::resolve))
            return false;
        const bool wavetable = request.use == SampleUse::wavetable;
        if (rest.startsWithChar(wavetableMarker) &&
            find(pack->folder, rest + ".wav").existsAsFile())
            return wavetable;
        if (find(pack->folder, rest).isDirectory())
            return !wavetable;
        const auto bank = find(pack->folder, rest + bankExtension);
        return bank.existsAsFile() && bank.getSize() >= int64_t(minBankSize);
    }

    LoadedSample runJob() const {
        auto result = job.guarded([&] { return pack ? loadFromPack() : loadFromUserSet(); });
        advanceProgress();
        return result;
    }

private:
    void advanceProgress() const {
        if (job.context.progress != nullptr)
            ++*job.context.progress;
    }

    /// The empty file for a name that leaves the folder.
    static juce::File find(const juce::File& folder, const juce::String& name) {
        const auto file = childInside(folder, name, ParentSteps::resolve);
        return file ? withCaseOnDisk(*file) : juce::File();
    }

    juce::File userSetFile() const {
        return find(Paths::folder(Paths::InUserFolder::samples),
                    rest + "/" + rest + sampleSetExtension);
    }

    LoadedSample loadFromUserSet() const {
        const auto file = userSetFile();
        if (!file.existsAsFile())
            return {.status = LoadStatus::missing, .missingFolder = userSamplesName};
        advanceProgress();
        return request.use == SampleUse::wavetable ? decodeUserWavetable(file, job)
                                                   : decodeUserSample(file, job);
    }

    LoadedSample loadFromPack() const {
        const auto source = juce::String(sourceFolderName) + "/" + rest;
        if (rest.startsWithChar('/') || !childInside(pack->folder, rest, ParentSteps::resolve))
            return job.missing();

        if (rest.startsWithChar(wavetableMarker))
            if (const auto file = find(pack->folder, source + ".wav"); file.existsAsFile()) {
                advanceProgress();
                return request.use == SampleUse::wavetable ? decodeAudioFileWavetable(file, job)
                                                           : job.missing();
            }

        if (const auto folder = find(pack->folder, source); folder.isDirectory()) {
            advanceProgress();
            return request.use == SampleUse::wavetable ? job.missing()
                                                       : decodeWavFolder(folder, job);
        }
        return loadFromBank();
    }

    LoadedSample loadFromBank() const {
        const auto name = rest + bankExtension;
        const auto file = find(pack->folder, name);
        if (!file.existsAsFile() || file.getSize() < int64_t(minBankSize))
            return job.missing();
        if (file != childInside(pack->folder, name, ParentSteps::resolve))
            Logging::log("Sample name is stored with wrong case: " + job.context.presetName + " " +
                             decodeText(job.name),
                         LogLevel::warning);
        if (file.getSize() > int64_t(maxBankSize))
            return job.outOfMemory();

        const auto bytes = readFile(file, maxBankSize);
        if (!bytes)
            return job.missing();
        const auto listedName = "$lumar$/Samples/" + pack->folder.getFileName() + "/" + name;
        if (!products.findCloudProductFile(pack->productId, utf8View(listedName), *bytes))
            return {LoadStatus::corrupt};

        advanceProgress();
        return request.use == SampleUse::wavetable
                   ? decodeWavetableSample(*bytes, job)
                   : decodeRomSample(*bytes, pack->requiredVersion, job);
    }

    const SampleRequest& request;
    LoadJob job;
    std::optional<ContentPack> pack;
    ProductCache& products;
    juce::String rest; ///< of the name, after its top folder
};

/// A job that has not begun when the load is stopped never does.
std::vector<LoadedSample> runAll(std::span<const SampleLoader> loaders,
                                 const LoadContext& context) {
    std::vector<LoadedSample> results(loaders.size());
    const auto run = [&](size_t index) {
        if (!context.shouldStop || !context.shouldStop())
            results[index] = loaders[index].runJob();
    };

    if (loaders.size() == 1) {
        run(0);
    } else if (loaders.size() > 1) {
        std::latch unfinished(std::ssize(loaders));
        juce::ThreadPool pool(
            juce::ThreadPoolOptions()
                .withThreadName("LoadNewSamples")
                .withNumberOfThreads(std::min(juce::SystemStats::getNumCpus(), int(loaders.size())))
                .withDesiredThreadPriority(juce::Thread::Priority::low));
        for (size_t index = 0; index < loaders.size(); ++index)
            pool.addJob([&, index] {
                run(index);
                unfinished.count_down();
            });
        unfinished.wait();
    }
    return results;
}

LoadedSample unknownExpansion(const SampleRequest& request, const juce::String& folder) {
    Logging::log("Osc" + juce::String(request.oscillator + 1) +
                     " = Unknown expansion:" + decodeText(request.name),
                 LogLevel::error);
    return {.status = LoadStatus::unknownExpansion, .missingFolder = folder};
}

} // namespace

std::vector<LoadedSample> loadSamples(std::span<const SampleRequest> requests,
                                      const LoadContext& context) {
    ProductCache products;
    if (context.expected != nullptr)
        *context.expected = uint32_t(requests.size());
    std::vector<SampleLoader> loaders;
    std::vector<LoadedSample> results(requests.size());
    std::vector<std::optional<size_t>> loaderOfRequest(requests.size());

    for (size_t i = 0; i < requests.size(); ++i) {
        const auto& request = requests[i];
        const auto folder = decodeText(request.name).upToFirstOccurrenceOf("/", false, false);
        const bool isUserSet = folder == userSamplesName;
        const auto pack = isUserSet ? std::nullopt : findContentPack(folder);
        if (!isUserSet && !pack) {
            results[i] = unknownExpansion(request, folder);
            continue;
        }

        const auto earlier = std::ranges::find_if(loaders, [&](const auto& loader) {
            return loader.getRequest().asksForTheSameAs(request);
        });
        loaderOfRequest[i] = size_t(earlier - loaders.begin());
        if (earlier == loaders.end())
            loaders.emplace_back(request, pack, context, products);
        else if (context.progress != nullptr)
            *context.progress += 2;
    }

    const auto loaded = runAll(loaders, context);
    for (size_t i = 0; i < requests.size(); ++i)
        if (loaderOfRequest[i])
            results[i] = loaded[*loaderOfRequest[i]];
    return results;
}

LoadedSample loadSample(const SampleRequest& request, const LoadContext& context) {
    return loadSamples({&request, 1}, context).front();
}

bool isSamplePresent(const SampleRequest& request) {
    const auto folder = decodeText(request.name).upToFirstOccurrenceOf("/", false, false);
    const bool isUserSet = folder == userSamplesName;
    const auto pack = isUserSet ? std::nullopt : findContentPack(folder);
    if (!isUserSet && !pack)
        return false;
    ProductCache products;
    return SampleLoader(request, pack, {}, products).isPresent();
}

} // namespace Kivo
