#pragma once

// A file in the temporary folder for what the benchmark hands to Pellmora.exe or reads back from
// it: a layout to restore, what a run wrote.

#include <string>

#include "forms/unique_handle.h"

namespace pellmora::bench {

// A file of a name no other file has, made empty in the temporary folder and removed when the
// object goes.
class TempFile {
 public:
  TempFile();
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::wstring& Path() const { return path_; }

  // Opened for a child to write to, emptied first.
  forms::UniqueKernelHandle OpenForChild() const;

  std::string Read() const;
  void Write(const std::string& text) const;

 private:
  std::wstring path_;
};

}  // namespace pellmora::bench
