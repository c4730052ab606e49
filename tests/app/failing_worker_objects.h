#pragma once

// A thread or an event for a worker that the system cannot make, on purpose. A test program
// that links failing_worker_objects.cpp makes its workers' threads and events through it;
// unarmed, they are made as the program makes them.

namespace pellmora::testing {

enum class WorkerObject { kThread, kEvent };

// While it lives, every `object` made for a worker fails as the system fails when it runs out
// of memory.
class FailingWorkerObjects {
 public:
  explicit FailingWorkerObjects(WorkerObject object);
  ~FailingWorkerObjects();
  FailingWorkerObjects(const FailingWorkerObjects&) = delete;
  FailingWorkerObjects& operator=(const FailingWorkerObjects&) = delete;
};

}  // namespace pellmora::testing
