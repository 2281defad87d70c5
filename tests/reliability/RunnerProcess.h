// The real runner as a child process, for the reliability tests that start
// it on bad files or a bad pack: standard output and error go to files in a
// work folder, a run that outlives its limit is killed as hung, and the
// child's exit status and peak resident memory come back.
//
//     const RunResult r = runRunner({"--headless", "--store", store}, work, kStartBoundSeconds);
//     EXPECT_EQ(countLines(r.err, "Store:"), 1);
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/FileText.h"

extern char** environ;

namespace reliability {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr double kSanitizerFactor = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr double kSanitizerFactor = 4;
#else
inline constexpr double kSanitizerFactor = 1;
#endif
#else
inline constexpr double kSanitizerFactor = 1;
#endif
// How long a start may take before it counts as hung (the sanitizers slow it down).
inline constexpr double kStartBoundSeconds = 5 * kSanitizerFactor;

struct RunResult {
    int status = -1;  // exit status; -1 when killed for hanging or by a signal
    bool hung = false;
    long peakResidentKiB = 0;  // the child's largest resident set
    std::string err;
};

inline int countLines(const std::string& text, const std::string& part) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
    return n;
}

// The runner, with standard output and error into files, killed if it is
// still running after limitSeconds.
inline RunResult runRunner(const std::vector<std::string>& args, const std::filesystem::path& work,
                           double limitSeconds) {
    std::vector<std::string> all{GLOOMBERRY_RUNNER};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string out = (work / "out.txt").string(), err = (work / "err.txt").string();
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    RunResult r;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start the runner: " << std::strerror(spawned);
        return r;
    }
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(limitSeconds));
    int raw = 0;
    struct rusage usage {};
    for (;;) {
        const pid_t done = ::wait4(pid, &raw, WNOHANG, &usage);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > until) {
            r.hung = true;
            ::kill(pid, SIGKILL);
            ::wait4(pid, &raw, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!r.hung && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    r.peakResidentKiB = usage.ru_maxrss;
    r.err = testsupport::readText(err);
    return r;
}

}  // namespace reliability
