/// Owns a POSIX file descriptor. For any thread but the audio thread.
#pragma once

#include <unistd.h>

namespace Kivo {

class FileDescriptor {
public:
    /// Takes the result of a call such as open(), which is negative when that failed.
    explicit FileDescriptor(int owned) : descriptor(owned) {}

    ~FileDescriptor() {
        if (isOpen())
            ::close(descriptor);
    }

    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool isOpen() const { return descriptor >= 0; }
    int get() const { return descriptor; }

private:
    const int descriptor;
};

} // namespace Kivo
