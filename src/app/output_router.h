#pragma once

// Where the command line's text goes. A script that gave Pellmora a handle reads the text there
// and never waits for a click: standard output and standard error where the starting program
// gave them, else the console of the program that started Pellmora, and only with neither (a
// shortcut, say) a message box. The console twin writes to its own console instead, and shows
// no box.

#include <initializer_list>
#include <string_view>

#include "forms/unique_handle.h"
#include "forms/win32.h"
#include "program_kind.h"

class OutputRouter {
 public:
  explicit OutputRouter(ProgramKind program) : program_(program) {}

  // What the command produces (the list): standard output, else the parent's console; nowhere
  // when there is neither.
  void Write(std::wstring_view text);

  // Help: where output goes, or in a message box when there is nowhere to write.
  void Show(std::wstring_view text);

  // A message to the user, one line added: standard error, else standard output, else the
  // parent's console, else a message box.
  void Tell(std::wstring_view message);

  // Some text could not be written where it had to go (a pipe closed at its reading end, a full
  // disk) or its box could not be shown.
  bool Failed() const { return failed_; }

 private:
  // The first given standard handle of `preferred`, else the console; null for none.
  HANDLE Destination(std::initializer_list<DWORD> preferred);
  HANDLE Console();
  void WriteTo(HANDLE destination, std::wstring_view text);
  void ShowInBox(std::wstring_view text);

  ProgramKind program_;
  bool consoleTried_ = false;
  pellmora::forms::UniqueKernelHandle console_;
  bool failed_ = false;
};
