#include "platform/memory_limit.h"

#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/program_names.h"

namespace platform {

namespace {

// Arenas under a limit: two, shared by every thread, cost 128 MB at most.
constexpr int ARENAS_UNDER_A_LIMIT = 2;
// A thread's stack under a limit, instead of RLIMIT_STACK's 8 MB: the
// driver waits for ever for a rendering thread that could not be made, so
// thread creation must be the last thing to run out. The rendering threads
// and ours keep shallow stacks; the main thread keeps its own.
constexpr std::size_t THREAD_STACK_UNDER_A_LIMIT = std::size_t(2) << 20;

std::atomic<const char *> now{nullptr};

// Made before any crash: the handler only writes.
char limitText[64] = "";
alignas(16) char crashStack[64 * 1024];

void writeText(const char *text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t done = write(2, text, left);
        if (done <= 0) return;
        text += done;
        left -= static_cast<std::size_t>(done);
    }
}

extern "C" void onCrashUnderLimit(int signalNumber) {
    const char *what = now.load();
    writeText(programName());
    writeText(": cannot make ");
    writeText(what ? what : "what the run needs");
    writeText(": Cannot allocate memory (a library crashed, ");
    writeText(signalNumber == SIGBUS ? "SIGBUS" : signalNumber == SIGABRT ? "SIGABRT" : "SIGSEGV");
    writeText(", under the address-space limit of ");
    writeText(limitText);
    writeText(", ulimit -v)\n");
    _exit(1);
}

} // namespace

std::uint64_t addressSpaceLimit() {
    struct rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
    return limit.rlim_cur;
}

void fitToAddressSpaceLimit() {
    const std::uint64_t limit = addressSpaceLimit();
    if (limit == 0) return;
    mallopt(M_ARENA_MAX, ARENAS_UNDER_A_LIMIT);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) == 0) {
        if (pthread_attr_setstacksize(&attributes, THREAD_STACK_UNDER_A_LIMIT) == 0)
            pthread_setattr_default_np(&attributes);
        pthread_attr_destroy(&attributes);
    }
    programName(); // its names made now: the handler only reads them
    std::snprintf(limitText, sizeof limitText, "%llu MB",
                  static_cast<unsigned long long>(limit >> 20));
    // On a stack of its own: the crash may be of a stack that could not grow.
    stack_t stack {};
    stack.ss_sp = crashStack;
    stack.ss_size = sizeof crashStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onCrashUnderLimit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    // SIGABRT too: LLVM, the driver's compiler, gives up that way when it
    // gets no memory for its code.
    for (int signalNumber : {SIGSEGV, SIGBUS, SIGABRT})
        sigaction(signalNumber, &action, nullptr);
}

void setMaking(const char *what) {
    now.store(what);
}

const char *making() {
    return now.load();
}

void tellOutOfMemory(const char *what) {
    const std::uint64_t limit = addressSpaceLimit();
    if (limit)
        std::fprintf(stderr,
                     "%s: cannot make %s: Cannot allocate memory (under the address-space "
                     "limit of %llu MB, ulimit -v)\n",
                     programName(), what, static_cast<unsigned long long>(limit >> 20));
    else
        std::fprintf(stderr, "%s: cannot make %s: Cannot allocate memory\n", programName(), what);
}

} // namespace platform
