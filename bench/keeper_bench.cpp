#include "keeper_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "child_process.h"
#include "core/window_details.h"
#include "farm_moves.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "host_processes.h"
#include "keeper/keeper_menu.h"
#include "temp_file.h"
#include "timing.h"

namespace pellmora::bench {
namespace {

using namespace std::string_literals;
using forms::UniqueKernelHandle;
using forms::Utf8ToWide;
using forms::WideToUtf8;

// The keeper's settle time: the monitors stand unchanged this long before it puts windows back.
constexpr double kSettleMs = 2000;
// The display is set to this and back while the windows are moved elsewhere. The keeper must hear
// of the second change within the settle time of the first, or it settles on the small display
// too: its log tells.
constexpr DWORD kSmallWidth = 1024;
constexpr DWORD kSmallHeight = 768;
constexpr DWORD kPollMs = 200;
constexpr DWORD kStartKeepingMs = 60'000;
constexpr DWORD kKeepAllMs = 120'000;
constexpr DWORD kPutBackMs = 30'000;
// How often the log is read for the keeper's answer to a command: the answer's time is up to this
// much too long.
constexpr DWORD kAnswerPollMs = 5;
// The wineserver alone, before the keeper and after it, over as long as the keeper's span: it
// wakes 60 times a second whatever runs (it keeps the shared clock of its processes), which costs
// it 0.25-0.45 % of a core here, and a tick of /proc is 10 ms.
constexpr DWORD kAloneMs = 60'000;
const char kKeeperComm[] = "Pellmora.exe";
const char kExplorerComm[] = "explorer.exe";
const wchar_t kFarmClass[] = L"PellmoraBenchFarm";

// What the keeper's log says (keeper.cpp).
const char kKeepingStarts[] = "keeping starts";
const char kPutBackKeeping[] = "Put back; keeping";
const char kMonitorsSettled[] = "The monitors settled";
const char kNothingKept[] = "Nothing is kept for these monitors";

double CounterMs(std::int64_t ticks) {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

std::int64_t CounterNow() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

std::string ReadWholeFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return {};
  }
  const UniqueKernelHandle opened(file);
  std::string text;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    text.append(buffer, got);
  }
  return text;
}

