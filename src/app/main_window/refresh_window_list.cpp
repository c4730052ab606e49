#include <algorithm>
#include <exception>
#include <utility>

#include "main_window/uMain.h"
#include "windows/physical_pixels_scope.h"

// The list is made first and shown only when it is whole: a refresh that cannot be made (out of
// memory) leaves the entries, the selection and what the list shows as they were.
void TForm1::RefreshWindowList() {
  std::vector<ListedWindow> listed;
  try {
    // Only the reading of other programs' windows: the form itself stays in the context it was
    // made and scaled in.
    const PhysicalPixelsScope physicalPixels;
    listed = ListedWindows();
    entries_.reserve(listed.size());
  } catch (const std::exception&) {
    return;
  }
  pellmora::forms::ListBox::UpdateScope repaintOnce(ListBoxWindows);
  ListBoxWindows.Clear();
  entries_.clear();
  for (ListedWindow& window : listed) {
    wchar_t shown[TitleBufferChars] = {};
    std::ranges::copy(window.ShownTitle(), shown);
    // An entry the list box has no room for is left out, so that each entry shown and the
    // window it stands for stay together.
    if (ListBoxWindows.Add(shown) >= 0) {
      entries_.push_back(std::move(window));
    }
  }
}
