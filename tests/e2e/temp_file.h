#pragma once

// A file of the test's own in the temporary folder, holding the bytes it was given, removed when
// the object goes.

#include <gtest/gtest.h>

#include <string>

#include "forms/text.h"
#include "forms/unique_handle.h"
#include "forms/win32.h"

namespace pellmora::e2e {

class TempFile {
 public:
  explicit TempFile(const std::string& bytes) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    wchar_t path[MAX_PATH] = {};
    GetTempFileNameW(folder, L"pel", 0, path);
    path_ = path;
    Write(bytes);
  }
  ~TempFile() { DeleteFileW(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Replaces what the file holds with `bytes`.
  void Write(const std::string& bytes) const {
    const forms::UniqueKernelHandle file(CreateFileW(
        path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    EXPECT_TRUE(
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size())
        << "the temporary file was not written";
  }

  const std::wstring& Path() const { return path_; }
  std::string PathUtf8() const { return forms::WideToUtf8(path_); }

 private:
  std::wstring path_;
};

}  // namespace pellmora::e2e
