#pragma once

#include <cstdint>

// Heap allocations (malloc, calloc, and every realloc to a non-zero size) made
// by the calling thread since it started. The benchmark counts them by
// standing in for the C library's allocator, so every library in the process
// (the C++ run time, SDL, ImGui, the OpenGL driver) is seen too.
std::uint64_t heapAllocationsOnThisThread();
