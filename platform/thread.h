#pragma once

// Worker threads, started and not waited for.

namespace platform {

typedef unsigned (*ThreadFunction)(void *argument);

// Starts function(argument) on a new detached thread; false when no thread
// could be started.
bool startThread(ThreadFunction function, void *argument);

// True on the thread that started the window system (the main thread).
bool isMainThread();

} // namespace platform
