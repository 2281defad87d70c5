/*
 * Both ends of a one-line exchange over a pipe. probeGlRenderer() starts the child with its
 * standard output on the pipe and reads up to the first newline; runGlProbe() is what the child
 * runs. The parent goes by the line alone, not the exit status, and reaps the child before it
 * returns.
 */
#include "desktop/GlProbe.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/gles2/SdlGlesWindow.h"

extern char** environ;

namespace desktop {

namespace {

constexpr int kAnswerMillis = 5000;

// A variable set to an empty string counts as not set.
bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

int runGlProbe() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    platform::SdlGlesWindow::prepareAttributes();
    SDL_Window* window = SDL_CreateWindow(
        "probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | platform::SdlGlesWindow::windowFlags());
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    int status = 1;
    if (context && SDL_GL_MakeCurrent(window, context) == 0) {
        const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        std::printf("%s\n", name ? name : "unknown");
        // Standard output is a pipe here and so is buffered; the flush sends the line and shows
        // whether it could be written.
        status = std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

std::optional<std::string> probeGlRenderer() {
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return std::nullopt;
    int out[2];
    // O_CLOEXEC keeps both pipe ends from leaking into the child. The copy that dup2 puts on
    // descriptor 1 lacks the flag and survives the exec.
    if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The GL's and the display's own complaints are the probe's business.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char self[] = "/proc/self/exe";
    std::string flag = kGlProbeFlag;
    std::vector<char*> argv = {self, flag.data(), nullptr};
    pid_t pid = -1;
    const bool started =
        posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ) == 0 && pid > 0;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end still open, a child that died silently would never give end of
    // file, and the read loop would sit out its whole timeout.
    close(out[1]);
    std::string answer;
    if (started) {
        pollfd p{out[0], POLLIN, 0};
        char buffer[256];
        while (answer.find('\n') == std::string::npos && poll(&p, 1, kAnswerMillis) > 0) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            answer.append(buffer, static_cast<size_t>(n));
        }
    }
    close(out[0]);
    if (!started) return std::nullopt;
    int status = 0;
    // 0 means the child is still running. Its answer is in or has been given up on, so it is
    // killed, and the second, blocking wait leaves no zombie.
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const size_t end = answer.find('\n');
    if (end == std::string::npos || end == 0) return std::nullopt;
    return answer.substr(0, end);
}

}  // namespace desktop
