#pragma once

// Runs a piece of a test as the unprivileged user "nobody", in a child
// process: the tests run as root here, and root writes through every
// permission bit, which would hide exactly the faults these tests look for.

#include <cstdlib>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

constexpr uid_t NOBODY_UID = 65534;
constexpr gid_t NOBODY_GID = 65534;

// `body` returns "" when all is well, else what went wrong; that text (or
// the reason the child could not run) is returned.
inline std::string runAsNobody(const std::function<std::string()> &body) {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(ends[0]);
        std::string result = "could not become nobody";
        if (geteuid() != 0 ||
            (setgroups(0, nullptr) == 0 && setgid(NOBODY_GID) == 0 && setuid(NOBODY_UID) == 0))
            result = body();
        ssize_t written = write(ends[1], result.data(), result.size());
        _exit(written == ssize_t(result.size()) ? 0 : 1);
    }
    close(ends[1]);
    std::string result;
    char buffer[512];
    ssize_t n;
    while ((n = read(ends[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, size_t(n));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += " (the child failed)";
    return result;
}

// A folder made for nobody under /tmp, removed with everything in it.
class NobodysFolder {
public:
    NobodysFolder() {
        char name[] = "/tmp/shadowfog-nobody-XXXXXX";
        if (mkdtemp(name)) path = name;
        if (!path.empty() && geteuid() == 0 && chown(path.c_str(), NOBODY_UID, NOBODY_GID) != 0)
            path.clear();
    }
    ~NobodysFolder() {
        if (!path.empty()) (void)!std::system(("chmod -R u+w '" + path + "'; rm -rf '" + path + "'").c_str());
    }
    NobodysFolder(const NobodysFolder &) = delete;
    NobodysFolder &operator=(const NobodysFolder &) = delete;
    std::string file(const std::string &name) const { return path + "/" + name; }
    std::string path;
};