int Occurrences(std::string_view text, std::string_view part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// Polls `done` until it holds; throws naming `what` once `timeoutMs` has passed.
void WaitUntil(const std::function<bool()>& done, DWORD timeoutMs, const std::string& what,
               DWORD pollMs = kPollMs) {
  const Stopwatch clock;
  while (!done()) {
    if (clock.ElapsedMs() > timeoutMs) {
      throw BenchError(what + " did not happen within " + std::to_string(timeoutMs / 1000) + " s");
    }
    Sleep(pollMs);
  }
}

// A folder of its own in the temporary folder for a keeper, removed with what is in it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + Utf8ToWide(name);
    if (!CreateDirectoryW(path_.c_str(), nullptr)) {
      ThrowLastError("CreateDirectory(" + name + ")");
    }
  }
  ~ScratchFolder() {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((path_ + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
          DeleteFileW((path_ + L"\\" + found.cFileName).c_str());
        }
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(path_.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::wstring& Path() const { return path_; }

  std::string Log() const { return ReadWholeFile(path_ + L"\\keeper.log"); }

  // The file of the one set of monitors the keeper has kept; empty while there is none.
  std::wstring LayoutFile() const {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((path_ + L"\\*.txt").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
      return {};
    }
    std::wstring file;
    do {
      if (std::wstring_view(found.cFileName).find(L"(damaged") == std::wstring_view::npos) {
        file = path_ + L"\\" + found.cFileName;
      }
    } while (file.empty() && FindNextFileW(search, &found));
    FindClose(search);
    return file;
  }

 private:
  std::wstring path_;
};

// The lines of a layout file that read as details lines.
std::vector<core::WindowDetails> ReadLayout(const std::wstring& path) {
  std::vector<core::WindowDetails> lines;
  const std::string text = ReadWholeFile(path);
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find("\r\n", begin);
    if (end == std::string::npos) {
      end = text.size();
    }
    auto read = core::ReadDetailsLine(std::string_view(text).substr(begin, end - begin));
    if (auto* details = std::get_if<core::WindowDetails>(&read)) {
      lines.push_back(std::move(*details));
    }
    begin = end + 2;
  }
  return lines;
}

// The farm's windows, window 1 first, with their frames as the farm made them: their home.
struct FarmWindow {
  HWND window = nullptr;
  std::string title;
  RECT home{};
};

std::vector<FarmWindow> FindFarmWindows(int count) {
  std::vector<FarmWindow> windows;
  for (int number = 1; number <= count; ++number) {
    wchar_t title[64];
    std::swprintf(title, 64, L"Farm window %05d of %05d - notes.txt - Editor", number, count);
    FarmWindow farm{.window = FindWindowW(kFarmClass, title), .title = WideToUtf8(title)};
    if (!farm.window || !GetWindowRect(farm.window, &farm.home)) {
      throw BenchError("no farm window is titled " + farm.title);
    }
    windows.push_back(std::move(farm));
  }
  return windows;
}

bool SameFrame(const core::ScreenRect& frame, const RECT& rect) {
  return frame.left == rect.left && frame.top == rect.top && frame.right == rect.right &&
         frame.bottom == rect.bottom;
}

// How many of the farm's windows a layout file holds at home.
int KeptAtHome(const std::wstring& layoutFile, const std::vector<FarmWindow>& windows) {
  if (layoutFile.empty()) {
    return 0;
  }
  int atHome = 0;
  for (const core::WindowDetails& line : ReadLayout(layoutFile)) {
    const auto farm = std::find_if(windows.begin(), windows.end(),
                                   [&](const FarmWindow& w) { return w.title == line.title; });
    if (farm != windows.end() && SameFrame(line.frame, farm->home)) {
      ++atHome;
    }
  }
  return atHome;
}

// Moves every farm window elsewhere, in reach of the small display as of the large, each to
// another place: as the system and the user leave windows once the monitors have changed.
void MoveElsewhere(const std::vector<FarmWindow>& windows) {
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const int x = 40 + static_cast<int>(i * 37 % 700);
    const int y = 120 + static_cast<int>(i * 53 % 560);
    SetWindowPos(windows[i].window, nullptr, x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Throws naming the first window that is not at home.
void CheckAllHome(const std::vector<FarmWindow>& windows, const std::string& after) {
  for (const FarmWindow& farm : windows) {
    RECT now{};
    GetWindowRect(farm.window, &now);
    if (!EqualRect(&now, &farm.home)) {
      throw BenchError(farm.title + " is not back after " + after + ": at " +
                       std::to_string(now.left) + "," + std::to_string(now.top) + " instead of " +
                       std::to_string(farm.home.left) + "," + std::to_string(farm.home.top));
    }
  }
}

// The shared memory where the farm records its windows' moves.
class MovesRecord {
 public:
  explicit MovesRecord(int count)
      : count_(count),
        name_(L"PellmoraBenchFarmMoves-" + std::to_wstring(GetCurrentProcessId())),
        mapping_(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                    static_cast<DWORD>(FarmMovesBytes(count)), name_.c_str())) {
    if (!mapping_) {
      ThrowLastError("CreateFileMapping");
    }
    view_ = static_cast<FarmWindowMoves*>(
        MapViewOfFile(mapping_.get(), FILE_MAP_WRITE, 0, 0, FarmMovesBytes(count)));
    if (!view_) {
      ThrowLastError("MapViewOfFile");
    }
  }
  ~MovesRecord() { UnmapViewOfFile(view_); }
  MovesRecord(const MovesRecord&) = delete;
  MovesRecord& operator=(const MovesRecord&) = delete;

  const std::wstring& Name() const { return name_; }

  void Clear() {
    for (int i = 0; i < count_; ++i) {
      view_[i].firstMove.store(0);
      view_[i].lastMove.store(0);
      view_[i].moves.store(0);
    }
  }

  struct Span {
    std::int64_t first = std::numeric_limits<std::int64_t>::max();
    std::int64_t last = 0;
    int mostMoves = 0;
    int unmoved = 0;
  };

  // The first move of any window and the last, since the record was cleared.
  Span Moves() const {
    Span span;
    for (int i = 0; i < count_; ++i) {
      const int moves = view_[i].moves.load();
      if (moves == 0) {
        ++span.unmoved;
        continue;
      }
      span.first = std::min(span.first, view_[i].firstMove.load());
      span.last = std::max(span.last, view_[i].lastMove.load());
      span.mostMoves = std::max(span.mostMoves, moves);
    }
    return span;
  }

 private:
  int count_;
  std::wstring name_;
  UniqueKernelHandle mapping_;
  FarmWindowMoves* view_ = nullptr;
};

// Sets the display mode; under Wine's virtual desktop that resizes the desktop, its one monitor,
// and the system broadcasts WM_DISPLAYCHANGE.
void SetDisplayMode(DWORD width, DWORD height) {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  mode.dmPelsWidth = width;
  mode.dmPelsHeight = height;
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  const LONG result = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
  if (result != DISP_CHANGE_SUCCESSFUL) {
    throw BenchError("ChangeDisplaySettingsEx to " + std::to_string(width) + "x" +
                     std::to_string(height) + " answered " + std::to_string(result));
  }
}

// The display mode as it was, set back however the measurement ends.
class DisplayModeKept {
 public:
  DisplayModeKept() {
    mode_.dmSize = sizeof(mode_);
    if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode_)) {
      ThrowLastError("EnumDisplaySettings");
    }
  }
  ~DisplayModeKept() {
    DEVMODEW now{};
    now.dmSize = sizeof(now);
    if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &now) &&
        (now.dmPelsWidth != mode_.dmPelsWidth || now.dmPelsHeight != mode_.dmPelsHeight)) {
      try {
        SetDisplayMode(mode_.dmPelsWidth, mode_.dmPelsHeight);
      } catch (...) {
      }
    }
  }
  DisplayModeKept(const DisplayModeKept&) = delete;
  DisplayModeKept& operator=(const DisplayModeKept&) = delete;

  DWORD Width() const { return mode_.dmPelsWidth; }
  DWORD Height() const { return mode_.dmPelsHeight; }

 private:
  DEVMODEW mode_{};
};

