#include "allocation_failure.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread, so that other threads (a dialog watcher, say) allocate as usual.
thread_local bool armed = false;
thread_local int toSkip = 0;
thread_local int toFail = 0;
thread_local int failed = 0;

}  // namespace

namespace pellmora::testing {

FailingAllocations::FailingAllocations(int skip, int failures) {
  toSkip = skip;
  toFail = failures;
  failed = 0;
  armed = true;
}

FailingAllocations::~FailingAllocations() {
  armed = false;
}

int FailingAllocations::Failed() const {
  return failed;
}

}  // namespace pellmora::testing

// The array, nothrow and sized forms of the standard library call these two.
void* operator new(std::size_t size) {
  if (armed) {
    if (toSkip > 0) {
      --toSkip;
    } else if (toFail > 0) {
      --toFail;
      ++failed;
      throw std::bad_alloc();
    }
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
