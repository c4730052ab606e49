#include "core/look_schedule.h"

#include <algorithm>

namespace pellmora::core {

using std::chrono::microseconds;
using std::chrono::milliseconds;

milliseconds PauseAfterLook(microseconds look) {
  // Compared before multiplying, so that no look, however long, overflows the product.
  if (look >= microseconds(kLongestPause) / kPauseTimesLook) {
    return kLongestPause;
  }
  return std::clamp(std::chrono::ceil<milliseconds>(look * kPauseTimesLook), kShortestPause,
                    kLongestPause);
}

NextLook NextLookAfter(const LookTimes& last, bool changeAnnounced) {
  if (last.ended >= last.deadline) {
    return {.giveUp = true};
  }
  const milliseconds due =
      changeAnnounced ? last.began + kLeastBetweenLooks : last.ended + last.pause;
  return {.at = std::min(due, last.deadline)};
}

}  // namespace pellmora::core
