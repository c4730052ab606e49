/*
 * Drives a running Pellmora through window messages and real input. The constructor waits for the
 * main window and stores its handle, its GUI thread id and its controls' handles; the member
 * functions work from these, so check Started() first. Reads go through Ask, which has a time
 * limit, and changes are awaited by polling with WaitFor. The input functions at the end act on
 * whatever is in the foreground, so BringToFront comes before them.
 */
#include "pellmora_process.h"

#include <algorithm>
#include <iterator>

#include "window_text.h"

namespace pellmora::e2e {
namespace {

using pellmora::testing::CaptionOf;
using pellmora::testing::ClassOf;
using pellmora::testing::DescendantsOf;
using pellmora::testing::IsPushButton;

// SendMessage that gives up instead of hanging the test when Pellmora does not answer.
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL,
                           static_cast<UINT>(kPatience.count()), &result)) {
    // The same value as LB_ERR, so a silent window and a refusing list box look alike to the
    // callers.
    return -1;
  }
  return static_cast<LRESULT>(result);
}

MainWindowControls FindControls(HWND window) {
  MainWindowControls controls;
  std::vector<HWND> edits;
  for (HWND child : DescendantsOf(window)) {
    const std::wstring className = ClassOf(child);
    if (className == L"ListBox") {
      controls.list = child;
    } else if (className == L"Edit") {
      edits.push_back(child);
    } else if (IsPushButton(child) && CaptionOf(child) == L"Move window") {
      controls.move = child;
    } else if (IsPushButton(child) && CaptionOf(child) == L"Refresh") {
      controls.refresh = child;
    }
  }
  // With any other number of edit fields, left and top stay null. The frames decide which is the
  // upper one, not the order DescendantsOf gives.
  if (edits.size() == 2) {
    std::ranges::sort(edits, {}, [](HWND edit) { return FrameOf(edit).top; });
    controls.left = edits[0];
    controls.top = edits[1];
  }
  return controls;
}

// A mouse event at `point` (screen pixels of the primary monitor), in the normalised units
// of absolute input: 65536 to the screen's width and height, rounded up so that they map back
// to exactly this pixel.
INPUT MouseAt(POINT point, DWORD buttonFlags) {
  const LONG width = GetSystemMetrics(SM_CXSCREEN);
  const LONG height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // On a screen 1920 wide, x = 100 gives 3414, and 3414 * 1920 / 65536 is 100 again; rounded down
  // it would be 3413, which maps to 99. The product needs 64 bits: from x = 32768 on it no longer
  // fits a LONG.
  input.mi.dx = static_cast<LONG>((static_cast<long long>(point.x) * 65536 + width - 1) / width);
  input.mi.dy = static_cast<LONG>((static_cast<long long>(point.y) * 65536 + height - 1) / height);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlags;
  return input;
}

}  // namespace

PellmoraProcess::PellmoraProcess(const std::wstring& exePath) : process_(exePath) {
  HWND found = nullptr;
  // After a timeout window_, guiThread_ and controls_ keep their empty defaults, and Started() is
  // false.
  if (WaitFor([&] { return (found = testing::MainWindowOf(process_.Id())) != nullptr; })) {
    window_ = found;
    guiThread_ = GetWindowThreadProcessId(window_, nullptr);
    controls_ = FindControls(window_);
  }
}

HWND PellmoraProcess::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(guiThread_, &info) ? info.hwndFocus : nullptr;
}

bool PellmoraProcess::BringToFront() const {
  SetForegroundWindow(window_);
  return WaitFor([this] { return GetForegroundWindow() == window_ && Focus() != nullptr; });
}

bool PellmoraProcess::TabTo(HWND control) const {
  for (int i = 0; i < 6 && Focus() != control; ++i) {
    // The other process handles the key later, so each Tab waits for the focus to leave `before`;
    // pressing on at once could run past `control`.
    const HWND before = Focus();
    testing::PressKey(VK_TAB);
    if (!WaitFor([&] { return Focus() != before; })) {
      break;
    }
  }
  return Focus() == control;
}

std::vector<std::wstring> PellmoraProcess::ListEntries() const {
  std::vector<std::wstring> entries;
  const LRESULT count = Ask(controls_.list, LB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = Ask(controls_.list, LB_GETTEXTLEN, static_cast<WPARAM>(i));
    // LB_GETTEXTLEN does not count the terminating null that LB_GETTEXT writes: an entry of 5
    // characters needs 6 here and is cut back to 5 below.
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    const LRESULT copied = Ask(controls_.list, LB_GETTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length)));
    entries.push_back(std::move(text));
  }
  return entries;
}