// Pellmora.exe --keep FOLDER, stopped as a user stops it, with Pellmora.com --keep --stop.
class RunningKeeper {
 public:
  RunningKeeper(const KeeperPrograms& programs, const ScratchFolder& folder)
      : programs_(programs),
        folder_(folder),
        written_(output_.OpenForChild()),
        process_(programs.pellmoraExe, L"--keep \"" + folder.Path() + L"\"",
                 ChildProcess::StandardHandles{.output = written_.get(), .error = written_.get()}) {
  }

  HANDLE Handle() const { return process_.Handle(); }

  int InLog(std::string_view text) const { return Occurrences(folder_.Log(), text); }

  // Until the log holds `text` `times` times or more.
  void WaitForLog(std::string_view text, int times, DWORD timeoutMs) const {
    try {
      WaitUntil(
          [&] {
            CheckRunning();
            return InLog(text) >= times;
          },
          timeoutMs, "The keeper's log saying \"" + std::string(text) + "\"");
    } catch (const BenchError& error) {
      throw BenchError(error.what() + std::string("; the log:\n") + folder_.Log());
    }
  }

  void CheckRunning() const {
    if (process_.HasEnded()) {
      throw BenchError("the keeper ended with " + std::to_string(process_.ExitCode().value_or(0)) +
                       ": " + output_.Read() + "\nIts log:\n" + folder_.Log());
    }
  }

  void Stop() {
    const TempFile said;
    const UniqueKernelHandle written = said.OpenForChild();
    ChildProcess stop(
        programs_.consoleExe, L"--keep --stop",
        ChildProcess::StandardHandles{.output = written.get(), .error = written.get()});
    const std::optional<DWORD> exitCode = stop.WaitForExit(std::chrono::seconds(30));
    if (exitCode != 0u || !process_.WaitForExit(std::chrono::seconds(10))) {
      throw BenchError("Pellmora.com --keep --stop ended with " +
                       (exitCode ? std::to_string(*exitCode) : "nothing (still running)") + ": " +
                       said.Read());
    }
  }

 private:
  const KeeperPrograms& programs_;
  const ScratchFolder& folder_;
  TempFile output_;
  UniqueKernelHandle written_;
  ChildProcess process_;
};

