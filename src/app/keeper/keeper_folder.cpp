/*
 * Stores layouts as one text file per set of monitors, next to a log; the folder's path is the
 * only state held in memory. Open trims the path, makes the folder and clears unfinished files
 * before any other call is possible. Read turns a file into a layout keyed by window handle, or
 * into a state that tells why there is none. Write fills a ".txt.new" file and renames it over the
 * old one. Read logs a file it cannot use, unless it is in use, while Write hands its failure back
 * as text.
 */
#include "keeper/keeper_folder.h"

#include <optional>

#include "layouts/layout_file.h"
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

// Reads the calling thread's last error, so it must come before any other system call that could
// change it.
std::wstring LastErrorText() {
  return Utf8ToWide(ErrorText(GetLastError()));
}

bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Appends `value` in `digits` decimal digits, zeros first.
void AppendDigits(std::wstring& text, unsigned value, int digits) {
  std::wstring field(static_cast<std::size_t>(digits), L'0');
  // Fills from the right: 7 in 2 digits gives "07", and 0 leaves the zeros as they are. A value
  // too long for the field keeps only its last digits, so 123 in 2 digits gives "23".
  for (int i = digits - 1; i >= 0 && value > 0; --i, value /= 10) {
    field[static_cast<std::size_t>(i)] = static_cast<wchar_t>(L'0' + value % 10);
  }
  text += field;
}

// "2026-12-17 06:40:12", local time. Not swprintf: that brings the wide formatted output along.
std::wstring Now() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  std::wstring text;
  AppendDigits(text, t.wYear, 4);
  text += L'-';
  AppendDigits(text, t.wMonth, 2);
  text += L'-';
  AppendDigits(text, t.wDay, 2);
  text += L' ';
  AppendDigits(text, t.wHour, 2);
  text += L':';
  AppendDigits(text, t.wMinute, 2);
  text += L':';
  AppendDigits(text, t.wSecond, 2);
  return text;
}

// Writes all of `bytes` to a new file at `path`, to the disk; false with the system's error set.
bool WriteNewFile(const std::wstring& path, const std::string& bytes) {
  // No sharing, so no other program can open the file half written; CREATE_ALWAYS empties one left
  // from before.
  UniqueKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    file.release();
    return false;
  }
  DWORD written = 0;
  // A short write counts as a failure. The flush comes before Write renames the file, so the
  // layout's name does not come to stand for bytes still in the cache.
  return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size() && FlushFileBuffers(file.get());
}

}  // namespace