int PellmoraProcess::SelectedEntry() const {
  return static_cast<int>(Ask(controls_.list, LB_GETCURSEL));
}

std::wstring PellmoraProcess::TextOf(HWND control) const {
  const LRESULT length = Ask(control, WM_GETTEXTLENGTH);
  std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
  const LRESULT copied =
      Ask(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length)));
  return text;
}

std::pair<int, int> PellmoraProcess::Selection(HWND field) const {
  // Two 16-bit halves: with characters 2 to 4 selected the result is 2 and 5. No answer (-1) reads
  // as 65535 and 65535.
  const LRESULT range = Ask(field, EM_GETSEL);
  return {LOWORD(range), HIWORD(range)};
}

std::optional<DWORD> PellmoraProcess::WaitForExit(std::chrono::milliseconds timeout) {
  WaitFor([this] { return process_.HasEnded(); }, timeout);
  return process_.ExitCode();
}

bool PellmoraProcess::HandlesQueuedMessages() const {
  // The list's horizontal extent: it has no horizontal scroll bar, so the extent shows nowhere,
  // and reading it is answered at once, also by a thread that waits.
  const LRESULT extent = Ask(controls_.list, LB_GETHORIZONTALEXTENT);
  if (extent < 0) {
    return false;
  }
  // Differs from the current extent, so seeing it proves that the message was handled: from 0, the
  // probe is 1. It is posted because a sent message would be answered ahead of the queue.
  const WPARAM probe = static_cast<WPARAM>(extent) + 1;
  const bool handled =
      PostMessageW(controls_.list, LB_SETHORIZONTALEXTENT, probe, 0) && WaitFor([&] {
        return Ask(controls_.list, LB_GETHORIZONTALEXTENT) == static_cast<LRESULT>(probe);
      });
  Ask(controls_.list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent));
  return handled;
}

std::vector<HWND> PellmoraProcess::Dialogs() const {
  return testing::DialogsOf(guiThread_, /*visibleOnly=*/true);
}

HWND PellmoraProcess::WaitForDialog() const {
  HWND dialog = nullptr;
  WaitFor([&] {
    const std::vector<HWND> open = Dialogs();
    dialog = open.empty() ? nullptr : open.front();
    return dialog != nullptr;
  });
  return dialog;
}

std::optional<DWORD> PellmoraProcess::Close() {
  // Dialogs go first: while a modal one is open, a handler of the program is still inside its
  // loop. Posting keeps a slow program from holding up the test here.
  for (HWND dialog : Dialogs()) {
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  }
  WaitFor([&] { return Dialogs().empty(); });
  PostMessageW(window_, WM_CLOSE, 0, 0);
  return WaitForExit();
}

int PellmoraProcess::DialogWindowCount() const {
  return static_cast<int>(testing::DialogsOf(guiThread_, /*visibleOnly=*/false).size());
}

HWND ButtonTitled(HWND parent, const std::wstring& text) {
  for (HWND child : DescendantsOf(parent)) {
    if (IsPushButton(child) && CaptionOf(child) == text) {
      return child;
    }
  }
  return nullptr;
}

bool Type(const std::wstring& text) {
  std::vector<BYTE> keys;
  // Looks up every character before pressing a key, so a refusal leaves nothing typed. The high
  // byte is the shift state: on a US keyboard `a` has 0 and passes, `A` has 1 and is refused.
  for (wchar_t c : text) {
    const SHORT key = VkKeyScanW(c);
    if (key == -1 || HIBYTE(key) != 0) {
      return false;
    }
    keys.push_back(LOBYTE(key));
  }
  for (BYTE key : keys) {
    testing::PressKey(key);
  }
  return true;
}

bool ClickAt(POINT point) {
  // Every event says where it happens. Setting the pointer first and clicking wherever it is
  // would race with Wine's X11 driver: the pointer motion it reports back from the X server
  // can arrive late and put the pointer back where an earlier move left it.
  INPUT inputs[] = {MouseAt(point, 0), MouseAt(point, MOUSEEVENTF_LEFTDOWN),
                    MouseAt(point, MOUSEEVENTF_LEFTUP)};
  // Success means that the three events were queued, not that the program has handled the click;
  // its effect has to be awaited separately.
  const UINT sent = SendInput(static_cast<UINT>(std::size(inputs)), inputs, sizeof(INPUT));
  testing::PumpPending();
  return sent == std::size(inputs);
}

bool Click(HWND window) {
  const RECT frame = FrameOf(window);
  return ClickAt({(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
}

}  // namespace pellmora::e2e
