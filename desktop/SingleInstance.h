// One game in a window per user: the first start holds a lock file in the
// user's runtime folder ($XDG_RUNTIME_DIR) and listens on a socket beside it;
// a second start finds the lock taken, asks the first over the socket to come
// to the front and ends, so that a child who starts the game again gets the
// one already running instead of a second copy.
//
//     SingleInstance::Claim c = SingleInstance::claim(runtimeDir);
//     if (c.outcome != SingleInstance::Outcome::First) return 0;
//     if (c.instance && c.instance->frontRequested()) SDL_RaiseWindow(window);
#pragma once

#include <memory>
#include <string>

namespace desktop {

class SingleInstance {
public:
    enum class Outcome {
        First,           // this start runs the game (instance set)
        Raised,          // another start runs it and was asked to come to the front
        AlreadyRunning,  // another start runs it and could not be reached
        Unchecked        // no runtime folder: nothing to check with
    };
    struct Claim {
        Outcome outcome = Outcome::Unchecked;
        std::unique_ptr<SingleInstance> instance;
    };

    static Claim claim(const std::string& runtimeDir);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when a second start asked since the last call (never blocks).
    bool frontRequested();

private:
    SingleInstance(int lock, int listener, std::string socketPath)
        : lock_(lock), listener_(listener), socketPath_(std::move(socketPath)) {}

    int lock_;
    int listener_;
    std::string socketPath_;
};

}  // namespace desktop
