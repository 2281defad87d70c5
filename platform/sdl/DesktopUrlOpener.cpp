/*
 * Checks a link, starts the opener program with it and reports whether the start succeeded. open()
 * runs isAcceptable() first, spawns without waiting and leaves the child's exit to a detached
 * thread, so true says nothing about whether a page was shown.
 */
#include "platform/sdl/DesktopUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string_view>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// prefix must be lower case, since only text is folded.
bool startsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return p == std::tolower(static_cast<unsigned char>(t));
           });
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

bool DesktopUrlOpener::isAcceptable(const std::string& url) {
    if (url.empty() || url.front() == '-') return false;
    const bool controlFree = std::none_of(url.begin(), url.end(), [](char c) {
        // As a signed char, a UTF-8 byte such as 0xC3 would be negative and count as below 0x20.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
    if (!controlFree) return false;
    // Schemes are case-insensitive; something must follow the "//".
    for (std::string_view scheme : {"http://", "https://"}) {
        if (startsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

bool DesktopUrlOpener::open(const std::string& url) {
    if (!isAcceptable(url)) return false;

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    // The opener has no business reading the game's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    // argv takes mutable char pointers, so both strings are copied.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;

    // pid is captured by value because the thread outlives this call. A wait interrupted by a
    // signal is retried, or the child would stay unreaped.
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace platform
