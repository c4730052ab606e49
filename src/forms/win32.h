#pragma once

// The one place that includes the Windows headers, in the order they need.
#include <windows.h>
#include <commctrl.h>
