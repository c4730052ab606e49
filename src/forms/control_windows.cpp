#include "forms/control_windows.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "forms/errors.h"
#include "forms/text.h"

namespace pellmora::forms {
namespace {

constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL, which dialog keys send

// A control that holds children (a group box, which is a button) keeps their notifications and
// colour requests to itself and leaves its inside unpainted; this passes the messages on to the
// form and paints the inside in the form's colour.
LRESULT CALLBACK ParentControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR) noexcept {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
      return TRUE;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, ParentControlProc, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

void ControlWindows::Create(std::span<const FormControl> controls, HWND form, HFONT font) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  int id = kFirstControlId;
  for (const FormControl& entry : controls) {
    const core::BoundControl& row = entry.layout;
    const ComponentKind& kind = entry.control.Kind();
    HWND parent = row.parent ? controls[*row.parent].control.hwnd_ : form;
    HWND window =
        CreateWindowExW(kind.exStyle, kind.windowClass, Utf8ToWide(row.text).c_str(),
                        kind.style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
    if (!window) {
      const DWORD error = GetLastError();
      ThrowError(error, "CreateWindowEx for " + row.where);
    }
    entry.control.hwnd_ = window;
    entry.control.OnCreated();
    entry.control.SetFont(font);
    if (kind.traits.holdsChildren) {
      SetWindowSubclass(window, ParentControlProc, 0, 0);
    }
  }
}

void ControlWindows::ApplyWindowOrder(std::span<const FormControl> controls) {
  // By tab order, those without one last, ties in creation order: each goes in after every
  // control placed before it whose turn is not later. A form has a handful of controls, and
  // std::stable_sort's merging would add 3 KiB to the program.
  const auto turn = [](const FormControl* entry) {
    return entry->layout.tabOrder.value_or(INT_MAX);
  };
  std::vector<const FormControl*> order;
  for (const FormControl& entry : controls) {
    if (!entry.layout.labels) {
      const int ownTurn = turn(&entry);
      order.insert(std::ranges::find_if(
                       order, [&](const FormControl* placed) { return turn(placed) > ownTurn; }),
                   &entry);
    }
  }
  for (const FormControl& label : controls) {
    if (label.layout.labels) {
      const FormControl* labelled = &controls[*label.layout.labels];
      order.insert(std::ranges::find(order, labelled), &label);
    }
  }

  std::vector<std::pair<HWND, HWND>> lastOfParent;  // parent, last child placed
  for (const FormControl* entry : order) {
    HWND control = entry->control.hwnd_;
    HWND parent = GetParent(control);
    auto last = std::ranges::find(lastOfParent, parent, &std::pair<HWND, HWND>::first);
    HWND after = last == lastOfParent.end() ? HWND_TOP : last->second;
    SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (last == lastOfParent.end()) {
      lastOfParent.emplace_back(parent, control);
    } else {
      last->second = control;
    }
  }
}

void ControlWindows::Forget(std::span<const FormControl> controls) {
  for (const FormControl& entry : controls) {
    entry.control.hwnd_ = nullptr;
  }
}

}  // namespace pellmora::forms
