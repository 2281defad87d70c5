/*
 * Starts a child with its standard input and output on two pipes and exchanges lines with it, then
 * reads a process's memory and CPU figures from /proc. Output is read in blocks into a buffer that
 * readLine cuts at newlines, so bytes past one line wait there for the next call. All calls block,
 * and finish() runs at the latest from the destructor.
 */
#include "bench/LineProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace bench {

LineProcess::LineProcess(const std::vector<std::string>& args) {
    // A child that ended early is seen as the end of its output, not as a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // Close-on-exec, so that children started beside this one (other threads) do not hold its
    // pipes open; the dup2 onto 0 and 1 clears it for this child.
    int in[2], out[2];
    // An early return leaves pid and both descriptors at -1, so started() is false and send and
    // readLine fail.
    if (args.empty() || pipe2(in, O_CLOEXEC) != 0) return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies of these ends. If the parent kept out[1] open, reading would
    // never reach the end of the output.
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
}

LineProcess::~LineProcess() {
    finish();
}

bool LineProcess::send(const std::string& text) {
    if (in_ < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        // A pipe may take only part of the text, so the rest is sent in further rounds.
        const ssize_t n = write(in_, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool LineProcess::readLine(std::string& line) {
    line.clear();
    if (out_ < 0) return false;
    size_t end = 0;
    while ((end = read_.find('\n')) == std::string::npos) {
        char buf[4096];
        const ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) {
            // Hands out a last line that lacks its newline: "ab\ncd" gives "ab", then "cd", then
            // false.
            line.swap(read_);
            return !line.empty();
        }
        read_.append(buf, static_cast<size_t>(n));
    }
    line.assign(read_, 0, end);
    read_.erase(0, end + 1);
    return true;
}

bool LineProcess::skipLines(int n) {
    std::string line;
    for (; n > 0; --n)
        if (!readLine(line)) return false;
    return true;
}

std::string LineProcess::ask(const std::string& command) {
    std::string line;
    // The answer is simply the next unread line, so answers to earlier send() calls must be read
    // or skipped first.
    if (!send(command + "\n") || !readLine(line)) return "EOF";
    return line;
}

int LineProcess::finish() {
    // Closing the input first lets a child that reads to its end stop; draining the output then
    // keeps it from blocking on a full pipe before the wait.
    if (in_ >= 0) {
        close(in_);
        in_ = -1;
    }
    if (out_ >= 0) {
        char buf[4096];
        while (read(out_, buf, sizeof buf) > 0) {
        }
        close(out_);
        out_ = -1;
    }
    // Runs once, as pid_ is reset; later calls return the stored status.
    if (pid_ > 0) {
        int st = 0;
        waitpid(pid_, &st, 0);
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        pid_ = -1;
    }
    return status_;
}

long peakResidentKibOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

double cpuSecondsOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // The fields after the command's name, which is in parentheses and may hold spaces.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    // Skips ") ", so the first word read is field 3. Fields 14 and 15 are clock ticks: at 100 a
    // second, 250 and 50 make 3 seconds.
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    double user = 0, sys = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) user = std::atof(f.c_str());
        if (i == 15) sys = std::atof(f.c_str());
    }
    return (user + sys) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace bench
