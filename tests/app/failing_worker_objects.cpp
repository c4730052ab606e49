/*
 * Makes workers' threads and events, but returns null with an out-of-memory error for the kind
 * that a living FailingWorkerObjects has armed.
 */
#include "failing_worker_objects.h"

#include <atomic>

#include "windows/worker_objects.h"

namespace {

using pellmora::testing::WorkerObject;

// Matches no WorkerObject, since those count from 0.
constexpr int kNone = -1;
std::atomic<int> failing{kNone};

bool Fails(WorkerObject object) {
  if (failing.load() == static_cast<int>(object)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return true;
  }
  return false;
}

}  // namespace

namespace pellmora::testing {

FailingWorkerObjects::FailingWorkerObjects(WorkerObject object) {
  // There is one flag for the whole program: arming a second kind replaces the first, and either
  // destructor disarms both.
  failing = static_cast<int>(object);
}

FailingWorkerObjects::~FailingWorkerObjects() {
  failing = kNone;
}

}  // namespace pellmora::testing

// In place of the program's own (src/app/worker_objects.cpp), which the linker then leaves out.
HANDLE StartWorkerThread(LPTHREAD_START_ROUTINE start, void* parameter) {
  if (Fails(WorkerObject::kThread)) {
    return nullptr;
  }
  return CreateThread(nullptr, 0, start, parameter, 0, nullptr);
}

HANDLE CreateDoneEvent() {
  if (Fails(WorkerObject::kEvent)) {
    return nullptr;
  }
  // Manual reset and unsignalled at first: once set, it stays set for every later wait.
  return CreateEventW(nullptr, TRUE, FALSE, nullptr);
}
