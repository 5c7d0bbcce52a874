/*
 * Claims a data folder for one process through flock on a file inside it. Take tries once and
 * returns either an object owning the locked descriptor or one with a reason and no descriptor.
 * The lock lasts only while that descriptor is open, so the caller must keep the object alive.
 */
#include "platform/folder_lock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

Folder_lock Folder_lock::Take(const std::string& folder) {
    Folder_lock out;
    std::error_code ec;
    // The error code is not read: if the folder is missing after this, open fails and reports why.
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / file_name).string();
    // Close-on-exec: a link or a file handed to the desktop starts programs
    // that may outlive the game, and they must not keep its folder.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        out.why_ = "Cannot make the lock file " + path + ": " + std::strerror(errno);
        return out;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        close(fd);
        if (err == EWOULDBLOCK) {
            out.state_ = State::taken;
            out.why_ = In_use_message(folder);
        } else {
            out.why_ = "Cannot lock " + path + ": " + std::strerror(err);
        }
        return out;
    }
    out.fd_ = fd;
    out.state_ = State::held;
    return out;
}

std::string Folder_lock::In_use_message(const std::string& folder) {
    return "Chainhold is already running with the data folder " + folder +
           ". Close that game first, or start this one with another --data-dir.";
}

Folder_lock::~Folder_lock() {
    if (fd_ >= 0) close(fd_);
}

// Leaves -1 in the source, so its destructor does not close the descriptor that moved here.
Folder_lock::Folder_lock(Folder_lock&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)), state_(o.state_), why_(std::move(o.why_)) {}

Folder_lock& Folder_lock::operator=(Folder_lock&& o) noexcept {
    // Without this test, a self-move would close its own descriptor and lose the lock.
    if (this != &o) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(o.fd_, -1);
        state_ = o.state_;
        why_ = std::move(o.why_);
    }
    return *this;
}

}  // namespace platform
