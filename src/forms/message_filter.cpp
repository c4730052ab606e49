/*
 * Lets a chosen message through one window's filter against lower-rights senders.
 */
#include "forms/message_filter.h"

namespace pellmora::forms {

bool AcceptFromAnyRights(HWND window, UINT message) {
  return ChangeWindowMessageFilterEx(window, message, MSGFLT_ALLOW, nullptr) != FALSE;
}

}  // namespace pellmora::forms
