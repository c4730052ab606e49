// Pellmora's benchmark: refresh speed, start-up time, memory and GUI objects, executable size,
// restore, what --wait costs while it waits, and what the keeper costs and how soon it puts
// windows back.
// Runs under Wine through scripts/bench.sh, which builds it and passes the paths:
//
//   pellmora_bench.exe --pellmora PATH [--console PATH] [--stripped PATH] [--quick]
//                      [--only SECTION,...] [--startup-signal idle|shown] [--wait-seconds N]
//                      [--keeper-minutes N]
//
// --console is Pellmora.com, the console twin, whose size is measured beside Pellmora.exe's.
// --wait-seconds is how long the wait section's runs wait (10 unless given): a longer wait
// holds more of the looks at the whole desktop where they come seldom.
// --keeper-minutes is how long the keeper keeps 100 windows before its memory is read the second
// time (5 unless given; the first time is after a minute).
//
// SECTION is refresh, startup, memory, size, restore, wait or keeper. --quick takes few samples,
// for trying it out.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "forms/application.h"
#include "forms/text.h"
#include "keeper_bench.h"
#include "memory_bench.h"
#include "refresh_bench.h"
#include "refresh_breakdown.h"
#include "report.h"
#include "restore_bench.h"
#include "startup_bench.h"
#include "wait_bench.h"

namespace pellmora::bench {
namespace {

// Pellmora's median start-up time may be at most this many times minimal_window.exe's: beside 40
// ms for the minimal program, 60 ms is still within the aim.
constexpr double kAimRatio = 1.5;
// Reading titles through the Unicode interface must not make a refresh noticeably slower.
constexpr double kAimRefreshRatio = 1.10;
// 262,144 bytes, held against Pellmora.exe and Pellmora.com each on its own. RunSize compares with
// <, so a file of exactly this size misses the aim.
constexpr unsigned long long kAimSizeBytes = 256 * 1024;
constexpr int kStartupFarmWindows = 100;
constexpr int kMemoryFarmWindows = 5000;
// --restore of a listing with every window in place reads the desktop once, as --list --details
// does, and looks each line up instead of searching for it.
constexpr double kAimRestoreRatio = 1.3;
constexpr int kRestoreFarmWindows = 5000;
constexpr int kRestoreLines = 1000;
// Private bytes may rise by up to 65,536 between two readings before it counts as growth; the
// memory and keeper sections both use it. USER, GDI and window counts get no such slack.
constexpr long long kGrowthSlackBytes = 64 * 1024;
// --wait for a window that does not come, on a busy desktop: Pellmora and the wineserver that
// answers its looks together take under this share of one core.
constexpr double kAimWaitPercent = 2.0;
constexpr int kWaitFarmWindows = 1000;
constexpr int kWaitSeconds = 10;
constexpr int kLongestWaitSeconds = 3600;
// The keeper, with nothing changing on a desktop of 100 and of 1,000 windows: itself and the
// wineserver together take under this share of one core.
constexpr double kAimKeeperPercentAt100 = 0.5;
// Ten times the windows may cost four times the share allowed at 100, so the keeper's cost is
// expected to rise more slowly than the number of windows.
constexpr double kAimKeeperPercentAt1000 = 2.0;
// The length of each measured span in a full run; --quick puts 20 s in its place.
constexpr int kKeeperSpanSeconds = 60;
constexpr int kKeeperMinutes = 5;
constexpr int kLongestKeeperMinutes = 60;
// From the end of the settle time to the last of 100 windows back, against --restore of the same
// layout from its start to its end.
constexpr double kAimPutBackRatio = 1.2;
constexpr int kPutBackWindows = 100;
// The keeper answers its menu while it puts back this many windows.
constexpr int kAnsweringWindows = 1000;
const wchar_t kFarmExe[] = L"pellmora_window_farm.exe";
const wchar_t kMinimalExe[] = L"minimal_window.exe";

// What the command line asked for, with defaults for whatever it left out. An empty path means
// that the option was not given, and ParseOptions and RunSize test for just that.
struct Options {
  std::wstring pellmoraExe;
  std::wstring consoleExe;
  std::wstring strippedExe;
  bool quick = false;
  ReadySignal startupSignal = ReadySignal::InputIdle;
  // Section names parted by commas, without spaces, since Runs compares them as they stand. --only
  // replaces the whole list.
  std::string sections = "refresh,startup,memory,size,restore,wait,keeper";
  int waitSeconds = kWaitSeconds;
  int keeperMinutes = kKeeperMinutes;

