#pragma once

// The program's name as the user sees it: the task bar, the main window's caption, message boxes.
inline constexpr wchar_t kAppTitle[] = L"Pellmora";
