#pragma once

// The thread and the event that a call made on a worker needs. They are made here, in a file of
// their own, so that a test program can link versions that fail in their place.

#include "forms/win32.h"

// A new thread running `start(parameter)`; null, with GetLastError set, when it cannot be made.
HANDLE StartWorkerThread(LPTHREAD_START_ROUTINE start, void* parameter);

// A new unnamed manual-reset event, not set; null, with GetLastError set, when it cannot be made.
HANDLE CreateDoneEvent();