  // Putting commas around both sides makes only whole names match: "restore,size" becomes
  // ",restore,size,", which holds ",size," but not ",re,". A name that belongs to no section
  // matches nothing and starts nothing.
  bool Runs(std::string_view section) const {
    return ("," + sections + ",").find("," + std::string(section) + ",") != std::string::npos;
  }
};

// The C run-time hands over the arguments in the system's ANSI code page.
std::wstring ArgumentToWide(const char* argument) {
  // With -1 for the input's length the count includes the terminator: "abc" gives 4, and the
  // string is made 3 long. The second call then writes its terminator over the string's own. If
  // the conversion fails the length is 0 and the result is an empty string.
  const int length = MultiByteToWideChar(CP_ACP, 0, argument, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length - 1 : 0), L'\0');
  MultiByteToWideChar(CP_ACP, 0, argument, -1, wide.data(), length);
  return wide;
}

// Reads the arguments from left to right, a repeated option overriding the earlier one, and checks
// at the end that the chosen sections have the paths they need. Whatever it cannot accept becomes
// a BenchError, which main prints before it returns 1.
Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // An option that needs a value but stands last fails its test and falls through the chain to
    // "unknown argument". Where there is a value, ++i takes it, so the loop does not read it as an
    // option, even if it begins with "--".
    const bool hasValue = i + 1 < argc;
    if (argument == "--pellmora" && hasValue) {
      options.pellmoraExe = ArgumentToWide(argv[++i]);
    } else if (argument == "--console" && hasValue) {
      options.consoleExe = ArgumentToWide(argv[++i]);
    } else if (argument == "--stripped" && hasValue) {
      options.strippedExe = ArgumentToWide(argv[++i]);
    } else if (argument == "--only" && hasValue) {
      options.sections = argv[++i];
    } else if (argument == "--startup-signal" && hasValue) {
      const std::string_view signal = argv[++i];
      if (signal != "idle" && signal != "shown") {
        throw BenchError("--startup-signal takes idle or shown, not " + std::string(signal));
      }
      options.startupSignal = signal == "shown" ? ReadySignal::Shown : ReadySignal::InputIdle;
    } else if (argument == "--wait-seconds" && hasValue) {
      // atoi gives 0 for text that does not begin with a number, so such a value falls below the
      // lower bound and is refused with the same message as a wait that is too short.
      options.waitSeconds = std::atoi(argv[++i]);
      if (options.waitSeconds < 5 || options.waitSeconds > kLongestWaitSeconds) {
        throw BenchError("--wait-seconds takes 5 to " + std::to_string(kLongestWaitSeconds));
      }
    } else if (argument == "--keeper-minutes" && hasValue) {
      // From 2 minutes on, the second memory reading comes after the first, which is taken after a
      // minute.
      options.keeperMinutes = std::atoi(argv[++i]);
      if (options.keeperMinutes < 2 || options.keeperMinutes > kLongestKeeperMinutes) {
        throw BenchError("--keeper-minutes takes 2 to " + std::to_string(kLongestKeeperMinutes));
      }
    } else if (argument == "--quick") {
      options.quick = true;
    } else {
      throw BenchError("unknown argument " + std::string(argument));
    }
  }
  // Only refresh does without the path, because it creates the form inside this process instead of
  // starting Pellmora.exe; --only refresh therefore runs with no path at all.
  if (options.pellmoraExe.empty() &&
      (options.Runs("startup") || options.Runs("memory") || options.Runs("size") ||
       options.Runs("restore") || options.Runs("wait") || options.Runs("keeper"))) {
    throw BenchError("--pellmora PATH is required");
  }
  // The keeper section times Pellmora.com --restore against the keeper, so it cannot go without
  // the console twin; the size section just leaves out its line. As the default list includes the
  // keeper, a run without --only needs both paths.
  if (options.consoleExe.empty() && options.Runs("keeper")) {
    throw BenchError("--console PATH is required for the keeper");
  }
  return options;
}

