#pragma once

// Watches, from a thread of its own, for the modal dialogs that a GUI thread opens while it is
// blocked in them; records what each showed and closes it the way the test asks.

#include <atomic>
#include <vector>

#include "dialogs.h"
#include "forms/win32.h"
#include "test_thread.h"

namespace pellmora::testing {

class DialogWatcher {
 public:
  enum class Close { kOkButton, kEscapeKey, kCloseBox };

  DialogWatcher(DWORD guiThreadId, Close how);
  ~DialogWatcher();
  DialogWatcher(const DialogWatcher&) = delete;
  DialogWatcher& operator=(const DialogWatcher&) = delete;

  // Stops watching; the dialogs seen so far, in order.
  std::vector<SeenDialog> Stop();

 private:
  void Watch();

  DWORD guiThreadId_;
  Close how_;
  std::atomic<bool> stop_{false};
  // Written by the watching thread only, and read once it has ended.
  std::vector<SeenDialog> seen_;
  TestThread thread_;
};

}  // namespace pellmora::testing
