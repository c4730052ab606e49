#pragma once

// The titles of the listed windows as ANSI bytes, one per list entry and in the same order. The
// list shows the Unicode title, from which the ANSI bytes cannot always be had again (a
// character the code page lacks, say), so the bytes are kept here for looking the window up. All
// titles share one buffer that keeps its capacity from one refresh to the next.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class EntryTitles {
 public:
  void Clear() {
    bytes_.clear();
    ends_.clear();
  }

  // All or nothing: when memory runs out, the titles are as they were.
  void Add(std::string_view title) {
    ends_.push_back(bytes_.size() + title.size());
    try {
      bytes_.append(title);
    } catch (...) {
      ends_.pop_back();
      throw;
    }
  }

  void RemoveLast() noexcept {
    ends_.pop_back();
    bytes_.resize(ends_.empty() ? 0 : ends_.back());
  }

  std::size_t Size() const { return ends_.size(); }

  std::string_view At(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(begin, ends_[index] - begin);
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> ends_;
};