// Named for the run too: Wine gives the driver the same process id in every run, and a run that
// was stopped leaves its folder behind.
std::string FolderName(const char* what) {
  static int folders = 0;
  return "pellmora-bench-keeper-" + std::string(what) + "-" +
         std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64()) + "-" +
         std::to_string(++folders);
}

// Processor time of a host process in ms; throws once it cannot be read (the process has gone).
long long ProcessorTimeMs(int pid, const char* what) {
  const std::optional<long long> ms = e2e::HostProcessorTimeMs(pid);
  if (!ms) {
    throw BenchError(std::string("the processor time of ") + what + " cannot be read from /proc");
  }
  return *ms;
}

// The Wine prefix this program runs in, as the host's environment names it, which Wine hands on
// to every program it starts.
std::string ThisPrefix() {
  char prefix[MAX_PATH * 2] = {};
  const DWORD length = GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
  if (length == 0 || length >= sizeof prefix) {
    throw BenchError("WINEPREFIX is not in the environment: is this Wine?");
  }
  return prefix;
}

// A host process whose name begins with `comm` in this program's Wine prefix.
std::optional<int> HostProcessOfThisPrefix(std::string_view comm) {
  const std::string prefix = "\0WINEPREFIX="s + ThisPrefix() + "\0"s;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
  if (search == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  std::optional<int> match;
  do {
    const std::wstring name = found.cFileName;
    if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos ||
        !ReadWholeFile(L"Z:\\proc\\" + name + L"\\comm").starts_with(comm)) {
      continue;
    }
    if (('\0' + ReadWholeFile(L"Z:\\proc\\" + name + L"\\environ")).find(prefix) !=
        std::string::npos) {
      match = std::stoi(name);
    }
  } while (!match && FindNextFileW(search, &found));
  FindClose(search);
  return match;
}

// The processes measured, read together.
struct Measured {
  int keeper = 0;
  int server = 0;
  std::optional<int> explorer;

  struct Reading {
    double atMs = 0;
    long long keeperMs = 0;
    long long serverMs = 0;
    std::optional<long long> explorerMs{};
  };

  Reading Read(const Stopwatch& clock) const {
    Reading reading{.atMs = clock.ElapsedMs(),
                    .keeperMs = keeper ? ProcessorTimeMs(keeper, "the keeper") : 0,
                    .serverMs = ProcessorTimeMs(server, "wineserver")};
    if (explorer) {
      reading.explorerMs = e2e::HostProcessorTimeMs(*explorer);
    }
    return reading;
  }
};

KeeperSpan Between(const Measured::Reading& from, const Measured::Reading& to) {
  KeeperSpan span{.spanMs = to.atMs - from.atMs,
                  .keeperMs = to.keeperMs - from.keeperMs,
                  .serverMs = to.serverMs - from.serverMs};
  if (from.explorerMs && to.explorerMs) {
    span.explorerMs = *to.explorerMs - *from.explorerMs;
  }
  return span;
}

void SleepUntil(const Stopwatch& clock, double ms) {
  const double left = ms - clock.ElapsedMs();
  if (left > 0) {
    Sleep(static_cast<DWORD>(left));
  }
}

int KeepingTimes(const std::string& log) {
  return Occurrences(log, kKeepingStarts) + Occurrences(log, kPutBackKeeping);
}

// The name of the set of monitors the keeper last settled on, as its log says it.
std::string LastSettledSet(const std::string& log) {
  const std::string said = std::string(kMonitorsSettled) + ": ";
  const std::size_t at = log.rfind(said);
  if (at == std::string::npos) {
    return {};
  }
  const std::size_t begin = at + said.size();
  return log.substr(begin, log.find("\r\n", begin) - begin);
}

// When the display mode was set back, on the performance counter: the call began and returned.
// The keeper hears of it in between, while the system tells every top-level window.
struct SetBack {
  std::int64_t began = 0;
  std::int64_t returned = 0;
};

// Sets the display to 1024x768 and back, calling `meanwhile` in between.
SetBack SmallAndBack(const DisplayModeKept& display, const std::function<void()>& meanwhile) {
  SetDisplayMode(kSmallWidth, kSmallHeight);
  meanwhile();
  SetBack back{.began = CounterNow()};
  SetDisplayMode(display.Width(), display.Height());
  back.returned = CounterNow();
  return back;
}

}  // namespace