// Creates the real form in this process and times its refresh against the bare loop on ever larger
// farms. The last farm alone decides the verdict, and it is also the one whose refresh is taken
// apart step by step.
void RunRefresh(const Options& options) {
  struct Size {
    int windows;
    int runs;
    int warmUp;
  };
  // The entry with 5,000 windows has to stay last: the ratio left over from the final pass is
  // judged against the aim, and the text printed with it names 5,000 windows. The breakdown uses
  // the last entry too.
  const std::vector<Size> sizes =
      options.quick ? std::vector<Size>{{100, 5, 1}, {1000, 3, 1}, {5000, 3, 1}}
                    : std::vector<Size>{{100, 41, 5}, {1000, 21, 3}, {5000, 11, 2}};
  std::printf(
      "\nRefresh: TForm1::RefreshWindowList against a bare loop (EnumWindows, GetWindowTextA\n"
      "into 128 chars, IsWindowVisible, std::vector<std::string>) over the same windows,\n"
      "which belong to another process. Medians; the two take turns.\n\n");
  std::printf("  farm windows  listed  runs  bare loop ms  RefreshWindowList ms  ratio\n");

  // Form1 owns the form and the plain pointer only borrows it, so nothing may use the pointer once
  // Form1 is reset at the end of the function.
  Form1.reset(new TForm1());
  TForm1* form = Form1.get();
  form->Create();
  const std::wstring farmExe = BesideThisProgram(kFarmExe);
  double lastRatio = 0;
  std::vector<StepTime> steps;
  for (const Size& size : sizes) {
    // The farm lives for one pass of the loop, so its process is asked to end before the next size
    // starts and the sizes do not add up on the desktop.
    const WindowFarm farm(farmExe, size.windows);
    const RefreshFigures figures = MeasureRefresh(*form, size.runs, size.warmUp);
    // Above 1 the form's refresh is the slower of the two: 21 ms against 20 ms for the bare loop
    // gives 1.05, within the aim of 1.10.
    lastRatio = figures.refreshMs / figures.bareMs;
    std::printf("  %12s  %6s  %4d  %12.2f  %20.2f  %5.2f\n", Grouped(size.windows).c_str(),
                Grouped(figures.listed).c_str(), size.runs, figures.bareMs, figures.refreshMs,
                lastRatio);
    // Shows each row as soon as it is measured, even where the output goes to a file or a pipe and
    // would otherwise stay in the buffer.
    std::fflush(stdout);
    // Comparing addresses finds the last entry only because the loop variable is a reference into
    // the vector; a copy would never match. The breakdown has to run here, while this pass's farm
    // still has its windows on the desktop.
    if (&size == &sizes.back()) {
      steps = BreakDownRefresh(*form, size.runs);
    }
  }
  std::printf("  aim: ratio <= %.2f at 5,000 windows: %s\n", kAimRefreshRatio,
              Verdict(lastRatio <= kAimRefreshRatio));

  std::printf("\n  Each step alone over the same %s windows (median ms; us per farm window):\n",
              Grouped(sizes.back().windows).c_str());
  // The last column spreads a step over the farm's windows: 10 ms over 5,000 windows is 10 * 1000
  // / 5000 = 2 us for each.
  for (const StepTime& step : steps) {
    std::printf("    %-48s %9.2f  %7.1f\n", step.step.c_str(), step.ms,
                step.ms * 1000 / sizes.back().windows);
  }
  // Destroys the form here, so that this process's own window is gone before the sections that
  // follow start their measurements.
  Form1.reset();
}

// Starts minimal_window.exe and Pellmora.exe over and over on the same desktop and judges the
// ratio of their medians, which says more than bare milliseconds on machines of different speed.
void RunStartup(const Options& options) {
  const int runs = options.quick ? 3 : 21;
  const int warmUp = options.quick ? 1 : 3;
  const bool idle = options.startupSignal == ReadySignal::InputIdle;
  std::printf(
      "\nStart-up: from CreateProcess until %s,\n"
      "one process per run, median of %d runs after %d warm-up runs, %d farm windows on\n"
      "the desktop for Pellmora to list.\n\n",
      idle ? "WaitForInputIdle returns (window shown and painted, list filled)"
           : "the main window is visible (polled every millisecond)",
      runs, warmUp, kStartupFarmWindows);
  // Stands before the measurement and lasts until the function returns, so both programs start on
  // a desktop with the same farm windows.
  const WindowFarm farm(BesideThisProgram(kFarmExe), kStartupFarmWindows);
  // The order counts: the medians are read back by position, 0 for the minimal program and 1 for
  // Pellmora. Swapping the entries would turn the ratio upside down.
  const std::vector<StartedProgram> programs = {
      {BesideThisProgram(kMinimalExe), L"PellmoraBenchMinimal", false},
      {options.pellmoraExe, L"TForm1", true},
  };
  const std::vector<double> medians = MeasureStartup(programs, options.startupSignal, runs, warmUp);
  const double ratio = medians[1] / medians[0];
  std::printf("  minimal_window.exe  %8.1f ms\n", medians[0]);
  std::printf("  Pellmora.exe        %8.1f ms   ratio %.2f   aim <= %.1f: %s\n", medians[1], ratio,
              kAimRatio, Verdict(ratio <= kAimRatio));
}

// Prints one row of the memory table. The column widths match the heading in RunMemory, so a
// change to one needs the same change in the other. Sizes are shown in KiB, the last three columns
// as plain counts.
void PrintSnapshot(const char* label, const MemorySnapshot& snapshot) {
  std::printf("  %-29s %8s %9s %9s %8s %8s %5lu %5lu %7d\n", label,
              KiB(snapshot.privateUsage).c_str(), KiB(snapshot.pagefileUsage).c_str(),
              KiB(snapshot.peakPagefileUsage).c_str(), KiB(snapshot.workingSet).c_str(),
              KiB(snapshot.peakWorkingSet).c_str(), snapshot.userObjects, snapshot.gdiObjects,
              snapshot.windows);
}

