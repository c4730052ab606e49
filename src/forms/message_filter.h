#pragma once

// Messages that reach a window from programs of lower rights. Windows keeps a program that runs
// with lower rights than another (one not elevated, beside one run as administrator) from
// sending it most messages, broadcasts included; a window lets the ones it needs through.

#include "forms/win32.h"

namespace pellmora::forms {

// From now on `message` reaches `window` from a program of any rights, also when this program
// runs with higher rights than the sender (the shell's broadcast of TaskbarCreated, which a
// notification icon needs, to a program run as administrator). Whether the system took it; for
// `window` only, for as long as it lives.
bool AcceptFromAnyRights(HWND window, UINT message);

}  // namespace pellmora::forms
