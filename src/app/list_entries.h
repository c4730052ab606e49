#pragma once

// What the list keeps for each of its entries, in the list's order: the window it was listed for,
// the thread that owns that window, and its title exactly as the ANSI interface reported it.
// The list shows the title decoded, which cannot always be turned back into the same bytes (a
// title cut in the middle of a double-byte character, say), so the bytes are kept here for
// looking the window up again once it is gone. All titles share one buffer that keeps its
// capacity from one refresh to the next.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "forms/win32.h"

// The window an entry stands for.
struct ListedWindowId {
  HWND window = nullptr;
  DWORD thread = 0;  // the thread that owned `window` when it was listed
  // Whether the ANSI title renders the window's real title faithfully, so that looking it up by
  // those bytes cannot find a window whose real title is another.
  bool faithfulTitle = false;
};

class ListEntries {
 public:
  void Clear() {
    bytes_.clear();
    ends_.clear();
    windows_.clear();
  }

  // All or nothing: when memory runs out, the entries are as they were.
  void Add(const ListedWindowId& window, std::string_view title) {
    windows_.push_back(window);
    try {
      ends_.push_back(bytes_.size() + title.size());
      try {
        bytes_.append(title);
      } catch (...) {
        ends_.pop_back();
        throw;
      }
    } catch (...) {
      windows_.pop_back();
      throw;
    }
  }

  void RemoveLast() noexcept {
    windows_.pop_back();
    ends_.pop_back();
    bytes_.resize(ends_.empty() ? 0 : ends_.back());
  }

  std::size_t Size() const { return ends_.size(); }

  std::string_view TitleAt(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(begin, ends_[index] - begin);
  }

  const ListedWindowId& WindowAt(std::size_t index) const { return windows_[index]; }

 private:
  std::string bytes_;
  std::vector<std::size_t> ends_;
  std::vector<ListedWindowId> windows_;
};
