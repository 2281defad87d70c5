// A child process spoken to over pipes a line at a time: the runner's
// `--script -` protocol, where every command gets one answer line on standard
// output. Its standard error stays the suite's.
//
//     LineProcess runner({"build/default/desktop/gloomberry", "--script", "-"});
//     runner.ask("wait 1.6");      // "ok"
//     runner.send("wait 5\nquit\n");  // no answers read
//     int status = runner.finish();  // 0
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

class LineProcess {
public:
    // Started at once, with this process's environment; args[0] is the program's path.
    explicit LineProcess(const std::vector<std::string>& args);
    ~LineProcess();
    LineProcess(const LineProcess&) = delete;
    LineProcess& operator=(const LineProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Writes text to the child's input; false if the child no longer reads it.
    bool send(const std::string& text);
    // The next line of the child's output, without its newline; false at its end.
    bool readLine(std::string& line);
    // Reads up to the end of the next n lines; false if the output ended first.
    bool skipLines(int n);
    // Sends one command and returns its answer line, or "EOF" once the child has ended.
    std::string ask(const std::string& command);
    // Closes the child's input, reads its output to the end and waits for it:
    // its exit status, or -1 if it did not exit normally.
    int finish();

private:
    pid_t pid_ = -1;
    int in_ = -1;   // the child's standard input, written here
    int out_ = -1;  // the child's standard output, read here
    int status_ = -1;
    std::string read_;  // output read past the last line returned
};

// Figures of a live process (this one or a child), from /proc.
// Its peak resident memory (VmHWM in /proc/PID/status), in KiB; -1 if unknown.
long peakResidentKibOf(pid_t pid);
// The user and system CPU seconds it has used (/proc/PID/stat); -1 if unknown.
double cpuSecondsOf(pid_t pid);

}  // namespace bench
