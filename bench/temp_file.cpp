/*
 * Keeps a uniquely named file in the temporary folder for as long as its object lives, to carry
 * text to and from a child process.
 */
#include "temp_file.h"

#include "child_process.h"

namespace pellmora::bench {

TempFile::TempFile() {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  wchar_t path[MAX_PATH] = {};
  // With 0 as the number, Windows picks a free name and creates the file, so the name is taken
  // from here on.
  if (!GetTempFileNameW(folder, L"pmb", 0, path)) {
    ThrowLastError("GetTempFileName");
  }
  path_ = path;
}

TempFile::~TempFile() {
  DeleteFileW(path_.c_str());
}

forms::UniqueKernelHandle TempFile::OpenForChild() const {
  // TRUE makes the handle inheritable, which a child needs to use it as its output.
  SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
  HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ThrowLastError("CreateFile for writing");
  }
  return forms::UniqueKernelHandle(file);
}

std::string TempFile::Read() const {
  // Sharing for writing is needed because a handle from OpenForChild may still be open, as when a
  // failed run's output is read.
  HANDLE file = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ThrowLastError("CreateFile for reading");
  }
  const forms::UniqueKernelHandle opened(file);
  std::string text;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    text.append(buffer, got);
  }
  return text;
}

void TempFile::Write(const std::string& text) const {
  // OpenForChild creates the file anew, so the text replaces earlier content instead of following
  // it.
  const forms::UniqueKernelHandle file = OpenForChild();
  DWORD written = 0;
  if (!WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
    ThrowLastError("WriteFile");
  }
}

}  // namespace pellmora::bench
