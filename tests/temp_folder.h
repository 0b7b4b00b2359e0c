/*
 * Gives tests a scratch folder that lives as long as one object, and helpers that move whole files
 * to and from strings. The constructor makes the folder and notes the current directory, enter()
 * switches into the folder, and the destructor goes back before deleting.
 */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// A fresh folder under /tmp that is removed with everything in it, and that
// can be made the working directory for the test's lifetime.
class TempFolder {
public:
    TempFolder() {
        // A writable array, because mkdtemp replaces the X's in place.
        char name[] = "/tmp/shadowfog-test-XXXXXX";
        if (mkdtemp(name))
            path = name;
        char here[4096];
        if (getcwd(here, sizeof here))
            previous = here;
    }
    // Leaves the folder before removing it, and only if enter() succeeded, so that the process
    // isn't left in a deleted directory.
    ~TempFolder() {
        if (entered && !previous.empty() && chdir(previous.c_str()) != 0)
            std::perror("chdir");
        if (!path.empty())
            std::system(("rm -rf '" + path + "'").c_str());
    }
    // Two copies would each delete the same folder.
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    bool enter() { return entered = !path.empty() && chdir(path.c_str()) == 0; }
    std::string file(const std::string &name) const { return path + "/" + name; }

    std::string path;

private:
    std::string previous;
    bool entered = false;
};

// A file that can't be opened gives the same empty string as an empty file.
inline std::string readWholeFile(const std::string &path) {
    std::string text;
    if (std::FILE *f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

inline bool writeWholeFile(const std::string &path, const std::string &bytes) {
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, and a failing close counts as failure since
    // buffered bytes may only be written then.
    return std::fclose(f) == 0 && ok;
}