KeeperIdle MeasureKeeperIdle(const KeeperPrograms& programs, int windows, double spanMs,
                             int memoryMinutes) {
  KeeperIdle idle{.windows = windows};
  const WindowFarm farm(programs.farmExe, windows);
  const std::vector<FarmWindow> farmWindows = FindFarmWindows(windows);
  const std::string name = FolderName("idle");
  const ScratchFolder folder(name);
  Measured measured;
  const std::optional<int> server = HostProcessOfThisPrefix("wineserver");
  if (!server) {
    throw BenchError("the prefix's wineserver is no process of the host (/proc on drive Z:)");
  }
  measured.server = *server;
  measured.explorer = HostProcessOfThisPrefix(kExplorerComm);
  // What the desktop costs before the keeper starts.
  const Stopwatch clock;
  const Measured::Reading aloneBefore = measured.Read(clock);
  Sleep(kAloneMs);
  idle.before = Between(aloneBefore, measured.Read(clock));

  RunningKeeper keeper(programs, folder);
  keeper.WaitForLog(kKeepingStarts, 1, kStartKeepingMs);
  const Stopwatch keeping;
  // Kept once each window has stood for the settle time since the first look, and written then.
  WaitUntil(
      [&] {
        keeper.CheckRunning();
        return KeptAtHome(folder.LayoutFile(), farmWindows) == windows;
      },
      kKeepAllMs, "The keeper's layout file holding all " + std::to_string(windows) + " windows");
  idle.kept = static_cast<int>(ReadLayout(folder.LayoutFile()).size());

  const std::optional<int> keeperPid = e2e::HostProcessRunning(kKeeperComm, name);
  if (!keeperPid) {
    throw BenchError("the keeper is no process of the host (/proc on drive Z:)");
  }
  measured.keeper = *keeperPid;
  const Measured::Reading first = measured.Read(clock);
  Sleep(static_cast<DWORD>(spanMs));
  const Measured::Reading second = measured.Read(clock);
  keeper.CheckRunning();
  idle.first = Between(first, second);

  if (memoryMinutes > 0) {
    const HWND keeperWindow = FindWindowW(kKeeperClass, nullptr);
    idle.memoryFirst = TakeSnapshot(keeper.Handle(), keeperWindow);
    idle.memoryFirstMinutes = keeping.ElapsedMs() / 60'000;
    const Measured::Reading from = measured.Read(clock);
    SleepUntil(keeping, memoryMinutes * 60'000.0);
    const Measured::Reading to = measured.Read(clock);
    keeper.CheckRunning();
    idle.later = Between(from, to);
    idle.memoryLast = TakeSnapshot(keeper.Handle(), keeperWindow);
    idle.memoryLastMinutes = keeping.ElapsedMs() / 60'000;
  }
  keeper.Stop();

  Measured alone = measured;
  alone.keeper = 0;
  const Measured::Reading aloneFrom = alone.Read(clock);
  Sleep(kAloneMs);
  idle.after = Between(aloneFrom, alone.Read(clock));
  return idle;
}

PutBack MeasurePutBack(const KeeperPrograms& programs, int windows, int runs) {
  MovesRecord record(windows);
  const WindowFarm farm(programs.farmExe, windows, record.Name());
  const std::vector<FarmWindow> farmWindows = FindFarmWindows(windows);
  const ScratchFolder folder(FolderName("putback"));
  const DisplayModeKept display;

  PutBack putBack{.windows = windows, .runs = runs, .leastRatio = 1e9};
  std::vector<double> keeperFirst, keeperLast, restoreFirst, restoreLast, restoreEnd, setBack;
  for (int run = 0; run < runs; ++run) {
    PutBackTimes times;
    std::wstring layoutFile;
    {
      const int keepingBefore = KeepingTimes(folder.Log());
      RunningKeeper keeper(programs, folder);
      const auto keepingAgain = [&](int before) {
        WaitUntil(
            [&] {
              keeper.CheckRunning();
              return KeepingTimes(folder.Log()) > before;
            },
            kStartKeepingMs, "The keeper starting to keep");
      };
      keepingAgain(keepingBefore);
      // Under Wine's virtual desktop a monitor's work area is reckoned, when the display mode
      // changes, from where the notification area's window (shown while the keeper's icon is
      // there) stands before it moves to the new screen's edge, and it stays so in a process
      // until the next change. So 1920x1080 comes back from 1024x768 with a work area of
      // 1920x748: another set than the keeper started with, which reads it afresh. One round trip
      // first makes it the set kept, and the one the measured round trip comes back to: kept
      // afresh on the first run, put back where it already is on the others.
      const int primedBefore = KeepingTimes(folder.Log());
      const int settledBeforePriming = keeper.InLog(kMonitorsSettled);
      SmallAndBack(display, [] {});
      keepingAgain(primedBefore);
      if (keeper.InLog(kMonitorsSettled) != settledBeforePriming + 1 ||
          LastSettledSet(folder.Log()).starts_with(std::to_string(kSmallWidth) + "x")) {
        throw BenchError("the keeper settled on the small display too:\n" + folder.Log());
      }
      layoutFile = folder.Path() + L"\\" + Utf8ToWide(LastSettledSet(folder.Log())) + L".txt";
      WaitUntil(
          [&] {
            keeper.CheckRunning();
            return KeptAtHome(layoutFile, farmWindows) == windows;
          },
          kKeepAllMs,
          "The keeper's layout file holding all " + std::to_string(windows) + " windows");

      const int settledBefore = keeper.InLog(kMonitorsSettled);
      const int putBackBefore = keeper.InLog(kPutBackKeeping);
      const int nothingBefore = keeper.InLog(kNothingKept);
      const SetBack back = SmallAndBack(display, [&] {
        MoveElsewhere(farmWindows);
        record.Clear();
      });
      WaitUntil(
          [&] {
            keeper.CheckRunning();
            const std::string log = folder.Log();
            if (Occurrences(log, kNothingKept) > nothingBefore) {
              throw BenchError(
                  "the monitors came back as a set the keeper had kept nothing for:\n" + log);
            }
            return Occurrences(log, kPutBackKeeping) > putBackBefore;
          },
          kPutBackMs, "The keeper putting the windows back");
      if (keeper.InLog(kMonitorsSettled) != settledBefore + 1) {
        throw BenchError("the keeper settled on the small display too:\n" + folder.Log());
      }
      CheckAllHome(farmWindows, "the keeper put them back");
      const MovesRecord::Span moved = record.Moves();
      if (moved.unmoved > 0) {
        throw BenchError(std::to_string(moved.unmoved) + " windows were never moved back");
      }
      // The settle time counts from when the keeper heard of the change, which is not seen from
      // here: from when the call began, which is at or before it, so that the keeper's figures
      // are the longest they can be.
      times.keeperFirstMs = CounterMs(moved.first - back.began) - kSettleMs;
      times.keeperLastMs = CounterMs(moved.last - back.began) - kSettleMs;
      times.setBackMs = CounterMs(back.returned - back.began);
      putBack.mostMovesOfAWindow = std::max(putBack.mostMovesOfAWindow, moved.mostMoves);
      putBack.lines = static_cast<int>(ReadLayout(layoutFile).size());
      keeper.Stop();
    }

    // The same layout by --restore, the keeper stopped, the windows elsewhere again.
    MoveElsewhere(farmWindows);
    record.Clear();
    const TempFile output;
    const UniqueKernelHandle written = output.OpenForChild();
    const std::wstring arguments = L"--restore \"" + layoutFile + L"\"";
    const std::int64_t start = CounterNow();
    ChildProcess restore(
        programs.consoleExe, arguments,
        ChildProcess::StandardHandles{.output = written.get(), .error = written.get()});
    const std::optional<DWORD> exitCode = restore.WaitForExit(std::chrono::minutes(2));
    const std::int64_t end = CounterNow();
    if (exitCode != 0u) {
      throw BenchError("Pellmora.com " + WideToUtf8(arguments) + " ended with " +
                       (exitCode ? std::to_string(*exitCode) : "nothing (still running)") + ": " +
                       output.Read());
    }
    CheckAllHome(farmWindows, "--restore");
    const MovesRecord::Span moved = record.Moves();
    times.restoreFirstMs = CounterMs(moved.first - start);
    times.restoreLastMs = CounterMs(moved.last - start);
    times.restoreEndMs = CounterMs(end - start);
    putBack.mostMovesOfAWindow = std::max(putBack.mostMovesOfAWindow, moved.mostMoves);

    keeperFirst.push_back(times.keeperFirstMs);
    keeperLast.push_back(times.keeperLastMs);
    restoreFirst.push_back(times.restoreFirstMs);
    restoreLast.push_back(times.restoreLastMs);
    restoreEnd.push_back(times.restoreEndMs);
    setBack.push_back(times.setBackMs);
    const double ratio = times.keeperLastMs / times.restoreEndMs;
    putBack.leastRatio = std::min(putBack.leastRatio, ratio);
    putBack.mostRatio = std::max(putBack.mostRatio, ratio);
  }
  putBack.median.keeperFirstMs = Median(keeperFirst);
  putBack.median.keeperLastMs = Median(keeperLast);
  putBack.median.restoreFirstMs = Median(restoreFirst);
  putBack.median.restoreLastMs = Median(restoreLast);
  putBack.median.restoreEndMs = Median(restoreEnd);
  putBack.median.setBackMs = Median(setBack);
  return putBack;
}

}  // namespace pellmora::bench

