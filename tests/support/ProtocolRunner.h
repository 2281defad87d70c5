// The runner played through its line protocol (`--script -`), as an outside
// driver plays it: one headless runner process, its store and trace in a
// folder of the test's (its system-wide settings there too, in
// system-settings.conf), spoken to one command and one answer line at a time.
// GLOOMBERRY_RUNNER names the program (the desktop runner, or the browser's
// runner script that speaks the same protocol).
//
//     testsupport::ProtocolRunner run(dir, 7, {"--kiosk"});
//     run.ask("wait 2");        // "ok"
//     run.ask("close");         // "EOF" once the runner has ended
//     int status = run.finish();
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {

class ProtocolRunner {
public:
    ProtocolRunner(const std::string& dir, unsigned seed, std::vector<std::string> flags = {}) {
        std::signal(SIGPIPE, SIG_IGN);  // a runner that ended early fails the test, not kills it
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            const std::string seedText = std::to_string(seed);
            const std::string store = dir + "/store", trace = dir + "/trace.jsonl";
            std::vector<std::string> args = {GLOOMBERRY_RUNNER, "--headless", "--seed",  seedText,
                                             "--store",         store,        "--trace", trace,
                                             "--script",        "-"};
            args.insert(args.end(), flags.begin(), flags.end());
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // The machine's own system-wide settings never reach a test: a test
            // that wants some writes this file.
            ::setenv("GLOOMBERRY_SYSTEM_SETTINGS", (dir + "/system-settings.conf").c_str(), 1);
            ::execv(GLOOMBERRY_RUNNER, argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    ~ProtocolRunner() { finish(); }
    ProtocolRunner(const ProtocolRunner&) = delete;
    ProtocolRunner& operator=(const ProtocolRunner&) = delete;

    bool ok() const { return to_ && from_; }

    // Sends one command; returns its answer line, or "EOF" once the runner has ended.
    std::string ask(const std::string& command) {
        if (ended_ || !to_) return "EOF";
        std::fputs((command + "\n").c_str(), to_);
        std::fflush(to_);
        std::string line;
        int c;
        for (c = std::fgetc(from_); c != EOF && c != '\n'; c = std::fgetc(from_))
            line.push_back(static_cast<char>(c));
        if (c == EOF && line.empty()) {
            ended_ = true;
            return "EOF";
        }
        return line;
    }

    // Ends the app (unless it has ended) and waits for the process, whose
    // trace is then complete; returns its exit status (-1 if it did not exit).
    int finish() {
        if (to_) {
            if (!ended_) std::fputs("quit\n", to_);
            std::fclose(to_);
            to_ = nullptr;
        }
        if (from_) {
            std::fclose(from_);
            from_ = nullptr;
        }
        if (pid_ > 0) {
            int raw = 0;
            ::waitpid(pid_, &raw, 0);
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            pid_ = -1;
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
    bool ended_ = false;
    int status_ = -1;
};

}  // namespace testsupport
