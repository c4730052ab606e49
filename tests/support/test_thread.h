#pragma once

// A thread of the tests' own, joined when it goes. The C++ run-time the programs and the tests
// are built with (GCC's win32 thread model) has no std::thread, so this is one of Windows'.

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "forms/unique_handle.h"
#include "forms/win32.h"

namespace pellmora::testing {

class TestThread {
 public:
  TestThread() = default;
  explicit TestThread(std::function<void()> body)
      : body_(std::make_unique<std::function<void()>>(std::move(body))) {
    handle_.reset(CreateThread(nullptr, 0, &Run, body_.get(), 0, nullptr));
    if (!handle_) {
      throw std::runtime_error("CreateThread failed");
    }
  }
  ~TestThread() { Join(); }
  TestThread(const TestThread&) = delete;
  TestThread& operator=(const TestThread&) = delete;
  TestThread(TestThread&&) = default;
  TestThread& operator=(TestThread&& other) noexcept {
    Join();
    body_ = std::move(other.body_);
    handle_ = std::move(other.handle_);
    return *this;
  }

  // Waits until the body has returned; the thread is gone after it.
  void Join() {
    if (handle_) {
      WaitForSingleObject(handle_.get(), INFINITE);
      handle_.reset();
    }
  }

 private:
  static DWORD WINAPI Run(void* body) {
    (*static_cast<std::function<void()>*>(body))();
    return 0;
  }

  // On the heap, so that it stays where the thread found it when this object is moved.
  std::unique_ptr<std::function<void()>> body_;
  forms::UniqueKernelHandle handle_;
};

}  // namespace pellmora::testing
