/*
 * Runs jackd as a child process and points this process's environment at it, so that programs
 * started later join it. The constructor holds the child in a local until the server's socket
 * appears, and only then keeps it and changes the variables. A server pointer that is set
 * therefore means both that the server came up and that the environment names it, which the other
 * methods and the destructor rely on.
 */
#include "SoundServer.h"

#include "Measure.h"

#include <fmt/format.h>
#include <jack/jack.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <unistd.h>

namespace Kivo::bench {
namespace {

/// The variable that names the server a client of JACK's joins, and the one that keeps a client
/// from starting a server of its own when it finds none.
constexpr char serverVariable[] = "JACK_DEFAULT_SERVER", noStartVariable[] = "JACK_NO_START_SERVER";
/// How long the server may take to open its door.
constexpr double longestStartSeconds = 5.0;
constexpr auto startPoll = std::chrono::milliseconds(20);

// The first match in the order of PATH wins. An unset PATH counts as empty, and an empty File
// means that nothing was found.
juce::File programOnPath(const juce::String& name) {
    const auto* path = std::getenv("PATH");
    for (const auto& folder : juce::StringArray::fromTokens(path != nullptr ? path : "", ":", ""))
        if (const auto file = juce::File(folder).getChildFile(name); file.existsAsFile())
            return file;
    return {};
}

/// The socket by which the server of that name takes its clients, once it is up.
juce::File doorOf(const std::string& name) {
    return juce::File(fmt::format("/dev/shm/jack_{}_{}_0", name, getuid()));
}

// Copies the value, because a later setenv can invalidate the pointer from getenv. Unset and empty
// stay apart.
std::optional<std::string> variable(const char* name) {
    const auto* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

} // namespace

SoundServer::SoundServer(int sampleRate, int frames)
    : rate(sampleRate), blockSize(frames), name(fmt::format("lumar-bench-{}", getpid())) {
    const auto jackd = programOnPath("jackd");
    // Kept so that describe can tell a missing jackd from one that did not start.
    installed = jackd != juce::File();
    if (!installed)
        return;
    auto started = std::make_unique<ChildProgram>(
        jackd,
        std::vector<std::string>{"--name", name, "--no-realtime", "-d", "dummy", "--rate",
                                 std::to_string(rate), "--period", std::to_string(blockSize)},
        ChildProgram::Output::dropped);
    if (!started->started())
        return;
    // The deadline is on the wall clock, since a sleeping thread uses next to no processor time.
    for (const double end = wallSeconds() + longestStartSeconds;
         !doorOf(name).exists() && wallSeconds() < end;)
        std::this_thread::sleep_for(startPoll);
    if (!doorOf(name).exists())
        return;
    server = std::move(started);
    // Both must be read before setenv overwrites them.
    previousServer = variable(serverVariable);
    previousNoStart = variable(noStartVariable);
    setenv(serverVariable, name.c_str(), 1);
    setenv(noStartVariable, "1", 1);
}

SoundServer::~SoundServer() {
    // Nothing was changed in this case, and restoring the empty copies would unset variables that
    // the user had set.
    if (server == nullptr)
        return;
    restore(serverVariable, previousServer);
    restore(noStartVariable, previousNoStart);
}

bool SoundServer::plays(const std::string& clientName) const {
    if (!running())
        return false;
    jack_status_t status{};
    // JackServerName makes JACK read the server's name from the last argument, so the watcher
    // looks at this server and no other.
    auto* watcher =
        jack_client_open("lumar-bench-watch", jack_options_t(JackNoStartServer | JackServerName),
                         &status, name.c_str());
    if (watcher == nullptr)
        return false;
    // The pattern is a regular expression over names of the form client:port. The anchor and the
    // colon keep "Lumar" from matching a client called "Lumar-2".
    const auto pattern = fmt::format("^{}:", clientName);
    const char** ports = jack_get_ports(watcher, pattern.c_str(), nullptr, 0);
    const bool found = ports != nullptr && ports[0] != nullptr;
    jack_free(static_cast<void*>(ports));
    jack_client_close(watcher);
    return found;
}

std::string SoundServer::describe() const {
    if (!running())
        return installed ? "the device that it opens itself (jackd did not start)"
                         : "the device that it opens itself (jackd is not installed)";
    return fmt::format("JACK's dummy driver at {:.1f} kHz in blocks of {}", rate / 1000.0,
                       blockSize);
}

} // namespace Kivo::bench
