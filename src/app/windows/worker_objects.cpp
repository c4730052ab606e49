/*
 * Passes straight through to CreateThread and CreateEventW; the caller closes the returned
 * handles.
 */
#include "windows/worker_objects.h"

HANDLE StartWorkerThread(LPTHREAD_START_ROUTINE start, void* parameter) {
  return CreateThread(nullptr, 0, start, parameter, 0, nullptr);
}

HANDLE CreateDoneEvent() {
  return CreateEventW(nullptr, TRUE, FALSE, nullptr);
}
