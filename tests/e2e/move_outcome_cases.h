#pragma once

// Targets that take a move in the ways real windows do, and what Pellmora says of each: the
// same cases for the window and for the command line.

#include <chrono>
#include <string>

#include "sleepy_window.h"

namespace pellmora::e2e {

// What happens to the target between the list being read and the press of "Move window".
enum class Meanwhile {
  kNothing,
  kRetitled,  // it gets another title; a twin made afterwards carries the old one
  kClosed,
  kReopened,  // it closes, and a window with its title opens: that one is the target
};

// What the user is told.
enum class Told {
  kNothing,     // the frame is at (x, y)
  kGone,        // no window is titled ... any more
  kDidNotMove,  // the frame is elsewhere
};

struct MoveOutcomeCase {
  const char* name;
  Behaviour behaviour;
  Meanwhile meanwhile;
  const wchar_t* x;  // as typed, in decimal
  const wchar_t* y;
  Told told;

  // Whether the command line can name the target: by a title it keeps.
  bool NamedByTitle() const {
    return meanwhile == Meanwhile::kNothing && behaviour.retitleEvery.count() == 0;
  }
};

inline const MoveOutcomeCase kMoveOutcomeCases[] = {
    {"goes where asked", {}, Meanwhile::kNothing, L"410", L"230", Told::kNothing},
    {"retitled beside a twin", {}, Meanwhile::kRetitled, L"420", L"240", Told::kNothing},
    {"retitled every 200 ms",
     {.retitleEvery = std::chrono::milliseconds(200)},
     Meanwhile::kNothing,
     L"430",
     L"250",
     Told::kNothing},
    {"closed", {}, Meanwhile::kClosed, L"440", L"260", Told::kGone},
    {"closed and opened again", {}, Meanwhile::kReopened, L"445", L"265", Told::kNothing},
    {"refused",
     {.placement = Placement::kRefused},
     Meanwhile::kNothing,
     L"450",
     L"270",
     Told::kDidNotMove},
    {"snapped",
     {.placement = Placement::kSnapped},
     Meanwhile::kNothing,
     L"460",
     L"280",
     Told::kDidNotMove},
    // The window manager keeps coordinates within 16 bits.
    {"clamped", {}, Meanwhile::kNothing, L"2147483647", L"0", Told::kDidNotMove},
};

// Targets that would keep Pellmora waiting: one that stops answering before the move (its
// program is busy or hung), and one that answers and then takes its time over the move itself.
struct WaitingCase {
  const char* name;
  Placement placement;
  bool asleepBeforehand;  // posted kFallAsleep before the move
};

inline const WaitingCase kWaitingCases[] = {
    {"asleep", Placement::kAsAsked, true},
    {"slow to move", Placement::kSlow, false},
};

// The text of `told` for the window the user knows as `title`, moved to (x, y).
inline std::wstring TextOf(Told told, const std::wstring& title, const MoveOutcomeCase& c) {
  switch (told) {
    case Told::kNothing:
      break;
    case Told::kGone:
      return L"No window is titled \"" + title +
             L"\" any more. Press Refresh to read the list again.";
    case Told::kDidNotMove:
      return L"The window titled \"" + title + L"\" did not move to (" + c.x + L", " + c.y + L").";
  }
  return L"";
}

}  // namespace pellmora::e2e
