/*
 * Settles by a non-blocking file lock which start is the first, and carries a later start's
 * request to it over a Unix socket. claim() takes the lock before it touches the socket file, so a
 * start that loses the lock only connects and never replaces it. The instance keeps both
 * descriptors open until its destructor. The lock alone decides: a first start whose socket cannot
 * be made still runs, without hearing requests.
 */
#include "desktop/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace desktop {
namespace {

constexpr char kRequest[] = "front\n";

bool socketAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The final zero needs room too: with Linux's 108-byte sun_path, 107 characters fit and 108
    // are refused, not cut short.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

SingleInstance::Claim SingleInstance::claim(const std::string& runtimeDir) {
    Claim c;
    if (runtimeDir.empty()) return c;
    const std::string lockPath = runtimeDir + "/gloomberry.lock";
    const std::string socketPath = runtimeDir + "/gloomberry.sock";
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) return c;
    sockaddr_un address{};
    const bool addressable = socketAddress(socketPath, address);
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        c.outcome = Outcome::AlreadyRunning;
        const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (s >= 0 && addressable &&
            ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::send(s, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL) ==
                static_cast<ssize_t>(sizeof kRequest - 1))
            c.outcome = Outcome::Raised;
        if (s >= 0) ::close(s);
        return c;
    }
    // The lock is ours: a socket left by a start that was killed goes.
    int listener = -1;
    if (addressable) {
        ::unlink(socketPath.c_str());
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (listener >= 0 &&
            (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
             ::listen(listener, 4) != 0)) {
            ::close(listener);
            listener = -1;
        }
    }
    c.outcome = Outcome::First;
    c.instance.reset(new SingleInstance(lock, listener, listener >= 0 ? socketPath : ""));
    return c;
}

SingleInstance::~SingleInstance() {
    // The socket file goes while the lock is still held; after it, the unlink could remove a newer
    // start's socket.
    if (listener_ >= 0) {
        ::close(listener_);
        ::unlink(socketPath_.c_str());
    }
    ::close(lock_);  // the lock goes with the last descriptor
}

bool SingleInstance::frontRequested() {
    if (listener_ < 0) return false;
    bool asked = false;
    // The listener is non-blocking, so accept4 fails once nobody waits; several requests give one
    // true.
    for (int s; (s = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        asked = true;  // what it says does not matter: a connection is the request
        ::close(s);
    }
    return asked;
}

}  // namespace desktop
