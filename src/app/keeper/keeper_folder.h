#pragma once

// The keeper's folder: each set of monitors' layout as an ordinary layout file, which --restore
// reads too, and keeper.log, which tells why a window did or did not come back.

#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "core/kept_layout.h"
#include "core/monitor_set.h"

class KeeperFolder {
 public:
  // The folder at `path`, made when there is none; or why it cannot be used, in one line.
  static std::variant<KeeperFolder, std::wstring> Open(std::wstring path);

  // Adds a line to keeper.log, after the local time. The log is bounded: past its size it is
  // kept as keeper.old.log, replacing the one before, and begins again.
  void Log(std::wstring_view text) const;

  // The layout kept for `set`; empty when there is no file for it. A file that cannot be read
  // or is damaged is told in the log and set aside, byte for byte, under a name that says so:
  // the keeper writes that set's file afresh without ever overwriting it.
  pellmora::core::KeptLayout Read(const pellmora::core::MonitorSet& set) const;

  // Writes the layout of `set` whole or not at all: a new file, renamed over the old one. A
  // layout of no window removes the file. A failure is told in the log.
  void Write(const pellmora::core::MonitorSet& set, const pellmora::core::KeptLayout& layout) const;

  // The file of `set`'s layout.
  std::wstring LayoutPath(const pellmora::core::MonitorSet& set) const;

 private:
  explicit KeeperFolder(std::wstring path) : path_(std::move(path)) {}

  std::wstring path_;
  // Damaged files that could not be set aside: never written over.
  mutable std::set<std::wstring> untouchable_;
};
