/*
 * Keeps two separate records of failure. The pending error is one code and text per thread,
 * replaced by the next setLastError and left in place by reading. Lasting errors form one list for
 * the whole process, guarded by a mutex, that grows until it is cleared.
 */
#include "platform/last_error.h"

#include <errno.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform {

namespace {
thread_local unsigned pendingCode = ERROR_NONE;
thread_local std::string pendingText;

std::mutex lastingLock;
std::vector<std::string> lastingErrors;
} // namespace

unsigned lastError() {
    return pendingCode;
}

std::string lastErrorText() {
    if (pendingCode == ERROR_NONE) return std::string();
    if (!pendingText.empty()) return pendingText;
    // A code set without text is worded by strerror; ERROR_WINDOW_SYSTEM without text gives an
    // empty string.
    if (pendingCode < 0x10000u) return std::strerror(static_cast<int>(pendingCode));
    return std::string();
}

void setLastError(unsigned code, const char *text) {
    pendingCode = code;
    pendingText = text ? text : "";
}

void clearLastError() {
    pendingCode = ERROR_NONE;
    pendingText.clear();
}

void reportLastingError(const std::string &text) {
    std::lock_guard<std::mutex> lock(lastingLock);
    // A repeated text is neither stored nor printed again until clearLastingErrors empties the
    // list.
    if (std::find(lastingErrors.begin(), lastingErrors.end(), text) != lastingErrors.end()) return;
    lastingErrors.push_back(text);
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text.c_str());
}

std::string lastingErrorText() {
    std::lock_guard<std::mutex> lock(lastingLock);
    std::string text;
    for (const std::string &line : lastingErrors) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

void clearLastingErrors() {
    std::lock_guard<std::mutex> lock(lastingLock);
    lastingErrors.clear();
}

} // namespace platform
