/*
 * Decides when a wait looks again: PauseAfterLook turns a look's length into a pause, and
 * NextLookAfter sets that pause against the deadline.
 */
#include "core/look_schedule.h"

#include <algorithm>

namespace pellmora::core {

using std::chrono::microseconds;
using std::chrono::milliseconds;

milliseconds PauseAfterLook(microseconds look, const LookPace& pace) {
  // Compared before multiplying, so that no look, however long, overflows the product.
  if (look >= microseconds(pace.longest) / pace.timesLook) {
    return pace.longest;
  }
  return std::clamp(std::chrono::ceil<milliseconds>(look * pace.timesLook), pace.shortest,
                    pace.longest);
}

NextLook NextLookAfter(const LookTimes& last, bool changeAnnounced) {
  if (last.ended >= last.deadline) {
    return {.giveUp = true};
  }
  const milliseconds due =
      changeAnnounced ? last.began + kLeastBetweenLooks : last.ended + last.pause;
  // Capping at the deadline leaves one last look: ended 900, pause 250 and deadline 1000 give
  // 1000.
  return {.at = std::min(due, last.deadline)};
}

}  // namespace pellmora::core
