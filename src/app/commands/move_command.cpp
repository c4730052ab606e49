#include "commands/move_command.h"

#include <variant>
#include <vector>

#include "commands/window_wait.h"
#include "text/telling.h"
#include "windows/move_operation.h"
#include "windows/window_listing.h"
#include "windows/window_selectors.h"

namespace core = pellmora::core;

// The window's name is taken from the arguments as the system gave them: in UTF-8 a lone half
// of a surrogate pair would become U+FFFD, and the title would name another window.
Outcome MoveNamedWindow(const core::MoveCommand& move, std::span<const std::wstring> arguments,
                        OutputRouter& output) {
  const auto position = ReadPosition(move.x, move.y);
  if (const auto* notANumber = std::get_if<Happened>(&position)) {
    return Tell(*notANumber, output);
  }
  const WindowName name = NameOf(move, arguments);
  std::vector<ListedWindow> listed;
  const ListedWindow* found = nullptr;
  WaitForWindow(move.wait, [&] {
    listed = ListedWindows();
    found = FindNamedWindow(listed, name);
    return found != nullptr;
  });
  if (!found) {
    return Tell(NothingNamed(name), output);
  }
  return Tell(
      MoveFound(found->window, std::get<core::ScreenPoint>(position), NameInMessages(name, *found)),
      output);
}
