/*
 * Holds one system handle and closes it with the template's Close function when the holder is
 * destroyed, reset or assigned over. Moving hands the handle on and leaves null behind, so one
 * holder at a time closes it.
 */
#pragma once

// Owning wrappers for the handles the component layer creates.

#include <utility>

#include "forms/win32.h"

namespace pellmora::forms {

template <typename Handle, auto Close>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() { reset(); }

  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      reset(other.release());
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  Handle release() { return std::exchange(handle_, nullptr); }
  void reset(Handle handle = nullptr) {
    // The new handle is in place before the old one is closed: messages that DestroyWindow sends
    // meanwhile no longer find the old handle here.
    if (Handle old = std::exchange(handle_, handle)) {
      Close(old);
    }
  }

 private:
  Handle handle_ = nullptr;
};

using UniqueWindow = UniqueHandle<HWND, &DestroyWindow>;
using UniqueFont = UniqueHandle<HFONT, &DeleteObject>;
using UniqueKernelHandle = UniqueHandle<HANDLE, &CloseHandle>;

}  // namespace pellmora::forms