std::variant<KeeperFolder, std::wstring> KeeperFolder::Open(std::wstring path) {
  // "C:\keep\" becomes "C:\keep", but the three characters of "C:\" stay: "C:" alone would mean
  // the current folder of that drive.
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
  // A keeper ended while it wrote: the layout's own file is whole, the new one may not be.
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((path + L"\\*.txt.new").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      DeleteFileW((path + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return KeeperFolder(std::move(path));
}

bool KeeperFolder::Exists() const {
  const DWORD attributes = GetFileAttributesW(path_.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
  return CreateDirectoryW(path_.c_str(), nullptr) != FALSE;
}

void KeeperFolder::Log(std::wstring_view text) const {
  if (!Exists()) {
    return;  // nowhere to say it: the keeping goes on
  }
  const std::wstring log = path_ + L"\\keeper.log";
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // Checked before the text is added, so one message can take the log past the limit: at 1,048,576
  // bytes it still grows, at 1,048,577 it is moved. If the move fails, the lines go on into the
  // same file.
  if (GetFileAttributesExW(log.c_str(), GetFileExInfoStandard, &data) &&
      (static_cast<LONGLONG>(data.nFileSizeHigh) << 32 | data.nFileSizeLow) > kLogBytes) {
    MoveFileExW(log.c_str(), (path_ + L"\\keeper.old.log").c_str(), MOVEFILE_REPLACE_EXISTING);
  }
  // With FILE_APPEND_DATA alone the system puts each write at the file's end, so no seek is
  // needed; OPEN_ALWAYS makes the log anew after a move.
  UniqueKernelHandle file(CreateFileW(log.c_str(), FILE_APPEND_DATA,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    file.release();
    return;
  }
  // Each line of a message on a line of its own, after the time.
  std::wstring lines;
  std::wstring_view rest = text;
  // "a\nb" gives two timed lines. A newline at the end adds no empty line, and an empty text adds
  // nothing.
  while (!rest.empty()) {
    const std::size_t end = rest.find(L'\n');
    lines += Now() + L"  " + std::wstring(rest.substr(0, end)) + L"\r\n";
    rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
  }
  const std::string bytes = WideToUtf8(lines);
  DWORD written = 0;
  WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// The ".txt" is relied on elsewhere: Read cuts four characters off to name a damaged file, and
// Open finds unfinished files by ".txt.new".
std::wstring KeeperFolder::LayoutPath(const core::MonitorSet& set) const {
  return path_ + L"\\" + Utf8ToWide(set.Name()) + L".txt";
}

core::LayoutRead KeeperFolder::Read(const core::MonitorSet& set) const {
  const std::wstring path = LayoutPath(set);
  core::LayoutRead read{
      .set = set.Name(), .file = core::LayoutFile::kNone, .layout = {}, .reason = {}};
  if (!FileExists(path)) {
    return read;
  }
  auto bytes = ReadLayoutFile(WideToUtf8(path));
  if (const auto* unreadable = std::get_if<UnreadableLayout>(&bytes)) {
    // Neither logged nor moved: being in use says nothing against the file's content, so the
    // caller gets the reason and can ask again.
    if (unreadable->error == ERROR_SHARING_VIOLATION || unreadable->error == ERROR_LOCK_VIOLATION) {
      read.file = core::LayoutFile::kInUse;
      read.reason = unreadable->reason;
      return read;
    }
    Log(path + L": cannot be read: " + Utf8ToWide(unreadable->reason) +
        L"; it is left as it is, and this set is kept in memory only");
    read.file = core::LayoutFile::kUnreadable;
    return read;
  }
  core::LayoutReading reading = core::ReadSavedLayout(std::get<std::string>(bytes));
  if (auto* lines = std::get_if<std::vector<core::SavedWindow>>(&reading)) {
    for (core::SavedWindow& line : *lines) {
      // Two lines with the same handle leave one entry, the later one.
      read.layout.insert_or_assign(line.details.handle, std::move(line.details));
    }
    read.file = core::LayoutFile::kRead;
    return read;
  }
  const auto& damaged = std::get<core::LayoutFault>(reading);
  const std::wstring fault =
      (damaged.line > 0 ? L"line " + pellmora::forms::DecimalText(damaged.line) + L": "
                        : std::wstring()) +
      Utf8ToWide(damaged.reason);
  // Set aside, never overwritten: a user may want what was in it.
  const std::wstring stem = path.substr(0, path.size() - 4);
  // Tries "X (damaged).txt", then "X (damaged 2).txt", and so on up to 999.
  for (int n = 1; n < 1000; ++n) {
    const std::wstring aside =
        stem + (n == 1 ? L" (damaged)" : L" (damaged " + pellmora::forms::DecimalText(n) + L")") +
        L".txt";
    // Without MOVEFILE_REPLACE_EXISTING the move fails if the name was taken after the check, and
    // the next number is tried.
    if (!FileExists(aside) && MoveFileExW(path.c_str(), aside.c_str(), 0)) {
      Log(path + L": " + fault + L"; set aside as " + aside + L", and this set starts empty");
      read.file = core::LayoutFile::kDamaged;
      return read;
    }
  }
  Log(path + L": " + fault + L"; it could not be set aside (" + LastErrorText() +
      L"), and this set starts empty and is kept in memory only");
  // The damaged file still has the set's name, so this state, not kDamaged, tells the caller that
  // the place is not free.
  read.file = core::LayoutFile::kUnreadable;
  return read;
}

std::optional<std::string> KeeperFolder::Write(const core::MonitorSet& set,
                                               const core::KeptLayout& layout) const {
  const std::wstring path = LayoutPath(set);
  if (!Exists()) {
    return WideToUtf8(path_ + L": the folder cannot be made again: " + LastErrorText());
  }
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // Windows refuses to rename over a read-only file, and the user made it so for a reason.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    return WideToUtf8(path + L": is read-only, and is left as it is");
  }
  if (layout.empty()) {
    if (attributes != INVALID_FILE_ATTRIBUTES && !DeleteFileW(path.c_str())) {
      return WideToUtf8(path + L": could not be removed: " + LastErrorText());
    }
    return std::nullopt;
  }
  std::string bytes;
  for (const auto& [handle, details] : layout) {
    bytes += core::DetailsLine(details) + "\r\n";
  }
  // In the same folder, so the rename stays on one volume and needs no copy.
  const std::wstring fresh = path + L".new";
  if (!WriteNewFile(fresh, bytes) ||
      !MoveFileExW(fresh.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // The text is made first: DeleteFileW could replace the error it tells.
    std::string failure = WideToUtf8(path + L": could not be written: " + LastErrorText());
    DeleteFileW(fresh.c_str());
    return failure;
  }
  return std::nullopt;
}
