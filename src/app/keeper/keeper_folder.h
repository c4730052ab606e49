#pragma once

// The keeper's folder: each set of monitors' layout as an ordinary layout file, which --restore
// reads too, and keeper.log, which tells why a window did or did not come back.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/keeper_plan.h"
#include "core/kept_layout.h"
#include "core/monitor_set.h"

class KeeperFolder {
 public:
  // The folder at `path`, made when there is none; or why it cannot be used, in one line. A new
  // file that an earlier keeper had not finished writing when it ended is removed.
  static std::variant<KeeperFolder, std::wstring> Open(std::wstring path);

  // Adds a line to keeper.log, after the local time. The log is bounded: past its size it is
  // kept as keeper.old.log, replacing the one before, and begins again. A folder removed
  // meanwhile is made again.
  void Log(std::wstring_view text) const;

  // The layout kept for `set`. A file that was read and is damaged is told in the log and set
  // aside, byte for byte, under a name that says so, and the set starts afresh; one that cannot
  // be set aside, or cannot be read at all, is told and left as it is, and the set is kept in
  // memory only. A file another program has open is in use: the keeper reads it again later.
  pellmora::core::LayoutRead Read(const pellmora::core::MonitorSet& set) const;

  // Writes the layout of `set` whole or not at all: a new file, renamed over the old one, the
  // folder made again if it was removed. A layout of no window removes the file. A read-only file
  // is left as it is. Nothing, or why it could not be written, in one line of UTF-8 that names
  // the file.
  std::optional<std::string> Write(const pellmora::core::MonitorSet& set,
                                   const pellmora::core::KeptLayout& layout) const;

  // The file of `set`'s layout.
  std::wstring LayoutPath(const pellmora::core::MonitorSet& set) const;

 private:
  explicit KeeperFolder(std::wstring path) : path_(std::move(path)) {}
  // Makes the folder again when it was removed while the keeper ran; whether it is there.
  bool Exists() const;

  std::wstring path_;
};
