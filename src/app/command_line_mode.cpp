#include "command_line_mode.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/command_line.h"
#include "core/coordinate_parser.h"
#include "forms/application.h"
#include "forms/message_box.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "forms/win32.h"
#include "window_move.h"
#include "window_title.h"

// After windows.h, which it needs.
#include <shellapi.h>

namespace {

namespace core = pellmora::core;
using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;

using UniqueArgv = pellmora::forms::UniqueHandle<LPWSTR*, &LocalFree>;
using UniqueFile = pellmora::forms::UniqueHandle<HANDLE, &CloseHandle>;

// The arguments after the program's name, split by the system's rules, in UTF-8.
std::vector<std::string> Arguments() {
  int count = 0;
  const UniqueArgv argv(CommandLineToArgvW(GetCommandLineW(), &count));
  std::vector<std::string> arguments;
  for (int i = 1; argv && i < count; ++i) {
    arguments.push_back(WideToUtf8(argv.get()[i]));
  }
  return arguments;
}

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
bool WriteTo(HANDLE handle, std::wstring_view text) {
  if (IsConsole(handle)) {
    DWORD written = 0;
    return WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) !=
           FALSE;
  }
  const std::string utf8 = WideToUtf8(text);
  DWORD written = 0;
  return WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) !=
             FALSE &&
         written == utf8.size();
}

// A standard handle that the starting program gave: a pipe, a file or a character device.
HANDLE GivenStandardHandle(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  if (!handle || handle == INVALID_HANDLE_VALUE) {
    return nullptr;
  }
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE:
    case FILE_TYPE_CHAR:
      return handle;
    default:
      return nullptr;
  }
}

// Where the command's text goes: standard output and standard error where the starting program
// gave them, else the console of the program that started Pellmora, else (a shortcut, say)
// nowhere for output and a message box for messages.
class Output {
 public:
  // Text meant for standard output; false when there is nowhere to write it.
  bool Write(std::wstring_view text) { return WriteVia(STD_OUTPUT_HANDLE, text); }

  // A message to the user: standard error, or a message box titled "Pellmora".
  void Tell(std::wstring_view message) {
    if (!WriteVia(STD_ERROR_HANDLE, std::wstring(message) + L'\n')) {
      ShowInBox(message);
    }
  }

  // Help, which goes where output does, or into the box.
  void Show(std::wstring_view text) {
    if (!Write(text)) {
      ShowInBox(text);
    }
  }

 private:
  bool WriteVia(DWORD which, std::wstring_view text) {
    const std::wstring lines = WithWindowsLineEnds(text);
    if (HANDLE given = GivenStandardHandle(which); given && WriteTo(given, lines)) {
      return true;
    }
    HANDLE console = ParentConsole();
    return console && WriteTo(console, lines);
  }

  // The console of the program that started Pellmora, attached on first use.
  HANDLE ParentConsole() {
    if (!consoleTried_) {
      consoleTried_ = true;
      if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        console_.reset(console == INVALID_HANDLE_VALUE ? nullptr : console);
      }
    }
    return console_.get();
  }

  static void ShowInBox(std::wstring_view text) {
    pellmora::forms::Application& application = pellmora::forms::Application::Instance();
    application.SetTitle(L"Pellmora");
    application.Initialize();
    pellmora::forms::ShowMessage(text);
  }

  bool consoleTried_ = false;
  UniqueFile console_;
};

std::wstring Quoted(std::wstring_view text) {
  return L"\"" + std::wstring(text) + L"\"";
}

int Run(const core::ListCommand&, Output& output) {
  std::wstring lines;
  for (const ListedWindow& listed : ListedWindows()) {
    lines += TitleAsWritten(listed.title);
    lines += L'\n';
  }
  output.Write(lines);
  return core::kExitDone;
}

int Run(const core::HelpCommand&, Output& output) {
  output.Show(Utf8ToWide(core::kUsage));
  return core::kExitDone;
}

int Run(const core::UsageError& error, Output& output) {
  output.Tell(L"Pellmora: " + Utf8ToWide(error.message) + L"\n\n" + Utf8ToWide(core::kUsage));
  return core::kExitUsage;
}

int Run(const core::MoveCommand& move, Output& output) {
  int x = 0;
  int y = 0;
  try {
    x = core::ParseCoordinate(move.x);
    y = core::ParseCoordinate(move.y);
  } catch (const core::CoordinateError&) {
    output.Tell(L"Please enter numbers only");
    return core::kExitNotANumber;
  }
  // The title as the list shows it or whole, as it is or as --list writes it, compared
  // exactly: case and every character.
  const std::wstring title = Utf8ToWide(move.title);
  const std::vector<ListedWindow> listed = ListedWindows();
  const auto target =
      std::ranges::find_if(listed, [&](const ListedWindow& w) { return IsNamed(w, move.title); });
  const MoveOutcome outcome =
      target == listed.end() ? MoveOutcome::kGone : MoveFrameTo(target->window, x, y);
  switch (outcome) {
    case MoveOutcome::kMoved:
      return core::kExitDone;
    case MoveOutcome::kPosted:
      output.Tell(L"The window titled " + Quoted(title) +
                  L" does not answer; it moves as soon as it does");
      return core::kExitMovePosted;
    case MoveOutcome::kGone:
      break;
  }
  output.Tell(L"No window is titled " + Quoted(title));
  return core::kExitNoSuchWindow;
}

}  // namespace

std::optional<int> RunCommandLine() {
  const std::vector<std::string> arguments = Arguments();
  if (arguments.empty()) {
    return std::nullopt;
  }
  Output output;
  return std::visit([&](const auto& command) { return Run(command, output); },
                    core::ReadCommandLine(arguments));
}
