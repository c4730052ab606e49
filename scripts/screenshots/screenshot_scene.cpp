// Sets the scene for the README's pictures, for scripts/screenshots.sh: a few ordinary windows,
// Pellmora started next to them with one of them selected, then its "Please enter numbers only"
// message. The script takes the pictures; this program tells it where to look and when.
//
// Usage: screenshot_scene --program=<Pellmora.exe> --state=<folder>
// (Windows paths: the Wine harness turns the script's host paths into them.)
//
// Writes <folder>/main.rect, the outer frame of the main window as "left top right bottom" in
// screen pixels, once it is drawn, and waits for the script to create <folder>/main.done; then
// the same with dialog.rect and dialog.done for the message box. Ends Pellmora and exits with 0
// when everything went as it should, with 1 (and a line on stderr) otherwise.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "forms/text.h"
#include "pellmora_process.h"
#include "test_windows.h"

namespace {

using pellmora::e2e::FrameOf;
using pellmora::e2e::PellmoraProcess;
using pellmora::e2e::WaitFor;
using pellmora::testing::PressKey;
using pellmora::testing::TestWindow;

// The script takes its time with the pictures on a slow machine, but not forever.
constexpr auto kScriptPatience = std::chrono::minutes(3);

struct Failure {
  std::string what;
};

void Check(bool condition, const char* what) {
  if (!condition) {
    throw Failure{what};
  }
}

// Lets everything on screen be drawn: the thread of `window` paints what it has to now.
void DrawNow(const PellmoraProcess& program, HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  Check(program.HandlesQueuedMessages(), "Pellmora does not answer");
}

// Tells the script where `window` is and waits until it has taken its picture.
void Pose(const std::filesystem::path& state, const std::string& name, HWND window) {
  const RECT frame = FrameOf(window);
  const std::filesystem::path written = state / (name + ".rect.part");
  {
    std::ofstream out(written, std::ios::binary);
    out << frame.left << ' ' << frame.top << ' ' << frame.right << ' ' << frame.bottom << '\n';
    Check(static_cast<bool>(out), "cannot write to the state folder");
  }
  std::filesystem::rename(written, state / (name + ".rect"));
  const std::filesystem::path done = state / (name + ".done");
  Check(WaitFor([&] { return std::filesystem::exists(done); }, kScriptPatience),
        "the script did not take its picture");
}

void Run(const std::wstring& programPath, const std::filesystem::path& state) {
  // Windows one might well have open, all away from where Pellmora shows itself.
  const char* titles[] = {"Holiday photos", "Quarterly report - Draft", "Shopping list",
                          "Inbox (3 unread)"};
  std::vector<TestWindow> windows;
  windows.reserve(std::size(titles));
  for (int i = 0; i < static_cast<int>(std::size(titles)); ++i) {
    windows.emplace_back(TestWindow::Options{
        .ansiTitle = titles[i], .left = 20 + 30 * i, .top = 20 + 40 * i, .width = 420});
  }

  PellmoraProcess program(programPath);
  Check(program.Started(), "Pellmora's main window did not appear");
  const auto& controls = program.Controls();
  Check(controls.list && controls.left && controls.top && controls.move,
        "Pellmora's controls were not found");
  Check(program.BringToFront(), "Pellmora did not come to the front");

  // The main window with a window picked, as it is just before the user moves it.
  const std::vector<std::wstring> entries = program.ListEntries();
  int pick = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == L"Quarterly report - Draft") {
      pick = static_cast<int>(i);
    }
  }
  Check(pick >= 0, "our windows are not listed");
  Check(program.TabTo(controls.list), "Tab does not reach the list");
  PressKey(VK_HOME);
  for (int i = 0; i < pick; ++i) {
    PressKey(VK_DOWN);
  }
  Check(WaitFor([&] { return program.SelectedEntry() == pick; }), "the entry was not selected");
  DrawNow(program, program.Window());
  Pose(state, "main", program.Window());

  // "abc" for x, and Move window.
  Check(program.TabTo(controls.left), "Tab does not reach x (left)");
  Check(pellmora::e2e::Type(L"abc"), "cannot type abc on this keyboard");
  Check(WaitFor([&] { return program.TextOf(controls.left) == L"abc"; }), "abc was not typed");
  Check(program.TabTo(controls.move), "Tab does not reach Move window");
  PressKey(VK_SPACE);
  HWND dialog = nullptr;
  Check(WaitFor([&] {
          const std::vector<HWND> open = program.Dialogs();
          dialog = open.empty() ? nullptr : open.front();
          return dialog && GetForegroundWindow() == dialog;
        }),
        "no message box came up");
  DrawNow(program, dialog);
  Pose(state, "dialog", dialog);

  Check(pellmora::e2e::Click(pellmora::e2e::ButtonTitled(dialog, L"&OK")), "cannot click OK");
  Check(WaitFor([&] { return !IsWindow(dialog); }), "the message box stayed");
  PostMessageW(program.Window(), WM_CLOSE, 0, 0);
  const std::optional<DWORD> exitCode = program.WaitForExit();
  Check(exitCode == 0u, "Pellmora did not end with 0");
}

}  // namespace

int main(int argc, char** argv) {
  std::wstring programPath;
  std::filesystem::path state;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.starts_with("--program=")) {
      programPath = pellmora::forms::Utf8ToWide(argument.substr(10));
    } else if (argument.starts_with("--state=")) {
      state = pellmora::forms::Utf8ToWide(argument.substr(8));
    }
  }
  if (programPath.empty() || state.empty()) {
    std::fprintf(stderr, "usage: screenshot_scene --program=<Pellmora.exe> --state=<folder>\n");
    return 2;
  }
  try {
    Run(programPath, state);
  } catch (const Failure& failure) {
    std::fprintf(stderr, "screenshot_scene: %s\n", failure.what.c_str());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "screenshot_scene: %s\n", error.what());
    return 1;
  }
  return 0;
}
