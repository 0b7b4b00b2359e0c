#include "platform/last_error.h"

#include <cstring>

namespace platform {

namespace {
thread_local unsigned pendingCode = ERROR_NONE;
thread_local std::string pendingText;
} // namespace

unsigned lastError() {
    return pendingCode;
}

std::string lastErrorText() {
    if (pendingCode == ERROR_NONE) return std::string();
    if (!pendingText.empty()) return pendingText;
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

} // namespace platform
