/*
 * Finds a thread's dialog windows and reads one of them into a SeenDialog. DialogsOf supplies the
 * handles that InspectDialog takes. Hidden children are skipped, so a control counts only if it is
 * visible at the moment of reading.
 */
#include "dialogs.h"

#include "window_text.h"

namespace pellmora::testing {

std::vector<HWND> DialogsOf(DWORD threadId, bool visibleOnly) {
  struct Search {
    bool visibleOnly;
    std::vector<HWND> found;
  } search{visibleOnly, {}};
  EnumThreadWindows(
      threadId,
      [](HWND window, LPARAM param) -> BOOL {
        // A lambda used as a callback pointer can't capture, so the search state comes in through
        // param.
        auto* s = reinterpret_cast<Search*>(param);
        if (ClassOf(window) == L"#32770" && (!s->visibleOnly || IsWindowVisible(window))) {
          s->found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

SeenDialog InspectDialog(HWND dialog) {
  SeenDialog seen;
  seen.title = CaptionOf(dialog);
  seen.owner = GetWindow(dialog, GW_OWNER);
  // Without an owner this becomes false, although the field starts out true.
  seen.ownerEnabled = seen.owner && IsWindowEnabled(seen.owner);
  for (HWND child : DescendantsOf(dialog)) {
    if (!IsWindowVisible(child)) {
      continue;
    }
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    if (ClassOf(child) == L"Static") {
      // The static type is one value in the low bits, not a flag, so it is masked out before
      // comparing.
      if ((style & SS_TYPEMASK) == SS_ICON) {
        ++seen.icons;
      } else if (!CaptionOf(child).empty()) {
        seen.texts.push_back(CaptionOf(child));
      }
    } else if (IsPushButton(child)) {
      seen.buttons.push_back(CaptionOf(child));
      if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        seen.defaultButton = CaptionOf(child);
      }
    }
  }
  return seen;
}

}  // namespace pellmora::testing
