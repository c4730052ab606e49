/*
 * Compares the time Pellmora.exe takes to list the desktop's windows with the time it takes to
 * restore a saved part of that listing. Output passes through temporary files: a first, untimed
 * listing supplies the lines of the layout that the restores are given. The layout has to be
 * written before the timed rounds, and a restore that prints anything ends the measurement.
 */
#include "restore_bench.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "forms/text.h"
#include "forms/unique_handle.h"
#include "temp_file.h"
#include "timing.h"

namespace pellmora::bench {
namespace {

using forms::UniqueKernelHandle;

// Runs Pellmora.exe with `arguments`, its output into `output`; the time from its start to its
// end, in ms. Throws when it does not end with 0.
double TimedRun(const std::wstring& pellmoraExe, const std::wstring& arguments,
                const TempFile& output) {
  // Opened before the clock starts, so emptying the file is not timed. Errors share it with the
  // output, which puts them into the exception text below.
  const UniqueKernelHandle written = output.OpenForChild();
  const Stopwatch clock;
  ChildProcess run(pellmoraExe, arguments,
                   ChildProcess::StandardHandles{.output = written.get(), .error = written.get()});
  const std::optional<DWORD> exitCode = run.WaitForExit(std::chrono::minutes(2));
  const double ms = clock.ElapsedMs();
  // An empty optional, meaning the wait ran out, also differs from 0 and is treated as a failure.
  if (exitCode != 0u) {
    throw BenchError("Pellmora.exe " + forms::WideToUtf8(arguments) + " ended with " +
                     (exitCode ? std::to_string(*exitCode) : "nothing (still running)") + ": " +
                     output.Read());
  }
  return ms;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find("\r\n", begin);
    if (end == std::string::npos) {
      end = text.size();
    }
    lines.push_back(text.substr(begin, end - begin));
    // Lands past the end after a last line without a line break. A closing line break adds no
    // empty line, as the loop ends when `begin` reaches the size.
    begin = end + 2;
  }
  return lines;
}

}  // namespace

RestoreFigures MeasureRestore(const std::wstring& pellmoraExe, int lines, int runs, int warmUp) {
  const TempFile listing;
  const TempFile layout;
  const TempFile restored;
  const std::wstring list = L"--list --details";
  const std::wstring restore = L"--restore \"" + layout.Path() + L"\"";

  TimedRun(pellmoraExe, list, listing);
  const std::vector<std::string> all = Lines(listing.Read());
  if (all.size() < static_cast<std::size_t>(lines)) {
    throw BenchError("the desktop lists " + std::to_string(all.size()) + " windows, fewer than " +
                     std::to_string(lines));
  }
  std::string kept;
  const std::size_t step = all.size() / static_cast<std::size_t>(lines);
  for (int i = 0; i < lines; ++i) {
    kept += all[static_cast<std::size_t>(i) * step] + "\r\n";
  }
  layout.Write(kept);

  RestoreFigures figures{.listed = static_cast<int>(all.size()), .lines = lines};
  std::vector<double> listMs;
  std::vector<double> restoreMs;
  for (int i = 0; i < warmUp + runs; ++i) {
    const double listed = TimedRun(pellmoraExe, list, listing);
    const double put = TimedRun(pellmoraExe, restore, restored);
    // Each run empties the file first, so this text comes from the restore just timed.
    if (const std::string wrote = restored.Read(); !wrote.empty()) {
      throw BenchError("--restore of windows in place wrote: " + wrote.substr(0, 300));
    }
    if (i >= warmUp) {
      listMs.push_back(listed);
      restoreMs.push_back(put);
    }
  }
  figures.listMs = Median(listMs);
  figures.restoreMs = Median(restoreMs);
  return figures;
}

}  // namespace pellmora::bench
