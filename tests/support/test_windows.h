#pragma once

// Real top-level windows for tests, and ways to wait for the window manager without sleeping
// blindly.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/form_geometry.h"
#include "forms/unique_handle.h"

namespace pellmora::testing {

// A plain top-level window of the test's own, destroyed with this object.
class TestWindow {
 public:
  struct Options {
    std::string ansiTitle = {};
    std::wstring title = {};  // set through the Unicode interface instead, when not empty
    bool visible = true;
    int left = 100;
    int top = 100;
    int width = 300;
    int height = 200;
    DWORD style = WS_OVERLAPPEDWINDOW;  // WS_VISIBLE is added when `visible`
  };

  explicit TestWindow(const Options& options);
  HWND Handle() const { return window_.get(); }

 private:
  forms::UniqueWindow window_;
};

// A window of the test's own titled `title` through the Unicode interface, of the options'
// default size.
std::unique_ptr<TestWindow> WindowTitled(const std::wstring& title, int left, int top,
                                         bool visible = true);

// Dispatches messages, with the forms' keyboard handling, until `done` holds or `timeout` passes.
// Returns whether `done` held.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Dispatches what is queued now.
void PumpPending();

// Key presses as the user makes them, sent to the foreground window. A press, with Shift held
// around it when asked, goes to the window manager in one piece.
void PressKey(WORD virtualKey, bool withShift = false);
void PressKeyDown(WORD virtualKey);
void PressKeyUp(WORD virtualKey);

// Brings `window` to the foreground and waits until it has the keyboard.
bool BringToFront(HWND window);

// Pixels per inch of the screen, as the system reports them to this DPI-aware program.
using forms::ScreenPpi;

// The top-level windows, shown or not, in enumeration order.
std::vector<HWND> TopLevelWindows();

// The top-level windows of process `processId`, shown or not, in enumeration order.
std::vector<HWND> TopLevelWindowsOf(DWORD processId);

// Pellmora's main window (visible, of class TForm1) in process `processId`, or null.
HWND MainWindowOf(DWORD processId);

// What the list shows, found without Pellmora: the visible top-level windows with a title, in
// enumeration order.
std::vector<HWND> VisibleTitledWindows();

// The handles of the visible top-level windows titled `ansiTitle`, in enumeration order.
std::vector<HWND> TopLevelWindowsTitled(const std::string& ansiTitle);

}  // namespace pellmora::testing