// Both values become signed before the subtraction, so a figure that fell gives a negative growth:
// 12 before and 10 after is -2, where unsigned arithmetic would wrap round to a huge number.
long long Growth(unsigned long long before, unsigned long long after) {
  return static_cast<long long>(after) - static_cast<long long>(before);
}

// Compares three readings of one Pellmora process: after its start, after half of the refreshes
// and after all of them. The verdict rests on the first and the last; the second half is printed
// beside it to tell a steady leak from a one-time rise.
void RunMemory(const Options& options) {
  // Both counts are even, so the halfway reading splits the presses into equal halves, 50 and 50
  // in a full run.
  const int refreshes = options.quick ? 10 : 100;
  std::printf(
      "\nMemory: GetProcessMemoryInfo (PROCESS_MEMORY_COUNTERS_EX, KiB) and GetGuiResources,\n"
      "read from outside once the figures settle; %s farm windows on the desktop.\n"
      "Refresh is pressed with BM_CLICK to Pellmora's button.\n\n",
      Grouped(kMemoryFarmWindows).c_str());
  std::printf("  %-29s %8s %9s %9s %8s %8s %5s %5s %7s\n", "", "Private", "Pagefile", "PeakPgfl",
              "WorkSet", "PeakWS", "USER", "GDI", "windows");
  // Declared before both measurements, so Pellmora and the minimal program are read on the same
  // crowded desktop.
  const WindowFarm farm(BesideThisProgram(kFarmExe), kMemoryFarmWindows);
  const MemoryFigures pellmora = MeasurePellmoraMemory(options.pellmoraExe, refreshes);
  const MemorySnapshot minimal = MeasureMinimalMemory(BesideThisProgram(kMinimalExe));
  const std::string afterRefreshes = "Pellmora, " + std::to_string(refreshes) + " refreshes later";
  const std::string afterHalf = "Pellmora, " + std::to_string(refreshes / 2) + " refreshes later";
  PrintSnapshot("Pellmora after start", pellmora.started);
  PrintSnapshot(afterHalf.c_str(), pellmora.halfway);
  PrintSnapshot(afterRefreshes.c_str(), pellmora.refreshed);
  PrintSnapshot("minimal_window after start", minimal);

  const MemorySnapshot& before = pellmora.started;
  const MemorySnapshot& after = pellmora.refreshed;
  const long long privateGrowth = Growth(before.PrivateBytes(), after.PrivateBytes());
  const long long userGrowth = Growth(before.userObjects, after.userObjects);
  const long long gdiGrowth = Growth(before.gdiObjects, after.gdiObjects);
  const long long windowGrowth = after.windows - before.windows;
  // The KiB figure drops the remainder while the verdict below works with bytes: a growth of
  // 66,000 bytes prints as 64 KiB and still misses the aim, being more than 65,536.
  std::printf(
      "\n  growth across the refreshes: private bytes %s KiB, USER %lld, GDI %lld, "
      "windows %lld\n",
      Grouped(privateGrowth / 1024).c_str(), userGrowth, gdiGrowth, windowGrowth);
  // A leak grows with the number of presses, so the second half adds as much as the first; the
  // heap's high-water mark (a new list is made beside the one shown) is reached once.
  const MemorySnapshot& half = pellmora.halfway;
  std::printf(
      "  across the second half alone: private bytes %s KiB, USER %lld, GDI %lld, windows %lld\n",
      Grouped(Growth(half.PrivateBytes(), after.PrivateBytes()) / 1024).c_str(),
      Growth(half.userObjects, after.userObjects), Growth(half.gdiObjects, after.gdiObjects),
      static_cast<long long>(after.windows - half.windows));
  // Only a rise counts; a figure that went down passes. A single USER object, GDI object or window
  // more than at the start is enough to miss the aim.
  const bool grew =
      privateGrowth > kGrowthSlackBytes || userGrowth > 0 || gdiGrowth > 0 || windowGrowth > 0;
  std::printf("  aim: no growth (private bytes within %lld KiB, objects equal): %s\n",
              kGrowthSlackBytes / 1024, Verdict(!grew));
  // Given for information: these two ratios have no aim and do not touch the verdict.
  std::printf(
      "  Pellmora / minimal_window after start: private bytes %.2f, working set %.2f\n",
      static_cast<double>(before.PrivateBytes()) / static_cast<double>(minimal.PrivateBytes()),
      static_cast<double>(before.workingSet) / static_cast<double>(minimal.workingSet));
  std::printf("  one press of Refresh over %s entries: median %.1f ms, sent from outside\n",
              Grouped(pellmora.listed).c_str(), pellmora.clickMs);
  if (before.privateUsage == 0) {
    std::printf(
        "  note: PrivateUsage is 0 here (Wine), so private bytes are PagefileUsage, which\n"
        "  Wine reports as the resident anonymous memory; PeakPagefileUsage is no peak.\n");
  }
  if (before.userObjects == 0 && before.gdiObjects == 0) {
    std::printf(
        "  note: GetGuiResources answers 0 here (Wine does not count GUI objects); the\n"
        "  windows column counts the main window's tree instead.\n");
  }
}

