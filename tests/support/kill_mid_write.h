#pragma once
// A child process killed with SIGKILL partway through its writing, for the
// tests that a cut-off save, backup or import leaves the files whole.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// The random delays of a run of kills, drawn from a fresh seed that every
// failure inside the run names.
struct Kill_delays {
    explicit Kill_delays(int max_us)
        : seed(std::random_device{}()), trace(__FILE__, __LINE__, "seed " + std::to_string(seed)), rng(seed),
          us(0, max_us) {}
    std::chrono::microseconds Next() { return std::chrono::microseconds(us(rng)); }

    unsigned seed;
    testing::ScopedTrace trace;
    std::mt19937 rng;   // also for the run's other draws
    std::uniform_int_distribution<int> us;
};

// Handed to the child: called once what it writes to is open, so the parent's
// delay starts there however loaded the machine is.
class Child_ready {
public:
    explicit Child_ready(int fd) : fd_(fd) {}
    void operator()() const {
        const char byte = 1;
        if (write(fd_, &byte, 1) != 1) _exit(5);
    }

private:
    int fd_;
};

// Forks a child that runs `work` (which writes until it is killed, or _exits
// with a code of its own when it cannot go on), waits for its ready call unless
// `wait_for_ready` is false, lets `delay` pass, kills it and reaps it. Fails
// unless the child was reaped, said it was ready when that was waited for, and
// died of the kill rather than on its own.
inline testing::AssertionResult Kill_mid_write(const std::function<void(const Child_ready&)>& work,
                                               bool wait_for_ready, std::chrono::microseconds delay) {
    int ready[2];
    if (pipe(ready) != 0) return testing::AssertionFailure() << "no pipe";
    const pid_t child = fork();
    if (child < 0) return testing::AssertionFailure() << "no fork";
    if (child == 0) {
        close(ready[0]);
        work(Child_ready(ready[1]));
        _exit(7);   // the work is meant to be killed, never to end
    }
    close(ready[1]);
    char byte = 0;
    const bool opened = !wait_for_ready || read(ready[0], &byte, 1) == 1;
    if (delay.count() > 0) std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    const bool reaped = waitpid(child, &status, 0) == child;
    close(ready[0]);   // only now: a child still writing its ready byte must not die of a closed pipe
    if (!reaped) return testing::AssertionFailure() << "the child was not reaped";
    if (opened && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return testing::AssertionSuccess();
    if (WIFSIGNALED(status)) return testing::AssertionFailure() << "the child died of signal " << WTERMSIG(status);
    return testing::AssertionFailure() << "the child stopped on its own, exit code " << WEXITSTATUS(status);
}
