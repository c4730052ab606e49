#include "forms/message_box.h"

#include <algorithm>
#include <string>

#include "forms/device_context.h"
#include "forms/dialog_template.h"
#include "forms/errors.h"
#include "forms/unique_handle.h"

namespace pellmora::forms {
namespace {

constexpr int kOkButtonId = 1;
constexpr wchar_t kOkButtonText[] = L"&OK";

using TaskDialogIndirectFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// Looked up at run time: only version 6 of the common controls has it, and a static import
// would keep the program from starting where it is missing.
TaskDialogIndirectFunction FindTaskDialogIndirect() {
  HMODULE commonControls = GetModuleHandleW(L"comctl32.dll");
  if (!commonControls) {
    return nullptr;
  }
  FARPROC found = GetProcAddress(commonControls, "TaskDialogIndirect");
  return reinterpret_cast<TaskDialogIndirectFunction>(reinterpret_cast<void (*)()>(found));
}

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kStaticAtom = 0x0082;
constexpr int kTextId = 100;

// Margins and sizes of our own dialog, in dialog units.
constexpr short kMargin = 10;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kMinTextWidth = 120;

// Fits the dialog around its text: the text is measured in the dialog's own font.
void FitToText(HWND dialog) {
  HWND text = GetDlgItem(dialog, kTextId);
  HWND button = GetDlgItem(dialog, kOkButtonId);
  // Horizontal dialog units convert by the font's width, vertical ones by its height.
  RECT units{0, 0, kMinTextWidth, kMargin};
  MapDialogRect(dialog, &units);
  const int minTextWidth = units.right;
  const int margin = units.bottom;
  RECT buttonSize{0, 0, kButtonWidth, kButtonHeight};
  MapDialogRect(dialog, &buttonSize);

  std::wstring message(static_cast<std::size_t>(GetWindowTextLengthW(text)) + 1, L'\0');
  message.resize(static_cast<std::size_t>(
      GetWindowTextW(text, message.data(), static_cast<int>(message.size()))));
  RECT measured{0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, 0};
  {
    WindowDC dc(text);
    ScopedSelect font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(text, WM_GETFONT, 0, 0)));
    DrawTextW(dc.get(), message.c_str(), static_cast<int>(message.size()), &measured,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  }

  const int textWidth = std::max<int>(measured.right, minTextWidth);
  const int textHeight = measured.bottom;
  const int clientWidth = textWidth + 2 * margin;
  const int clientHeight = margin + textHeight + margin + buttonSize.bottom + margin;
  SetWindowPos(text, nullptr, margin, margin, textWidth, textHeight, SWP_NOZORDER);
  SetWindowPos(button, nullptr, clientWidth - margin - buttonSize.right,
               clientHeight - margin - buttonSize.bottom, buttonSize.right, buttonSize.bottom,
               SWP_NOZORDER);

  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  RECT area{};
  HWND owner = GetWindow(dialog, GW_OWNER);
  if (owner) {
    GetWindowRect(owner, &area);
  } else {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  }
  SetWindowPos(dialog, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, width, height, SWP_NOZORDER);
}

INT_PTR CALLBACK OwnDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) noexcept {
  switch (message) {
    case WM_INITDIALOG:
      try {
        FitToText(dialog);
      } catch (...) {
        // Out of memory while measuring: the box keeps its template's size and still shows.
      }
      return TRUE;  // the default button gets the focus
    case WM_COMMAND:
      // OK, Esc (IDCANCEL) and the close box all just close the box.
      if (LOWORD(wParam) == kOkButtonId || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

bool ShowMessageInTaskDialog(HWND owner, std::wstring_view title, std::wstring_view text) {
  TaskDialogIndirectFunction taskDialogIndirect = FindTaskDialogIndirect();
  if (!taskDialogIndirect) {
    return false;
  }
  const std::wstring titleText(title);
  const std::wstring contentText(text);
  const TASKDIALOG_BUTTON buttons[] = {{kOkButtonId, kOkButtonText}};
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof(config);
  config.hwndParent = owner;
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION;
  config.pszWindowTitle = titleText.c_str();
  config.pszContent = contentText.c_str();
  config.cButtons = 1;
  config.pButtons = buttons;
  config.nDefaultButton = kOkButtonId;
  return SUCCEEDED(taskDialogIndirect(&config, nullptr, nullptr, nullptr));
}

void ShowMessageInOwnDialog(HWND owner, std::wstring_view title, std::wstring_view text) {
  DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_FIXEDSYS, title, 2,
                        kMinTextWidth + 2 * kMargin, 3 * kMargin + kButtonHeight + 8);
  dialog.AddItem(SS_LEFT | SS_NOPREFIX, kMargin, kMargin, kMinTextWidth, 8, kTextId, kStaticAtom,
                 text);
  dialog.AddItem(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, kMargin, 2 * kMargin + 8, kButtonWidth,
                 kButtonHeight, kOkButtonId, kButtonAtom, kOkButtonText);
  if (DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.get(), owner, OwnDialogProc, 0) ==
      -1) {
    ThrowLastError("DialogBoxIndirectParam");
  }
}

}  // namespace pellmora::forms
