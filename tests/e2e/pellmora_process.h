#pragma once

// The built Pellmora.exe, run as a process of its own and driven from outside, the way a user
// drives it: real key presses and mouse clicks into its window, which is looked at only through
// what any other program can see of it.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "started_process.h"
#include "dialogs.h"
#include "forms/win32.h"
#include "rects.h"
#include "test_titles.h"
#include "test_windows.h"

namespace pellmora::e2e {

// Generous: a loaded CI machine under Wine can take seconds for what normally takes milliseconds.
inline constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(20);

// The controls of the main window, found by class, text and position.
struct MainWindowControls {
  HWND list = nullptr;     // the only list box
  HWND left = nullptr;     // the upper of the two edit fields: x (left)
  HWND top = nullptr;      // the lower one: y (top)
  HWND move = nullptr;     // push button "Move window"
  HWND refresh = nullptr;  // push button "Refresh"
};

// A message box as the user saw it.
using ShownMessage = testing::SeenDialog;

class PellmoraProcess {
 public:
  // Starts `exePath` and waits until its main window is on screen. Check Started(). Throws
  // std::runtime_error when the program cannot be started at all. The process is ended, if it
  // still runs, when this object goes.
  explicit PellmoraProcess(const std::wstring& exePath);

  bool Started() const { return window_ != nullptr; }
  HWND Window() const { return window_; }
  const MainWindowControls& Controls() const { return controls_; }

  // The control that has the keyboard focus in Pellmora's GUI thread.
  HWND Focus() const;

  // Makes the main window the foreground window, as clicking its task bar button would.
  bool BringToFront() const;
  // Presses Tab, as often as it takes (a round at most), until `control` has the focus.
  bool TabTo(HWND control) const;

  // The list's entries, read from outside.
  std::vector<std::wstring> ListEntries() const;
  int SelectedEntry() const;
  std::wstring TextOf(HWND control) const;
  // The selected characters of an edit field: first, one past the last.
  std::pair<int, int> Selection(HWND field) const;

  // Waits until the process has ended; its exit code, or nothing when it did not end in time.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout = kPatience);
  // Closes the dialogs left open (by a failed check, say), then the main window, and waits for
  // the process to end; its exit code, or nothing when it did not end in time.
  std::optional<DWORD> Close();

  // Whether the GUI thread takes a probe posted now from its queue, behind everything posted
  // before it. Once it has, a handler that was running then has returned, or sits in a modal
  // loop of its own (a message box's): a handler still at work cannot take it, not even one
  // that answers sent messages while it waits for another program. Leaves nothing changed.
  bool HandlesQueuedMessages() const;

  // The visible dialogs of Pellmora's GUI thread.
  std::vector<HWND> Dialogs() const;
  // Waits for a dialog to be shown; the first one, or null when none came.
  HWND WaitForDialog() const;
  // Every dialog window of the thread, shown or not (one being built counts).
  int DialogWindowCount() const;

 private:
  testing::StartedProcess process_;
  HWND window_ = nullptr;
  DWORD guiThread_ = 0;
  MainWindowControls controls_;
};

// What a dialog shows, read from outside.
inline ShownMessage Inspect(HWND dialog) {
  return testing::InspectDialog(dialog);
}

// The push button titled `text` inside `parent`, if any.
HWND ButtonTitled(HWND parent, const std::wstring& text);

// Real input, as from the keyboard and the mouse, for whichever window is in the foreground.
// Single keys: testing::PressKey.

// Types `text` key by key; false, typing nothing, when a character needs a modifier on this
// keyboard. Modifiers are best left alone: whenever another top-level window becomes active,
// Wine's X11 driver sets the state of every key to what the X server says, a little later and
// in whichever process owns that window; the X server knows nothing of keys pressed with
// SendInput, so a Ctrl or Shift held down at that moment is let go.
bool Type(const std::wstring& text);
// Clicks the left mouse button at `point` (screen pixels) or at the centre of `window`.
bool ClickAt(POINT point);
bool Click(HWND window);

// The window's outer frame in screen pixels.
using testing::FrameOf;

using testing::WithProcessId;

// Dispatches this thread's messages until `done` holds or `timeout` passes; whether it held.
// The test's own windows answer Pellmora meanwhile (moving one of them waits for their thread).
inline bool WaitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = kPatience) {
  return testing::PumpUntil(done, timeout);
}

}  // namespace pellmora::e2e
