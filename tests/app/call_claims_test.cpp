// The calls of a late move shared out between the worker that makes them and the thread that
// gives up waiting for it, with the moment it gives up set by the test, on two real threads.

#include "windows/call_claims.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "forms/unique_handle.h"
#include "forms/win32.h"
#include "test_thread.h"

namespace {

using pellmora::forms::UniqueKernelHandle;
using pellmora::testing::TestThread;

// Only where a stuck test gives up.
constexpr DWORD kLimitMs = 20'000;

UniqueKernelHandle NewEvent() {
  return UniqueKernelHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

constexpr std::size_t kCalls = 4;

struct Shared {
  std::vector<std::size_t> made;  // by the worker, in its order
  std::size_t firstPosted = 0;    // what the waiting thread took: from here to the end
};

TEST(CallClaims, EachCallIsMadeOrPostedOnceAndTheWorkerMakesNoneAfterTheRestWasTaken) {
  // The call the worker is in when the waiting thread gives up; nothing for before it took one.
  // kCalls: after it made them all.
  const std::optional<std::size_t> givingUpIn[] = {std::nullopt, 0, 1, kCalls - 1, kCalls};
  for (const std::optional<std::size_t> inCall : givingUpIn) {
    SCOPED_TRACE(inCall ? "in call " + std::to_string(*inCall) : "before the first call");
    CallClaims claims(kCalls);
    Shared shared;
    const UniqueKernelHandle inThatCall = NewEvent();
    const UniqueKernelHandle restTaken = NewEvent();
    if (!inCall) {
      shared.firstPosted = claims.TakeRest();
    }
    bool allMade = false;
    TestThread worker([&] {
      allMade = MakeEachClaimed(claims, [&](std::size_t index) {
        shared.made.push_back(index);
        if (inCall == index) {
          // The target sleeps in this call while the waiting thread gives up.
          SetEvent(inThatCall.get());
          WaitForSingleObject(restTaken.get(), kLimitMs);
        }
        return true;
      });
    });
    if (inCall && *inCall < kCalls) {
      ASSERT_EQ(WaitForSingleObject(inThatCall.get(), kLimitMs), WAIT_OBJECT_0);
      shared.firstPosted = claims.TakeRest();
      SetEvent(restTaken.get());
    }
    worker.Join();
    if (inCall == kCalls) {
      shared.firstPosted = claims.TakeRest();
    }

    const std::size_t madeCount = inCall ? std::min(*inCall + 1, kCalls) : 0;
    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < madeCount; ++i) {
      expected.push_back(i);
    }
    EXPECT_EQ(shared.made, expected) << "the worker makes the calls in order, and none after";
    EXPECT_EQ(shared.firstPosted, madeCount) << "posted: the calls the worker did not take";
    EXPECT_TRUE(allMade);
  }
}

TEST(CallClaims, ACallThatFailsLeavesNoneToMakeOrPost) {
  CallClaims claims(kCalls);
  std::vector<std::size_t> made;
  EXPECT_FALSE(MakeEachClaimed(claims, [&](std::size_t index) {
    made.push_back(index);
    return index != 1;
  }));
  EXPECT_EQ(made, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(claims.TakeRest(), kCalls);
}

}  // namespace
