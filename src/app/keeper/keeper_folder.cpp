#include "keeper/keeper_folder.h"

#include <optional>

#include "commands/layout_file.h"
#include "core/saved_layout.h"
#include "forms/errors.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "forms/win32.h"

namespace {

namespace core = pellmora::core;
using pellmora::forms::ErrorText;
using pellmora::forms::UniqueKernelHandle;
using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;

// Past this, the log starts again; the one before is kept.
constexpr LONGLONG kLogBytes = 1 << 20;

std::wstring LastErrorText() {
  return Utf8ToWide(ErrorText(GetLastError()));
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// "2026-12-17 06:40:12", local time.
std::wstring Now() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  wchar_t text[32] = {};
  swprintf(text, std::size(text), L"%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay,
           t.wHour, t.wMinute, t.wSecond);
  return text;
}

// Writes all of `bytes` to a new file at `path`, to the disk; false with the system's error set.
bool WriteNewFile(const std::wstring& path, const std::string& bytes) {
  UniqueKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    file.release();
    return false;
  }
  DWORD written = 0;
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size() && FlushFileBuffers(file.get());
}

}  // namespace

std::variant<KeeperFolder, std::wstring> KeeperFolder::Open(std::wstring path) {
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) {
    path.pop_back();
  }
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (!CreateDirectoryW(path.c_str(), nullptr)) {
      return L"the folder cannot be made: " + LastErrorText();
    }
  } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::wstring(L"is a file, not a folder");
  }
  return KeeperFolder(std::move(path));
}

void KeeperFolder::Log(std::wstring_view text) const {
  const std::wstring log = path_ + L"\\keeper.log";
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (GetFileAttributesExW(log.c_str(), GetFileExInfoStandard, &data) &&
      (static_cast<LONGLONG>(data.nFileSizeHigh) << 32 | data.nFileSizeLow) > kLogBytes) {
    MoveFileExW(log.c_str(), (path_ + L"\\keeper.old.log").c_str(), MOVEFILE_REPLACE_EXISTING);
  }
  UniqueKernelHandle file(CreateFileW(log.c_str(), FILE_APPEND_DATA,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    file.release();
    return;  // nowhere to say it: the keeping goes on
  }
  // Each line of a message on a line of its own, after the time.
  std::wstring lines;
  std::wstring_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find(L'\n');
    lines += Now() + L"  " + std::wstring(rest.substr(0, end)) + L"\r\n";
    rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
  }
  const std::string bytes = WideToUtf8(lines);
  DWORD written = 0;
  WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::wstring KeeperFolder::LayoutPath(const core::MonitorSet& set) const {
  return path_ + L"\\" + Utf8ToWide(set.Name()) + L".txt";
}

core::KeptLayout KeeperFolder::Read(const core::MonitorSet& set) const {
  const std::wstring path = LayoutPath(set);
  if (!Exists(path)) {
    return {};
  }
  std::optional<std::wstring> fault;
  core::KeptLayout layout;
  auto bytes = ReadLayoutFile(WideToUtf8(path));
  if (const auto* unreadable = std::get_if<UnreadableLayout>(&bytes)) {
    fault = Utf8ToWide(unreadable->reason);
  } else {
    core::LayoutReading reading = core::ReadSavedLayout(std::get<std::string>(bytes));
    if (const auto* damaged = std::get_if<core::LayoutFault>(&reading)) {
      fault = (damaged->line > 0 ? L"line " + pellmora::forms::DecimalText(damaged->line) + L": "
                                 : std::wstring()) +
              Utf8ToWide(damaged->reason);
    } else {
      for (core::SavedWindow& line : std::get<std::vector<core::SavedWindow>>(reading)) {
        layout.insert_or_assign(line.details.handle, std::move(line.details));
      }
      return layout;
    }
  }
  // Set aside, never overwritten: a user may want what was in it.
  const std::wstring stem = path.substr(0, path.size() - 4);
  for (int n = 1; n < 1000; ++n) {
    const std::wstring aside =
        stem + (n == 1 ? L" (damaged)" : L" (damaged " + pellmora::forms::DecimalText(n) + L")") +
        L".txt";
    if (!Exists(aside) && MoveFileExW(path.c_str(), aside.c_str(), 0)) {
      Log(path + L": " + *fault + L"; set aside as " + aside + L", and this set starts empty");
      return {};
    }
  }
  Log(path + L": " + *fault + L"; it could not be set aside (" + LastErrorText() +
      L"), and this set starts empty and is kept in memory only");
  untouchable_.insert(path);
  return {};
}

void KeeperFolder::Write(const core::MonitorSet& set, const core::KeptLayout& layout) const {
  const std::wstring path = LayoutPath(set);
  if (untouchable_.contains(path)) {
    return;
  }
  if (layout.empty()) {
    if (Exists(path) && !DeleteFileW(path.c_str())) {
      Log(path + L": could not be removed: " + LastErrorText());
    }
    return;
  }
  std::string bytes;
  for (const auto& [handle, details] : layout) {
    bytes += core::DetailsLine(details) + "\r\n";
  }
  const std::wstring fresh = path + L".new";
  if (!WriteNewFile(fresh, bytes) ||
      !MoveFileExW(fresh.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    Log(path + L": could not be written: " + LastErrorText());
    DeleteFileW(fresh.c_str());
  }
}
