#pragma once
// One game per data folder. Every program that plays from a data folder
// holds an exclusive lock on "chainhold.lock" in it from before the store
// opens until it ends; a second program on the same folder is turned away
// before it reads or writes anything there. The kernel drops the lock with
// the process, so a game that crashed never blocks the next start.

#include <string>

namespace platform {

class Folder_lock {
public:
    enum class State {
        held,       // this program holds the folder
        taken,      // another program holds it
        unusable,   // the lock file cannot be made or locked; `why` says so
    };

    static constexpr const char* file_name = "chainhold.lock";
    // The exit status of a program turned away from a folder in use.
    static constexpr int exit_in_use = 3;

    // Makes the folder when it is missing. Never waits for the other program.
    static Folder_lock Take(const std::string& folder);
    // The message for a program turned away from `folder`.
    static std::string In_use_message(const std::string& folder);

    Folder_lock() = default;
    ~Folder_lock();
    Folder_lock(Folder_lock&& o) noexcept;
    Folder_lock& operator=(Folder_lock&& o) noexcept;
    Folder_lock(const Folder_lock&) = delete;
    Folder_lock& operator=(const Folder_lock&) = delete;

    State state() const { return state_; }
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    State state_ = State::unusable;
    std::string why_;
};

}  // namespace platform
