#pragma once

// Where the command line's text goes. A script that gave Pellmora a handle reads the text there
// and never waits for a click: standard output and standard error where the starting program
// gave them, else the console of the program that started Pellmora, and only with none of these
// (a shortcut, say) a message box, one for all that a command had to say, shown at its end. The
// console twin writes to its own console instead of its parent's, and shows no box.

#include <string>
#include <string_view>

#include "forms/unique_handle.h"
#include "forms/win32.h"
#include "text/program_kind.h"

class OutputRouter {
 public:
  explicit OutputRouter(ProgramKind program) : program_(program) {}

  // A listing, the whole of what `--list` does: standard output, else the console when no
  // standard handle was given at all. With standard error alone there is nowhere for it: that is
  // told there, and the listing is lost.
  void WriteListing(std::wstring_view text);

  // A result line of a command that moves windows (a window gathered or put back), written as a
  // listing is; but started from a shortcut, with no handle and no console, nobody could read
  // it: the moves were the job, so it is left unwritten and nothing is lost.
  void WriteResult(std::wstring_view text);

  // Help and usage: standard output, else standard error, else the console, else a message box.
  void WriteHelp(std::wstring_view text);

  // A message to the user, one line added: standard error, else standard output, else the
  // console, else a message box.
  void TellMessage(std::wstring_view message);

  // Shows the text kept for a box, all of it in one box, and forgets it; nothing when none was
  // kept. A command's last step, on every path that ends it, failures included: a user who
  // started --restore from a shortcut clicks once, not once for each window that was missing.
  void ShowCollectedText() noexcept;

  // Some text could not be written where it had to go (a pipe closed at its reading end, a full
  // disk, no standard output for a result) or its box could not be shown.
  bool SomeTextLost() const { return textLost_; }

 private:
  // The first usable one of the standard handles `first` and `second`, else the console of the
  // program that started Pellmora; null for none.
  HANDLE Destination(DWORD first, DWORD second);
  void KeepForBoxUnlessHandleGiven(std::wstring_view text);
  HANDLE ParentConsole();
  void WriteTo(HANDLE destination, std::wstring_view text);
  void KeepForBox(std::wstring_view text);

  ProgramKind program_;
  bool consoleTried_ = false;
  pellmora::forms::UniqueKernelHandle console_;
  bool textLost_ = false;
  bool toldNoOutput_ = false;
  std::wstring boxText_;  // what the box at the command's end shows, one line or more
};
