// GoogleTest's Notification, for a C++ run-time without std::mutex.
//
// GoogleTest writes its Notification (which only its own tests use) with std::mutex and
// std::condition_variable, which GCC's win32 thread model does not have; it takes this one
// instead when GTEST_HAS_NOTIFICATION_ is set. Included ahead of every file that is compiled
// with GoogleTest's headers (tests/CMakeLists.txt).
#ifndef PELLMORA_TESTS_SUPPORT_GTEST_NOTIFICATION_H_
#define PELLMORA_TESTS_SUPPORT_GTEST_NOTIFICATION_H_

#include <atomic>
#include <thread>

namespace testing::internal {

class Notification {
 public:
  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { notified_.store(true); }
  void WaitForNotification() {
    while (!notified_.load()) {
      std::this_thread::yield();
    }
  }

 private:
  std::atomic<bool> notified_{false};
};

}  // namespace testing::internal

#define GTEST_HAS_NOTIFICATION_ 1

#endif  // PELLMORA_TESTS_SUPPORT_GTEST_NOTIFICATION_H_