// Asks the file system for the size without opening the file. A path that cannot be read throws a
// BenchError naming it, which ends the whole run.
unsigned long long FileSize(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    ThrowLastError("Reading the size of " + forms::WideToUtf8(path));
  }
  // The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
  // A high half of 1 and a low half of 5 give 4,294,967,301.
  return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void RunSize(const Options& options) {
  std::printf("\nSize of the standalone release executables:\n\n");
  const unsigned long long size = FileSize(options.pellmoraExe);
  std::printf("  Pellmora.exe as built    %10s bytes  %6s KiB   aim < 256 KiB: %s\n",
              Grouped(static_cast<long long>(size)).c_str(), KiB(size).c_str(),
              Verdict(size < kAimSizeBytes));
  // The console twin has to meet the same limit by itself; the two sizes are not added together.
  if (!options.consoleExe.empty()) {
    const unsigned long long console = FileSize(options.consoleExe);
    std::printf("  Pellmora.com as built    %10s bytes  %6s KiB   aim < 256 KiB: %s\n",
                Grouped(static_cast<long long>(console)).c_str(), KiB(console).c_str(),
                Verdict(console < kAimSizeBytes));
  }
  // The stripped file is only reported, without an aim, to show how much of the size is symbols.
  if (!options.strippedExe.empty()) {
    const unsigned long long stripped = FileSize(options.strippedExe);
    std::printf("  the same, stripped (-s)  %10s bytes  %6s KiB\n",
                Grouped(static_cast<long long>(stripped)).c_str(), KiB(stripped).c_str());
  }
}

// Times two whole process runs against each other on one desktop, so start-up and the listing of
// the desktop are in both figures, and what --restore does beyond them shows in the ratio.
void RunRestore(const Options& options) {
  const int runs = options.quick ? 3 : 11;
  const int warmUp = options.quick ? 1 : 2;
  std::printf(
      "\nRestore: Pellmora.exe --restore of %s lines that --list --details wrote, every window\n"
      "already in place, against --list --details, on a desktop of %s farm windows; from\n"
      "CreateProcess to the end of the process, medians of %d runs taking turns.\n\n",
      Grouped(kRestoreLines).c_str(), Grouped(kRestoreFarmWindows).c_str(), runs);
  const WindowFarm farm(BesideThisProgram(kFarmExe), kRestoreFarmWindows);
  // The heading names the number of lines asked for, while the table prints the counts that come
  // back in the figures, so the two can be compared.
  const RestoreFigures figures = MeasureRestore(options.pellmoraExe, kRestoreLines, runs, warmUp);
  const double ratio = figures.restoreMs / figures.listMs;
  std::printf("  listed  lines  --list --details ms  --restore ms  ratio\n");
  std::printf("  %6s  %5s  %19.1f  %12.1f  %5.2f\n", Grouped(figures.listed).c_str(),
              Grouped(figures.lines).c_str(), figures.listMs, figures.restoreMs, ratio);
  std::printf("  aim: ratio <= %.2f: %s\n", kAimRestoreRatio, Verdict(ratio <= kAimRestoreRatio));
}

void PrintLateWindow(const char* desktop, const LateWindow& late) {
  std::printf("  %-43s %8.0f ms median, %6.0f ms at most, %d run(s)\n", desktop, late.medianMs,
              late.mostMs, late.runs);
  std::fflush(stdout);
}

