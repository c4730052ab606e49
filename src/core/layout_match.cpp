#include "core/layout_match.h"

#include <unordered_map>

namespace pellmora::core {
namespace {

// The windows that share a key, in the list's order, and the first that may still be free: a
// window taken is never free again, so each list is walked once in all.
struct Candidates {
  std::vector<std::size_t> windows;
  std::size_t next = 0;

  std::optional<std::size_t> FirstFree(const std::vector<char>& taken) {
    while (next < windows.size() && taken[windows[next]]) {
      ++next;
    }
    return next < windows.size() ? std::optional(windows[next]) : std::nullopt;
  }
};

// A program file name cannot hold a tab, so the pair is told apart from any other.
std::string ProgramAndTitle(std::string_view programKey, std::string_view title) {
  std::string key(programKey);
  key += '\t';
  key += title;
  return key;
}

}  // namespace

std::vector<std::optional<std::size_t>> MatchSavedWindows(std::span<const SavedWindow> saved,
                                                          std::span<const ShownWindow> shown,
                                                          const ProgramNameKey& programKey) {
  std::vector<std::string> programs;
  programs.reserve(shown.size());
  std::unordered_map<WindowHandleValue, std::size_t> byHandle;
  std::unordered_map<std::string, Candidates> byProgramAndTitle;
  std::unordered_map<std::string_view, Candidates> byTitle;
  byHandle.reserve(shown.size());
  byProgramAndTitle.reserve(shown.size());
  byTitle.reserve(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    programs.push_back(shown[i].program.empty() ? std::string() : programKey(shown[i].program));
    byHandle.emplace(shown[i].handle, i);
    if (!programs.back().empty()) {
      byProgramAndTitle[ProgramAndTitle(programs.back(), shown[i].title)].windows.push_back(i);
    }
    byTitle[shown[i].title].windows.push_back(i);
  }

  std::vector<char> taken(shown.size(), 0);  // bytes: std::vector<bool>'s bits cost more code
  std::vector<std::optional<std::size_t>> matches(saved.size());
  std::vector<std::string> linePrograms;
  linePrograms.reserve(saved.size());
  for (const SavedWindow& entry : saved) {
    const std::string& program = entry.details.program;
    linePrograms.push_back(program.empty() ? std::string() : programKey(program));
  }

  // Every line's handle before any line's title: a line whose window is gone must not take by
  // its title a window that a later line names by its handle. Handles are reused once their
  // window has closed, so a handle counts only for the line's program, or, where the line names
  // none, for its title.
  for (std::size_t line = 0; line < saved.size(); ++line) {
    const WindowDetails& details = saved[line].details;
    const auto found = byHandle.find(details.handle);
    if (found == byHandle.end() || taken[found->second]) {
      continue;
    }
    const std::size_t window = found->second;
    const bool same = linePrograms[line].empty() ? shown[window].title == details.title
                                                 : programs[window] == linePrograms[line];
    if (same) {
      matches[line] = window;
      taken[window] = 1;
    }
  }

  for (std::size_t line = 0; line < saved.size(); ++line) {
    if (matches[line]) {
      continue;
    }
    const WindowDetails& details = saved[line].details;
    std::optional<std::size_t> match;
    if (linePrograms[line].empty()) {
      if (const auto titled = byTitle.find(details.title); titled != byTitle.end()) {
        match = titled->second.FirstFree(taken);
      }
    } else if (const auto titled =
                   byProgramAndTitle.find(ProgramAndTitle(linePrograms[line], details.title));
               titled != byProgramAndTitle.end()) {
      match = titled->second.FirstFree(taken);
    }
    if (match) {
      taken[*match] = 1;
      matches[line] = match;
    }
  }
  return matches;
}

}  // namespace pellmora::core
