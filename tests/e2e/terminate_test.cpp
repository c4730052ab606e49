// How a program of Pellmora's ends when an exception escapes where none may: with the exit code of
// an unexpected failure, a line for a script that gave standard error, and no box, whichever kind
// of program it is and however it was started.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line_run.h"
#include "pellmora_process.h"
#include "test_windows.h"

namespace {

using pellmora::e2e::Finished;
using pellmora::e2e::Streams;

// The probe programs lie beside this test's own.
std::wstring Beside(const wchar_t* file) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1) + file;
}

TEST(Terminate, EndsWithTheFailureCodeAndNoBoxInEitherKindOfProgram) {
  struct Case {
    const char* what;
    const wchar_t* probe;
    Streams streams;
  };
  const Case cases[] = {
      {"windowed, from a shortcut", L"terminate_probe_windowed.exe", Streams::kNone},
      {"windowed, from a script", L"terminate_probe_windowed.exe", Streams::kPipes},
      {"console, from a script", L"terminate_probe_console.exe", Streams::kPipes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A box left open would keep the probe running: it is seen, and closed so that the run ends.
    int boxes = 0;
    const Finished finished = pellmora::e2e::RunPellmora(
        L"", c.streams,
        [&](DWORD id) {
          for (HWND window : pellmora::testing::TopLevelWindowsOf(id)) {
            if (IsWindowVisible(window)) {
              ++boxes;
              PostMessageW(window, WM_CLOSE, 0, 0);
              pellmora::e2e::WaitFor([&] { return !IsWindow(window); });
            }
          }
        },
        Beside(c.probe));
    EXPECT_EQ(finished.exitCode, 7u) << "7 is an unexpected failure; 3 means no such window";
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(finished.windowsMade, 0);
    if (c.streams == Streams::kPipes) {
      EXPECT_EQ(finished.err, "Pellmora: the probe failed on purpose\r\n");
      EXPECT_EQ(finished.out, "");
    }
  }
}

}  // namespace