// Measures two separate things: how soon a window that comes late is moved, with and without a
// crowded desktop, and what waiting in vain costs the processor. Only the second has an aim.
void RunWait(const Options& options) {
  const int runs = options.quick ? 1 : 3;
  std::printf(
      "\nWait: Pellmora.exe --wait %d for a window that never comes, on a desktop of %s farm\n"
      "windows; processor time (user and system) of Pellmora.exe and of the prefix's wineserver,\n"
      "read from the host's /proc, over each run from %.1f s after CreateProcess until %.1f s\n"
      "before the wait runs out, as %% of one core over that wall time; %d run(s) of each.\n"
      "Then how soon a window that comes late is moved: Pellmora.exe --move --wait for the\n"
      "window of a farm of one started 3 s later; from its window shown to Pellmora's end.\n"
      "Host load average before: %s\n\n",
      options.waitSeconds, Grouped(kWaitFarmWindows).c_str(), kWaitSpanFromMs / 1000,
      kWaitSpanEndsBeforeMs / 1000, runs, HostLoadAverage().c_str());
  const std::wstring farmExe = BesideThisProgram(kFarmExe);
  PrintLateWindow("late window, desktop without the farm",
                  MeasureLateWindow(options.pellmoraExe, farmExe, runs));
  // Must come after the first late-window measurement, which needs the desktop without the farm.
  // From here on the farm stays up for the second one and for both kinds of wait.
  const WindowFarm farm(farmExe, kWaitFarmWindows);
  // The joined label is a temporary that lives until the whole call is over, so the pointer taken
  // from it stays valid while PrintLateWindow uses it.
  PrintLateWindow(("late window, " + Grouped(kWaitFarmWindows) + " farm windows").c_str(),
                  MeasureLateWindow(options.pellmoraExe, farmExe, runs));
  struct Kind {
    const char* shown;
    WaitKind kind;
  };
  const Kind kinds[] = {
      {"--move --wait (a title nobody has)", WaitKind::kMove},
      {"--restore --wait (a line naming no window)", WaitKind::kRestore},
  };
  std::printf("\n  %-43s %7s %9s %11s %6s %13s %14s\n", "", "span s", "Pellmora", "wineserver",
              "both", "runs' range", "server alone");
  // Both kinds of wait have to stay under the aim; one miss is enough to make the single verdict
  // at the end a miss.
  bool met = true;
  for (const Kind& kind : kinds) {
    const WaitCost cost =
        MeasureWaitCost(options.pellmoraExe, kind.kind, options.waitSeconds, runs);
    // Processor time as a share of the measured wall time: 60 ms for Pellmora and 90 ms for the
    // wineserver over 9,000 ms are 0.67% and 1.00%, together 1.67% and under the aim of 2%.
    const double pellmora = static_cast<double>(cost.pellmoraMs) * 100 / cost.spanMs;
    const double server = static_cast<double>(cost.serverMs) * 100 / cost.spanMs;
    std::printf("  %-43s %7.1f %8.2f%% %10.2f%% %5.2f%% %5.2f-%5.2f%% %13.2f%%\n", kind.shown,
                cost.spanMs / 1000, pellmora, server, pellmora + server, cost.leastPercent,
                cost.mostPercent, cost.serverAlonePercent);
    std::fflush(stdout);
    // Judged on the unrounded sum, so 1.996 meets the aim although the row shows 2.00%.
    met = met && pellmora + server < kAimWaitPercent;
  }
  std::printf("  aim: both together < %.0f%% of one core at %s windows: %s\n", kAimWaitPercent,
              Grouped(kWaitFarmWindows).c_str(), Verdict(met));
  std::printf("  host load average after: %s\n", HostLoadAverage().c_str());
}

// Processor time as a percentage of one core: 300 ms over a span of 60,000 ms is 0.5. The span has
// to be longer than zero, and a process busy on several cores can come out above 100.
double Percent(long long cpuMs, double spanMs) {
  return static_cast<double>(cpuMs) * 100.0 / spanMs;
}

// One span of the keeper: "  label  span s  keeper %  wineserver %  both %  explorer %".
double PrintKeeperSpan(const std::string& label, const KeeperSpan& span) {
  // The sum of these two shares is also what the function returns for the caller to hold against
  // the aim. The explorer's share is printed beside them but never added in.
  const double keeper = Percent(span.keeperMs, span.spanMs);
  const double server = Percent(span.serverMs, span.spanMs);
  std::printf("  %-34s %7.1f %7.2f%% %10.2f%% %6.2f%%", label.c_str(), span.spanMs / 1000, keeper,
              server, keeper + server);
  // Without a reading for the explorer the column shows "?" rather than 0, which would look like a
  // measured value.
  if (span.explorerMs) {
    std::printf(" %9.2f%%\n", Percent(*span.explorerMs, span.spanMs));
  } else {
    std::printf(" %10s\n", "?");
  }
  std::fflush(stdout);
  return keeper + server;
}

