#include "text/output_router.h"

#include <algorithm>
#include <string>
#include <utility>

#include "forms/errors.h"
#include "forms/message_box.h"
#include "forms/text.h"
#include "text/app_title.h"
#include "text/console_text.h"
#include "text/outcomes.h"

namespace {

// Windows' line ends, which every editor and script on it reads.
std::wstring WithWindowsLineEnds(std::wstring_view text) {
  std::wstring converted;
  converted.reserve(text.size() + static_cast<std::size_t>(std::ranges::count(text, L'\n')));
  for (const wchar_t c : text) {
    if (c == L'\n') {
      converted += L'\r';
    }
    converted += c;
  }
  return converted;
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != FALSE;
}

// A console shows the text as text; a pipe or a file gets it as UTF-8.
bool WriteText(HANDLE handle, std::wstring_view text) {
  if (IsConsole(handle)) {
    return std::ranges::all_of(ConsolePieces(text), [&](std::wstring_view piece) {
      DWORD written = 0;
      return WriteConsoleW(handle, piece.data(), static_cast<DWORD>(piece.size()), &written,
                           nullptr) != FALSE &&
             written == piece.size();
    });
  }
  const std::string utf8 = pellmora::forms::WideToUtf8(text);
  DWORD written = 0;
  return WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) !=
             FALSE &&
         written == utf8.size();
}

// Whether the starting program gave the handle at all, usable or not.
bool IsGiven(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  return handle && handle != INVALID_HANDLE_VALUE;
}

// A standard handle that the starting program gave and that can be written to: a pipe, a file
// or a character device. Null for one not given or not open.
HANDLE UsableStandardHandle(DWORD which) {
  if (!IsGiven(which)) {
    return nullptr;
  }
  HANDLE handle = GetStdHandle(which);
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE:
    case FILE_TYPE_CHAR:
      return handle;
    default:
      return nullptr;
  }
}

bool AnyStandardHandleGiven() {
  return IsGiven(STD_OUTPUT_HANDLE) || IsGiven(STD_ERROR_HANDLE);
}

}  // namespace

void OutputRouter::WriteListing(std::wstring_view text) {
  if (HANDLE output = UsableStandardHandle(STD_OUTPUT_HANDLE)) {
    WriteTo(output, text);
    return;
  }
  if (!AnyStandardHandleGiven()) {
    if (HANDLE console = ParentConsole()) {
      WriteTo(console, text);
      return;
    }
  }
  textLost_ = true;
  if (!toldNoOutput_) {
    toldNoOutput_ = true;
    TellMessage(CommandLineTextOf(Happened::Of(Outcome::kNoOutput)));
  }
}

void OutputRouter::WriteResult(std::wstring_view text) {
  if (!AnyStandardHandleGiven() && !ParentConsole()) {
    return;
  }
  WriteListing(text);
}

void OutputRouter::WriteHelp(std::wstring_view text) {
  if (HANDLE destination = Destination(STD_OUTPUT_HANDLE, STD_ERROR_HANDLE)) {
    WriteTo(destination, text);
  } else {
    KeepForBoxUnlessHandleGiven(text);
  }
}

void OutputRouter::TellMessage(std::wstring_view message) {
  if (HANDLE destination = Destination(STD_ERROR_HANDLE, STD_OUTPUT_HANDLE)) {
    WriteTo(destination, std::wstring(message) + L'\n');
  } else {
    KeepForBoxUnlessHandleGiven(message);
  }
}

HANDLE OutputRouter::Destination(DWORD first, DWORD second) {
  for (const DWORD which : {first, second}) {
    if (HANDLE given = UsableStandardHandle(which)) {
      return given;
    }
  }
  return ParentConsole();
}

// A script that gave a handle, even one that cannot be written to, never waits for a click.
void OutputRouter::KeepForBoxUnlessHandleGiven(std::wstring_view text) {
  if (AnyStandardHandleGiven()) {
    textLost_ = true;
  } else {
    KeepForBox(text);
  }
}

// The windowed program attaches to its parent's console on first use: one started from a
// shortcut has none to attach to. The console twin has a console of its own, unless it was
// started without one.
HANDLE OutputRouter::ParentConsole() {
  if (!consoleTried_) {
    consoleTried_ = true;
    if (program_ == ProgramKind::kConsole || AttachConsole(ATTACH_PARENT_PROCESS)) {
      HANDLE console =
          CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
      console_.reset(console == INVALID_HANDLE_VALUE ? nullptr : console);
    }
  }
  return console_.get();
}

// Once the destination is chosen, a failed write is reported, not sent elsewhere: a script
// that gave a handle must never be left waiting for a click on a box.
void OutputRouter::WriteTo(HANDLE destination, std::wstring_view text) {
  if (!WriteText(destination, WithWindowsLineEnds(text))) {
    textLost_ = true;
  }
}

// A console program shows no window: the text has nowhere to go.
void OutputRouter::KeepForBox(std::wstring_view text) {
  if (program_ == ProgramKind::kConsole) {
    textLost_ = true;
    return;
  }
  try {
    if (!boxText_.empty() && boxText_.back() != L'\n') {
      boxText_ += L'\n';
    }
    boxText_ += text;
  } catch (...) {
    textLost_ = true;  // out of memory: the box shows what was kept before
  }
}

// The forms layer's box, without the application object: the command line has no main window,
// icons or settings to load for it. Without the common controls the box of our own still shows.
void OutputRouter::ShowCollectedText() noexcept {
  if (boxText_.empty()) {
    return;
  }
  const std::wstring text = std::exchange(boxText_, {});
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);
  try {
    if (!pellmora::forms::ShowMessageInTaskDialog(nullptr, kAppTitle, text)) {
      pellmora::forms::ShowMessageInOwnDialog(nullptr, kAppTitle, text);
    }
  } catch (...) {
    textLost_ = true;
  }
}