namespace pellmora::bench {

Answering MeasureAnswering(const KeeperPrograms& programs, int windows) {
  constexpr char kPuttingBack[] = "Putting back ";
  constexpr char kAnswered[] = "Asked to put the windows back";
  MovesRecord record(windows);
  const WindowFarm farm(programs.farmExe, windows, record.Name());
  const std::vector<FarmWindow> farmWindows = FindFarmWindows(windows);
  const ScratchFolder folder(FolderName("answer"));
  const DisplayModeKept display;
  RunningKeeper keeper(programs, folder);
  keeper.WaitForLog(kKeepingStarts, 1, kStartKeepingMs);
  const std::wstring layoutFile =
      folder.Path() + L"\\" + Utf8ToWide(LastSettledSet(folder.Log())) + L".txt";
  WaitUntil(
      [&] {
        keeper.CheckRunning();
        return KeptAtHome(layoutFile, farmWindows) == windows;
      },
      kKeepAllMs, "The keeper's layout file holding all " + std::to_string(windows) + " windows");

  const int puttingBackBefore = keeper.InLog(kPuttingBack);
  SmallAndBack(display, [&] { MoveElsewhere(farmWindows); });
  keeper.WaitForLog(kPuttingBack, puttingBackBefore + 1, kPutBackMs);
  const HWND window = FindWindowW(kKeeperClass, nullptr);
  if (!window) {
    throw BenchError("the keeper's window is not there");
  }
  // A command of its menu, posted one after another while it puts the windows back: each is
  // answered in its log, "Asked to put the windows back while they are put back already".
  Answering answering{.windows = windows};
  std::vector<double> waits;
  const Stopwatch whole;
  while (keeper.InLog(kPutBackKeeping) == 0) {
    const int answeredBefore = keeper.InLog(kAnswered);
    const std::int64_t posted = CounterNow();
    if (!PostMessageW(window, WM_COMMAND, kPutWindowsBackNow, 0)) {
      throw BenchError("the keeper's window took no message");
    }
    bool answered = false;
    WaitUntil(
        [&] {
          keeper.CheckRunning();
          const std::string log = folder.Log();
          answered = Occurrences(log, kAnswered) > answeredBefore;
          // Done meanwhile: the command then starts a putting back of its own, told otherwise.
          return answered || Occurrences(log, kPutBackKeeping) > 0;
        },
        kPutBackMs, "The keeper answering a command of its menu", kAnswerPollMs);
    if (answered) {
      waits.push_back(CounterMs(CounterNow() - posted));
    }
    if (whole.ElapsedMs() > kKeepAllMs) {
      throw BenchError("the keeper did not end putting back");
    }
  }
  answering.puttingBackMs = whole.ElapsedMs();
  if (waits.empty()) {
    throw BenchError("the keeper put the windows back before it was asked anything");
  }
  answering.probes = static_cast<int>(waits.size());
  answering.longestMs = *std::ranges::max_element(waits);
  answering.medianMs = Median(waits);
  keeper.Stop();
  return answering;
}

}  // namespace pellmora::bench