// Takes three measurements one after another: how soon windows are put back, how the menu answers
// meanwhile, and what the keeper costs when nothing changes. Each call gets the program paths, the
// farm's among them, so no farm of this function's own is on the desktop.
void RunKeeper(const Options& options) {
  const double spanMs = (options.quick ? 20 : kKeeperSpanSeconds) * 1000.0;
  // --quick overrides --keeper-minutes and takes the shortest time that the option allows.
  const int minutes = options.quick ? 2 : options.keeperMinutes;
  const int runs = options.quick ? 1 : 5;
  const KeeperPrograms programs{.pellmoraExe = options.pellmoraExe,
                                .consoleExe = options.consoleExe,
                                .farmExe = BesideThisProgram(kFarmExe)};
  std::printf(
      "\nKeeper: Pellmora.exe --keep <folder>. Putting back: %d farm windows kept, moved "
      "elsewhere\n"
      "while the display is 1024x768 and the display set back; from the end of the settle time\n"
      "(the mode set back + 2 s) to the last window back, against Pellmora.com --restore of the\n"
      "keeper's layout file on windows moved the same way, from CreateProcess to its end; the "
      "farm\n"
      "notes each move of its windows. %d run(s), taking turns; medians.\n"
      "Host load average before: %s\n\n",
      kPutBackWindows, runs, HostLoadAverage().c_str());
  const PutBack putBack = MeasurePutBack(programs, kPutBackWindows, runs);
  const PutBackTimes& m = putBack.median;
  std::printf("  %-34s %12s %12s %10s\n", "", "first moved", "last back", "end");
  std::printf("  %-34s %9.0f ms %9.0f ms %10s\n", "keeper, from the settle time's end",
              m.keeperFirstMs, m.keeperLastMs, "");
  std::printf("  %-34s %9.0f ms %9.0f ms %7.0f ms\n", "--restore, from CreateProcess",
              m.restoreFirstMs, m.restoreLastMs, m.restoreEndMs);
  // The two clocks start at different points: the keeper's at the end of the settle time,
  // --restore's at CreateProcess. With the last window back after 600 ms and --restore ended after
  // 500 ms the ratio is 1.2, the most the aim allows.
  const double ratio = m.keeperLastMs / m.restoreEndMs;
  std::printf(
      "  keeper's last back / --restore's end: %.2f (runs %.2f-%.2f)   aim <= %.1f: %s\n"
      "  first moved to last back: keeper %.0f ms, --restore %.0f ms; %d lines put back; at most\n"
      "  %d move(s) of one window; the keeper's times count from the start of setting the mode\n"
      "  back (+ 2 s), which took %.0f ms\n",
      ratio, putBack.leastRatio, putBack.mostRatio, kAimPutBackRatio,
      Verdict(ratio <= kAimPutBackRatio), m.keeperLastMs - m.keeperFirstMs,
      m.restoreLastMs - m.restoreFirstMs, putBack.lines, putBack.mostMovesOfAWindow, m.setBackMs);
  std::printf("  host load average after: %s\n", HostLoadAverage().c_str());

  const Answering answering = MeasureAnswering(programs, kAnsweringWindows);
  std::printf(
      "\n  Answering while putting back %s windows: a command of the icon's menu posted again and\n"
      "  again, each timed to its answer in the keeper's log (read every 5 ms): longest %.0f ms,\n"
      "  median %.0f ms over %d commands; the putting back, as the log tells it, %.1f s.\n"
      "  host load average after: %s\n",
      Grouped(answering.windows).c_str(), answering.longestMs, answering.medianMs, answering.probes,
      answering.puttingBackMs / 1000, HostLoadAverage().c_str());

  std::printf(
      "\n  Nothing changing: processor time (user and system) of the keeper, of the prefix's\n"
      "  wineserver and of the desktop's explorer.exe, read from the host's /proc, from once the\n"
      "  keeper's layout file holds every farm window; %% of one core. Memory read from outside\n"
      "  (GetProcessMemoryInfo) after the first span and %d minutes after keeping started.\n"
      "  Host load average before: %s\n\n",
      minutes, HostLoadAverage().c_str());
  std::printf("  %-34s %7s %8s %11s %7s %10s\n", "", "span s", "keeper", "wineserver", "both",
              "explorer");
  // One desktop to measure the idle keeper on, with its own aim. Only the one of 100 windows
  // passes on the minutes for the memory readings; the one of 1,000 passes 0.
  struct Desktop {
    int windows;
    double aim;
    int memoryMinutes;
  };
  const Desktop desktops[] = {{100, kAimKeeperPercentAt100, minutes},
                              {1000, kAimKeeperPercentAt1000, 0}};
  // Verdicts and notes are collected while the loop runs and printed after it, so that the rows of
  // both desktops form one unbroken table.
  std::vector<std::string> verdicts;
  std::vector<std::string> floors;
  for (const Desktop& desktop : desktops) {
    const KeeperIdle idle =
        MeasureKeeperIdle(programs, desktop.windows, spanMs, desktop.memoryMinutes);
    const std::string windows = Grouped(desktop.windows) + " windows";
    const double both = PrintKeeperSpan(windows + ", first span", idle.first);
    // Used twice in each pass: emplace_back copies the text into a string of its own, so the
    // second snprintf may overwrite it. Longer text would be cut at 319 characters, not written
    // past the end.
    char verdict[320];
    std::snprintf(verdict, sizeof verdict,
                  "  aim at %s: both < %.1f%%: %.2f%%, %.2f of the aim: %s", windows.c_str(),
                  desktop.aim, both, both / desktop.aim, Verdict(both < desktop.aim));
    verdicts.emplace_back(verdict);
    // What the keeper adds: its own time and the wineserver's above what it takes alone.
    const double alone =
        Percent(idle.before.serverMs + idle.after.serverMs, idle.before.spanMs + idle.after.spanMs);
    const double keeper = Percent(idle.first.keeperMs, idle.first.spanMs);
    // The wineserver's share in the first span is both - keeper, and what it takes without the
    // keeper is subtracted from that. With both at 0.40, the keeper at 0.10 and the wineserver
    // alone at 0.05, the keeper adds 0.10 + 0.25 = 0.35. This is for information; the aim is
    // judged on both.
    const double added = keeper + (both - keeper - alone);
    std::snprintf(verdict, sizeof verdict,
                  "    the wineserver alone (before and after): %.2f%%; the keeper adds %.2f%% + "
                  "%.2f%% = %.2f%%",
                  alone, keeper, both - keeper - alone, added);
    verdicts.emplace_back(verdict);
    // These two spans frame the keeper's run and are pooled into the figure for the wineserver
    // alone. Their rows come after the first span's, although the span before the keeper was
    // measured earlier.
    PrintKeeperSpan(windows + ", before the keeper", idle.before);
    PrintKeeperSpan(windows + ", after it ended", idle.after);
    floors.push_back("  " + windows + ": " + std::to_string(idle.kept) +
                     " lines in the layout file when the first span began");
    if (idle.later) {
      char label[64];
      std::snprintf(label, sizeof label, "%s, minutes %.1f-%.1f", windows.c_str(),
                    idle.memoryFirstMinutes, idle.memoryLastMinutes);
      PrintKeeperSpan(label, *idle.later);
    }
    // Growth needs both readings; with only one of them, or none, the memory line is left out
    // instead of being worked out from a missing value.
    if (idle.memoryFirst && idle.memoryLast) {
      const MemorySnapshot& first = *idle.memoryFirst;
      const MemorySnapshot& last = *idle.memoryLast;
      const long long growth = static_cast<long long>(last.PrivateBytes()) -
                               static_cast<long long>(first.PrivateBytes());
      floors.push_back("  memory at " + windows + ": private bytes " + KiB(first.PrivateBytes()) +
                       " KiB after " + std::to_string(idle.memoryFirstMinutes).substr(0, 3) +
                       " min, " + KiB(last.PrivateBytes()) + " KiB after " +
                       std::to_string(idle.memoryLastMinutes).substr(0, 3) + " min: growth " +
                       Grouped(growth / 1024) + " KiB; working set " + KiB(first.workingSet) +
                       " / " + KiB(last.workingSet) + " KiB; aim no growth (within " +
                       std::to_string(kGrowthSlackBytes / 1024) +
                       " KiB): " + Verdict(growth <= kGrowthSlackBytes));
      if (first.privateUsage == 0) {
        floors.emplace_back("  (PrivateUsage is 0 under Wine: private bytes are PagefileUsage)");
      }
    }
  }
  for (const std::string& line : verdicts) {
    std::printf("%s\n", line.c_str());
  }
  for (const std::string& line : floors) {
    std::printf("%s\n", line.c_str());
  }
  std::printf("  host load average after: %s\n", HostLoadAverage().c_str());
}

}  // namespace
}  // namespace pellmora::bench

