// Usage: type_into_console <file> <program> [<argument>...]
//
// Types the text of <file> (UTF-8; a line feed is Enter, U+001A is Ctrl+Z) into a console of its
// own, as a user types it at the prompt, then runs <program> with its arguments in that console,
// reading it as its standard input, with this program's standard output and error, and exits
// with the program's exit code; 99 when something on the way failed. A test that started it keeps
// its own console, whatever it is, and reads what the program wrote from the handles it gave.

#include <string>
#include <vector>

#include "forms/text.h"
#include "forms/unique_handle.h"
#include "forms/win32.h"

// After windows.h, which it needs.
#include <shellapi.h>

namespace {

using pellmora::forms::UniqueKernelHandle;

constexpr int kFailed = 99;
constexpr DWORD kPatienceMs = 15'000;

using UniqueArgv = pellmora::forms::UniqueHandle<LPWSTR*, &LocalFree>;

std::string FileText(const std::wstring& path) {
  const UniqueKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (file.get() != INVALID_HANDLE_VALUE &&
         ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
    text.append(buffer, got);
  }
  return text;
}

// The key presses that type `text`, each down and up.
std::vector<INPUT_RECORD> KeysTyping(const std::wstring& text) {
  std::vector<INPUT_RECORD> keys;
  for (const wchar_t c : text) {
    KEY_EVENT_RECORD key{};
    key.wRepeatCount = 1;
    key.uChar.UnicodeChar = c;
    if (c == L'\n') {
      key.uChar.UnicodeChar = L'\r';
      key.wVirtualKeyCode = VK_RETURN;
    } else if (c == 0x1A) {
      key.wVirtualKeyCode = 'Z';
      key.dwControlKeyState = LEFT_CTRL_PRESSED;
    }
    for (const BOOL down : {TRUE, FALSE}) {
      INPUT_RECORD record{};
      record.EventType = KEY_EVENT;
      record.Event.KeyEvent = key;
      record.Event.KeyEvent.bKeyDown = down;
      keys.push_back(record);
    }
  }
  return keys;
}

int Run(const std::vector<std::wstring>& arguments) {
  if (arguments.size() < 2) {
    return kFailed;
  }
  const std::vector<INPUT_RECORD> keys =
      KeysTyping(pellmora::forms::Utf8ToWide(FileText(arguments[0])));
  // What the test gave, before the console of our own takes the standard handles' place.
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  FreeConsole();
  if (!AllocConsole()) {
    return kFailed;
  }
  SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
  const UniqueKernelHandle input(CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                             OPEN_EXISTING, 0, nullptr));
  DWORD written = 0;
  if (input.get() == INVALID_HANDLE_VALUE ||
      !WriteConsoleInputW(input.get(), keys.data(), static_cast<DWORD>(keys.size()), &written) ||
      written != keys.size()) {
    return kFailed;
  }

  std::wstring commandLine = L"\"" + arguments[1] + L"\"";
  for (std::size_t i = 2; i < arguments.size(); ++i) {
    commandLine += L" \"" + arguments[i] + L"\"";
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = output;
  startup.hStdError = error;
  SetHandleInformation(output, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  SetHandleInformation(error, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(arguments[1].c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &started)) {
    return kFailed;
  }
  const UniqueKernelHandle process(started.hProcess);
  const UniqueKernelHandle thread(started.hThread);
  // A program still reading after this waits for keys that will never come.
  DWORD exitCode = kFailed;
  if (WaitForSingleObject(process.get(), kPatienceMs) != WAIT_OBJECT_0) {
    TerminateProcess(process.get(), kFailed);
    return kFailed;
  }
  if (!GetExitCodeProcess(process.get(), &exitCode)) {
    return kFailed;
  }
  return static_cast<int>(exitCode);
}

}  // namespace

int main() {
  int count = 0;
  const UniqueArgv argv(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!argv || count < 1) {
    return kFailed;
  }
  return Run(std::vector<std::wstring>(argv.get() + 1, argv.get() + count));
}
