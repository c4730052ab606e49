#include "core/layout_match.h"

#include <unordered_map>

namespace pellmora::core {
namespace {

// The windows that share a key, in the list's order, and the first that may still be free: a
// window taken is never free again, so each list is walked once in all.
struct Candidates {
  std::vector<std::size_t> windows;
  std::size_t next = 0;

  std::optional<std::size_t> FirstFree(const std::vector<bool>& taken) {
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

  std::vector<bool> taken(shown.size(), false);
  std::vector<std::optional<std::size_t>> matches;
  matches.reserve(saved.size());
  for (const SavedWindow& entry : saved) {
    const WindowDetails& line = entry.details;
    const std::string program = line.program.empty() ? std::string() : programKey(line.program);
    std::optional<std::size_t> match;
    // A handle is reused once its window has closed: it counts only for the same program.
    if (const auto found = byHandle.find(line.handle);
        found != byHandle.end() && !taken[found->second] &&
        (program.empty() || programs[found->second] == program)) {
      match = found->second;
    } else if (program.empty()) {
      if (const auto titled = byTitle.find(line.title); titled != byTitle.end()) {
        match = titled->second.FirstFree(taken);
      }
    } else if (const auto titled = byProgramAndTitle.find(ProgramAndTitle(program, line.title));
               titled != byProgramAndTitle.end()) {
      match = titled->second.FirstFree(taken);
    }
    if (match) {
      taken[*match] = true;
    }
    matches.push_back(match);
  }
  return matches;
}

}  // namespace pellmora::core
