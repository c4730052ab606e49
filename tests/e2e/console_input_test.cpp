// Pellmora.com reading a layout typed into the console it runs in (`--restore -`): the
// characters as typed, whatever code page the console has.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line_run.h"
#include "details_line.h"
#include "forms/text.h"
#include "pellmora_process.h"
#include "program_path.h"
#include "rects.h"
#include "temp_file.h"
#include "test_titles.h"
#include "test_windows.h"

namespace {

using pellmora::e2e::Finished;
using pellmora::e2e::FrameOf;
using pellmora::e2e::HandleText;
using pellmora::e2e::OwnProgramFile;
using pellmora::forms::WideToUtf8;

// The helper that types into a console of its own lies beside this test's program.
std::wstring TypistPath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring own(path);
  return own.substr(0, own.find_last_of(L"\\/") + 1) + L"type_into_console.exe";
}

TEST(ConsoleInput, RestoreReadsALayoutTypedIntoTheConsoleInItsOwnCharacters) {
  ASSERT_FALSE(pellmora::testing::ConsoleProgramPath().empty())
      << "pass --console-program=<path of Pellmora.com>";
  // Letters that no single-byte code page has all of, and one beyond the first plane.
  const std::wstring title = pellmora::testing::WithProcessId(
      std::wstring(L"Pellmora Gr\u00F6\u00DFe \u0436 \u7A93 ") + L"\xD83D\xDE00");
  pellmora::testing::TestWindow target(
      {.title = title, .left = 100, .top = 120, .width = 300, .height = 200});
  const std::string line = HandleText(target.Handle()) + "\t" + OwnProgramFile() +
                           "\t240\t160\t300\t200\tnormal\t" + WideToUtf8(title);

  // Typed into the console before Pellmora starts there: the console keeps the keys until it
  // reads them. Ctrl+Z on a line of its own ends the input.
  const pellmora::e2e::TempFile typed(line + "\n\x1A\n");
  const Finished finished = pellmora::e2e::RunPellmora(
      pellmora::testing::Quoted(typed.Path()) + L" " +
          pellmora::testing::Quoted(pellmora::testing::ConsoleProgramPath()) + L" --restore -",
      pellmora::e2e::Streams::kPipes, {}, TypistPath());
  EXPECT_EQ(finished.exitCode, 0u) << finished.err;
  EXPECT_EQ(finished.err, "");
  EXPECT_TRUE(finished.out.ends_with("\tnormal\t" + WideToUtf8(title) + "\r\n"))
      << "the line of the window put back: " << finished.out;
  const RECT frame = FrameOf(target.Handle());
  EXPECT_TRUE(pellmora::testing::SameRect(frame, RECT{240, 160, 540, 360}))
      << "at (" << frame.left << ", " << frame.top << ")";
}

}  // namespace
