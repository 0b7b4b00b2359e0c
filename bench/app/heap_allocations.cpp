// The program's own malloc family: each call is counted on the calling
// thread and handed to the C library's implementation, which glibc exports
// under its __libc_ names. Pointers from the C library's other allocators
// (memalign and the like) are freed by the same free, so they need no stand-in.
#include "bench/app/heap_allocations.h"

#include <cstddef>

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
void __libc_free(void *block);
}

namespace {

// Initial-exec: reading it never allocates, even on a thread's first call.
thread_local std::uint64_t allocations __attribute__((tls_model("initial-exec"))) = 0;

} // namespace

std::uint64_t heapAllocationsOnThisThread() {
    return allocations;
}

extern "C" {

void *malloc(std::size_t size) {
    ++allocations;
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size) {
    ++allocations;
    return __libc_calloc(count, size);
}

void *realloc(void *block, std::size_t size) {
    if (size > 0) ++allocations;
    return __libc_realloc(block, size);
}

void free(void *block) {
    __libc_free(block);
}

} // extern "C"
