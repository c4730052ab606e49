#pragma once

// What the list keeps for each of its entries, in the list's order: the window it was listed for,
// the thread that owns that window, and its title's bytes in the ANSI code page. The list shows
// the title in its own characters, which the code page cannot always write, so the bytes are
// kept here for looking the window up again once it is gone. All titles share one buffer that
// keeps its capacity from one refresh to the next.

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
    entries_.clear();
  }

  // All or nothing: when memory runs out, the entries are as they were.
  void Add(const ListedWindowId& window, std::string_view title) {
    const std::size_t begin = bytes_.size();
    bytes_.append(title);
    try {
      entries_.push_back({window, begin, bytes_.size()});
    } catch (...) {
      bytes_.resize(begin);
      throw;
    }
  }

  void RemoveLast() noexcept {
    bytes_.resize(entries_.back().begin);
    entries_.pop_back();
  }

  std::size_t Size() const { return entries_.size(); }

  std::string_view TitleAt(std::size_t index) const {
    const Entry& entry = entries_[index];
    return std::string_view(bytes_).substr(entry.begin, entry.end - entry.begin);
  }

  const ListedWindowId& WindowAt(std::size_t index) const { return entries_[index].window; }

 private:
  struct Entry {
    ListedWindowId window;
    std::size_t begin;  // the title's bytes in bytes_
    std::size_t end;
  };

  std::string bytes_;
  std::vector<Entry> entries_;
};
