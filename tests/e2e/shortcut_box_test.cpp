// Pellmora.exe started from a shortcut, without standard handles or a console: everything one
// command has to say comes in one box at its end, however many messages it has.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line_run.h"
#include "forms/text.h"
#include "message_box_checks.h"
#include "pellmora_process.h"
#include "program_path.h"
#include "temp_file.h"
#include "test_titles.h"
#include "test_windows.h"

namespace {

using pellmora::e2e::Finished;
using pellmora::e2e::Streams;
using pellmora::forms::WideToUtf8;
using pellmora::testing::WithProcessId;

class FromAShortcut : public pellmora::testing::ProgramTest {};

TEST_F(FromAShortcut, RestoreTellsEveryMissingWindowInOneBox) {
  if (GetConsoleWindow()) {
    GTEST_SKIP() << "the test runs in a console, which Pellmora would write to";
  }
  const std::wstring first = WithProcessId(std::wstring(L"Pellmora missing first"));
  const std::wstring second = WithProcessId(std::wstring(L"Pellmora missing second"));
  const pellmora::e2e::TempFile layout(
      "0x1\tnowhere.exe\t10\t20\t300\t200\tnormal\t" + WideToUtf8(first) +
      "\r\n0x2\tnowhere.exe\t30\t40\t300\t200\tmaximized\t" + WideToUtf8(second) + "\r\n");
  const std::wstring firstMissing = L"No window of nowhere.exe is titled \"" + first + L"\"";
  const std::wstring secondMissing = L"No window of nowhere.exe is titled \"" + second + L"\"";

  // Each box is read and closed as it comes: a second one could only come after the first.
  std::vector<pellmora::e2e::ShownMessage> seen;
  const Finished finished = pellmora::e2e::RunPellmora(
      L"--restore \"" + layout.Path() + L"\"", Streams::kNone, [&](DWORD id) {
        for (HWND window : pellmora::testing::TopLevelWindowsOf(id)) {
          if (IsWindowVisible(window) && pellmora::e2e::ButtonTitled(window, L"&OK")) {
            seen.push_back(pellmora::e2e::Inspect(window));
            PostMessageW(pellmora::e2e::ButtonTitled(window, L"&OK"), BM_CLICK, 0, 0);
            pellmora::e2e::WaitFor([&] { return !IsWindow(window); });
          }
        }
      });
  EXPECT_EQ(finished.exitCode, 3u);
  ASSERT_EQ(seen.size(), 1u) << "one box for the whole command";
  EXPECT_TRUE(
      pellmora::testing::IsPlainMessageBox(seen[0], firstMissing + L"\n" + secondMissing, nullptr));

  // A script that gave standard error reads both there, and no box waits for a click.
  const Finished scripted =
      pellmora::e2e::RunPellmora(L"--restore \"" + layout.Path() + L"\"", Streams::kErrorOnly);
  EXPECT_EQ(scripted.exitCode, 3u);
  EXPECT_EQ(scripted.windowsMade, 0);
  EXPECT_EQ(scripted.err, WideToUtf8(firstMissing + L"\r\n" + secondMissing + L"\r\n"));
}

}  // namespace