// Runs the chosen sections in the fixed order below, whatever order --only names them in. The
// first exception ends the run, so later sections are skipped. A missed aim is only printed: the
// exit code is 0 whenever every chosen section ran to its end.
int main(int argc, char** argv) {
  using namespace pellmora::bench;
  try {
    // Comes before the application is set up, so a wrong argument ends the program before anything
    // has been started or shown.
    const Options options = ParseOptions(argc, argv);
    auto& application = pellmora::forms::Application::Instance();
    application.SetTitle(L"Pellmora benchmark");
    application.SetScaled(true);
    application.Initialize();
    if (options.Runs("refresh")) {
      RunRefresh(options);
    }
    if (options.Runs("startup")) {
      RunStartup(options);
    }
    if (options.Runs("memory")) {
      RunMemory(options);
    }
    if (options.Runs("size")) {
      RunSize(options);
    }
    if (options.Runs("restore")) {
      RunRestore(options);
    }
    if (options.Runs("wait")) {
      RunWait(options);
    }
    if (options.Runs("keeper")) {
      RunKeeper(options);
    }
    std::fflush(stdout);
    return 0;
  } catch (const std::exception& error) {
    // Sends out the tables finished so far before the error is written, so that the message
    // follows them where both streams go to the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "pellmora_bench: %s\n", error.what());
    return 1;
  }
}
