#pragma once

// Everything the window and the command line can come to, and what each says: one row per
// outcome with the window's text, the command line's text, its exit code and how bad it is
// beside the others.

#include <string>

#include "core/command_line.h"

enum class Outcome {
  kDone,            // a command did its job: a list, the help or the version written
  kMoved,           // the frame is where it was asked to go
  kPosted,          // the window did not answer; the move lands once it does
  kGone,            // the window closed before it could be moved
  kDidNotMove,      // the frame is elsewhere, or the system refused
  kRefused,         // the system refused: the window's program runs with higher rights
  kNotANumber,      // x or y is no number; nothing was looked for
  kNoSelection,     // the window's Move with no entry selected
  kNoWindowTitled,  // --move "<title>" named no listed window
  kNoTitleContains,
  kNoProgramNamed,
  kUnknownHandle,     // --move --handle named no listed window: wrong usage, as a malformed handle
  kGathered,          // --gather brought a lost window back
  kPutBack,           // --restore put a window back; `name` is its details line as it is now
  kNotThere,          // --restore: no window of the line's program has its title
  kLayoutUnreadable,  // --restore: the file cannot be read, is damaged or holds no window
  kKeeperRuns,        // --keep: a keeper runs already in this session, with the folder asked for
  kKeeperRunsElsewhere,  // --keep: a keeper runs already, with another folder or none; `reason`
                         // says which
  kKeeperLockHeld,       // --keep: the keeper's lock is held, and no keeper of Pellmora answers
  kKeeperStopped,        // --keep --stop stopped the keeper
  kNoKeeper,             // --keep --stop: no keeper runs
  kFolderUnusable,       // --keep <folder>: the folder cannot be made or written in
  kNoOutput,             // a result to write, and standard error given but no standard output
  kTextLost,             // done, but what it had to write could not be written
  kWrongUsage,
  kFailed,  // an unexpected failure: out of memory, a system call that failed
};

// One outcome and what its texts name.
struct Happened {
  Outcome outcome = Outcome::kFailed;
  // The window as --list writes its title, the name the user typed, a program's file name, a
  // handle, a details line, or the layout file and line.
  std::wstring name;
  std::wstring program;  // for kNotThere: the program's file name of the line
  int x = 0;             // the position asked for, or where a gathered window is
  int y = 0;
  // Why: which field is no number and why, what is wrong with the usage or the file, what
  // failed.
  std::wstring reason;

  // An outcome about a window, or none.
  static Happened Of(Outcome outcome, std::wstring name = {}, int x = 0, int y = 0);
  // An outcome with its reason.
  static Happened Because(Outcome outcome, std::wstring reason);
};

// What the main window shows; empty when nothing is shown (the window moved).
std::wstring WindowTextOf(const Happened& happened);

// What the command line writes: a message, or the line of a window gathered or put back; empty
// when nothing is written. Wrong usage ends with the usage text.
std::wstring CommandLineTextOf(const Happened& happened);

// Whether the command line's text is the command's result (standard output) rather than a
// message.
bool IsResult(Outcome outcome);

int ExitCodeOf(Outcome outcome);

// The worse of two outcomes of one command that moves several windows, in the order the table
// gives: a window that did not move before one that did not answer, before one that was not
// there, before one done; of two alike, the first.
Outcome Worse(Outcome a, Outcome b);
