#include <string>
#include <variant>

#include "forms/message_box.h"
#include "forms/text.h"
#include "main_window/uMain.h"
#include "windows/move_operation.h"
#include "windows/physical_pixels_scope.h"
#include "windows/title_match.h"

namespace {

// Sets a flag for as long as it lives, and clears it on every way out.
class FlagSetWhileAlive {
 public:
  explicit FlagSetWhileAlive(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagSetWhileAlive() { flag_ = false; }
  FlagSetWhileAlive(const FlagSetWhileAlive&) = delete;
  FlagSetWhileAlive& operator=(const FlagSetWhileAlive&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void TForm1::ButtonMoveWindowClick(pellmora::forms::Component&) {
  MoveSelectedWindow();
}

void TForm1::MoveSelectedWindow() {
  // While a move waits for its target, other programs' messages are answered; one of them may
  // press the button again.
  if (moving_) {
    return;
  }
  const int index = ListBoxWindows.SelectedIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) {
    pellmora::forms::ShowMessage(WindowTextOf(Happened::Of(Outcome::kNoSelection)));
    return;
  }
  // A copy: a refresh may come in while the move waits.
  const ListedWindow entry = entries_[static_cast<std::size_t>(index)];
  const auto position = ReadPosition(pellmora::forms::WideToUtf8(edtLeft.Text()),
                                     pellmora::forms::WideToUtf8(edtTop.Text()));
  Happened happened;
  if (const auto* notANumber = std::get_if<Happened>(&position)) {
    happened = *notANumber;
  } else {
    const FlagSetWhileAlive movingNow(moving_);
    // The typed position is physical pixels on every monitor; the form stays in the context it
    // was made and scaled in, as soon as the move is done.
    const PhysicalPixelsScope physicalPixels;
    happened = MoveFound(FindListedWindow(entry), std::get<pellmora::core::ScreenPoint>(position),
                         TitleAsWritten(entry.ShownTitle()));
  }
  if (const std::wstring text = WindowTextOf(happened); !text.empty()) {
    pellmora::forms::ShowMessage(text);
  }
}
