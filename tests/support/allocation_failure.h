#pragma once

// Running out of memory on purpose. A test program that uses this gets a replacement of the
// global operator new that can be told to fail; unarmed, it allocates as the standard one does.

namespace pellmora::testing {

// While it lives, this thread's allocations through operator new fail: the first `skip` succeed,
// the next `failures` throw std::bad_alloc, and the ones after those succeed again.
class FailingAllocations {
 public:
  explicit FailingAllocations(int skip, int failures = 1);
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

  // How many allocations have failed so far.
  int Failed() const;
};

}  // namespace pellmora::testing
