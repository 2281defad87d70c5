// Stands in for xdg-open (and, under the names sh, bash and dash, for the
// shells) in the hostile-link test: records who it is, its parent and its
// arguments in a file of its own in $GLOOMBERRY_FAKE_OPENER_DIR, written
// whole by a rename so the test never reads half a record.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* dir = std::getenv("GLOOMBERRY_FAKE_OPENER_DIR");
    if (!dir) return 1;
    std::string self = argv[0];
    if (const auto slash = self.rfind('/'); slash != std::string::npos)
        self = self.substr(slash + 1);
    std::string record = self + '\0' + std::to_string(getppid()) + '\0' + std::to_string(argc - 1);
    for (int i = 1; i < argc; ++i) record += '\0' + std::string(argv[i]);
    const std::string tmp = std::string(dir) + "/." + std::to_string(getpid());
    const std::string done = std::string(dir) + "/" + std::to_string(getpid());
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return 1;
    std::fwrite(record.data(), 1, record.size(), f);
    std::fclose(f);
    return std::rename(tmp.c_str(), done.c_str()) == 0 ? 0 : 1;
}
