#include "keeper/keeper.h"

#include <algorithm>

#include "commands/gather_command.h"
#include "commands/layout_restorer.h"
#include "commands/look_clock.h"
#include "core/look_schedule.h"
#include "forms/text.h"
#include "text/outcomes.h"
#include "windows/title_match.h"
#include "windows/window_facts.h"
#include "windows/window_listing.h"

namespace {

namespace core = pellmora::core;
using core::KeeperTime;
using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;
using namespace std::chrono_literals;

// A layout's file is written at most this often.
constexpr KeeperTime kWriteEvery = 5s;

// A window the user is moving or sizing is left to them; it is put back in a later round.
bool NotBeingDragged(HWND window) {
  GUITHREADINFO gui{};
  gui.cbSize = sizeof(gui);
  return !GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui) ||
         !(gui.flags & GUI_INMOVESIZE);
}

std::wstring Windows(std::size_t count) {
  return std::to_wstring(count) + (count == 1 ? L" window" : L" windows");
}

}  // namespace

Keeper::Keeper(std::optional<KeeperFolder> folder) : folder_(std::move(folder)) {
  monitors_ = core::MonitorSet(MonitorAreas());
  monitorsSince_ = Now();
  Log(L"Keeping the windows; the monitors: " + Utf8ToWide(monitors_.Name()));
}

KeeperTime Keeper::Now() const {
  return KeeperTime(GetTickCount64());
}

void Keeper::Log(const std::wstring& text) const {
  if (folder_) {
    folder_->Log(text);
  }
}

Teller Keeper::ToLog() const {
  return [this](const Happened& happened) {
    if (const std::wstring text = CommandLineTextOf(happened); !text.empty()) {
      Log(text);
    }
    return happened.outcome;
  };
}

core::KeptLayout& Keeper::LayoutNow() {
  const std::string name = monitors_.Name();
  auto kept = layouts_.find(name);
  if (kept == layouts_.end()) {
    kept = layouts_.emplace(name, folder_ ? folder_->Read(monitors_) : core::KeptLayout()).first;
  }
  return kept->second;
}

std::size_t Keeper::KeptWindows() const {
  const auto kept = layouts_.find(monitors_.Name());
  return kept == layouts_.end() ? 0 : kept->second.size();
}

void Keeper::CheckMonitors() {
  core::MonitorSet now(MonitorAreas());
  if (now == monitors_) {
    return;
  }
  // What was kept of the set that went, and not written yet, is written now.
  if (unwritten_ && folder_) {
    folder_->Write(monitors_, LayoutNow());
    unwritten_ = false;
  }
  monitors_ = std::move(now);
  monitorsSince_ = Now();
  phase_ = Phase::kSettling;
  recorder_.Forget();
  changed_.clear();
  Log(L"The monitors changed: " + Utf8ToWide(monitors_.Name()));
}

bool Keeper::WindowChanged(HWND window) {
  if (phase_ != Phase::kKeeping) {
    return false;
  }
  const bool first = changed_.empty();
  if (first) {
    readChangedAt_ = Now() + kGatherChangesFor;
  }
  changed_.insert(window);
  return first;
}

std::chrono::milliseconds Keeper::Step() {
  CheckMonitors();  // also a change the system did not announce
  const KeeperTime now = Now();
  switch (phase_) {
    case Phase::kSettling:
      if (now - monitorsSince_ >= core::kSettleTime) {
        Settled(now);
      }
      break;
    case Phase::kPuttingBack:
      if (now >= settledAt_ + core::kPutBackAgainAfter[round_ - 1]) {
        PutBackRound(now);
      }
      break;
    case Phase::kKeeping:
      if (!changed_.empty() && now >= readChangedAt_) {
        LookAtChanged(now);
      }
      if (now >= nextLook_) {
        LookAtEveryWindow(now);
      } else if (now >= nextActiveLook_) {
        LookAtActive(now);
      }
      if (recorder_.TakeSettled(keepingSince_, now, LayoutNow())) {
        unwritten_ = true;
      }
      break;
  }
  if (unwritten_ && folder_ && now >= nextWrite_) {
    folder_->Write(monitors_, LayoutNow());
    unwritten_ = false;
    nextWrite_ = now + kWriteEvery;
  }

  KeeperTime due = KeeperTime::max();
  switch (phase_) {
    case Phase::kSettling:
      due = monitorsSince_ + core::kSettleTime;
      break;
    case Phase::kPuttingBack:
      due = settledAt_ + core::kPutBackAgainAfter[round_ - 1];
      break;
    case Phase::kKeeping:
      due = std::min(nextLook_, nextActiveLook_);
      if (!changed_.empty()) {
        due = std::min(due, readChangedAt_);
      }
      if (const std::optional<KeeperTime> settling = recorder_.NextSettling(keepingSince_)) {
        due = std::min(due, *settling);
      }
      break;
  }
  if (unwritten_ && folder_) {
    due = std::min(due, nextWrite_);
  }
  const KeeperTime after = Now();
  return due > after ? due - after : KeeperTime(0);
}

void Keeper::Settled(KeeperTime now) {
  settledAt_ = now;
  Log(L"The monitors settled: " + Utf8ToWide(monitors_.Name()));
  const core::KeptLayout& layout = LayoutNow();
  if (layout.empty()) {
    Log(L"Nothing is kept for these monitors yet: lost windows are brought onto the screen, and "
        L"keeping starts");
    GatherLostWindows(ToLog());
    StartKeeping(now);
    return;
  }
  lines_ = core::LinesOf(layout);
  found_.assign(lines_.size(), std::nullopt);
  round_ = 0;
  phase_ = Phase::kPuttingBack;
  Log(L"Putting back " + Windows(lines_.size()));
  PutBackRound(now);
}

void Keeper::PutBackRound(KeeperTime now) {
  if (round_ > 0) {
    Log(L"Putting back the windows moved since");
  }
  LayoutRestorer restorer(lines_, ToLog(), NotBeingDragged);
  restorer.PutBackThoseShown();
  for (std::size_t i = 0; i < found_.size(); ++i) {
    if (restorer.Found()[i]) {
      found_[i] = restorer.Found()[i];
    }
  }
  ++round_;
  if (round_ <= std::size(core::kPutBackAgainAfter)) {
    return;
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (!found_[i]) {
      const core::WindowDetails& line = lines_[i].details;
      Log(L"No window of " + Utf8ToWide(line.program) + L" is titled \"" + Utf8ToWide(line.title) +
          L"\": dropped from the layout");
    }
  }
  LayoutNow() = core::AfterPuttingBack(lines_, found_);
  unwritten_ = true;
  lines_.clear();
  found_.clear();
  Log(L"Put back; keeping " + Windows(KeptWindows()));
  StartKeeping(now);
}

void Keeper::StartKeeping(KeeperTime now) {
  phase_ = Phase::kKeeping;
  keepingSince_ = now;
  recorder_.Forget();
  changed_.clear();
  nextLook_ = now;
  nextActiveLook_ = now;
}

std::optional<core::WindowDetails> Keeper::DetailsOf(const ListedWindow& listed) {
  if (listed.IsOwn()) {
    return std::nullopt;
  }
  RECT frame{};
  if (!GetWindowRect(listed.window, &frame)) {
    return std::nullopt;
  }
  auto& [thread, program] = programs_[listed.window];
  if (thread != listed.thread || program.empty()) {
    thread = listed.thread;
    program = WideToUtf8(ProgramFileOf(listed));
  }
  return core::WindowDetails{.handle = HandleValueOf(listed.window),
                             .program = program,
                             .frame = ToScreenRect(frame),
                             .state = StateOfStyle(listed.style),
                             .title = WideToUtf8(TitleAsWritten(listed.ShownTitle()))};
}

void Keeper::LookAtEveryWindow(KeeperTime now) {
  const LookClock clock;
  std::vector<core::WindowDetails> seen;
  std::set<HWND> listed;
  for (const ListedWindow& window : ListedWindows()) {
    listed.insert(window.window);
    if (std::optional<core::WindowDetails> details = DetailsOf(window)) {
      seen.push_back(std::move(*details));
    }
  }
  // Windows gone are forgotten.
  std::erase_if(programs_, [&](const auto& known) { return !listed.contains(known.first); });
  recorder_.Saw(seen, true, LayoutNow(), now);
  changed_.clear();
  active_ = GetForegroundWindow();
  nextActiveLook_ = now + core::kLookAtActiveEvery;
  nextLook_ = now + core::PauseAfterLook(clock.Elapsed(), core::kEveryWindowPace);
}

void Keeper::LookAtActive(KeeperTime now) {
  const HWND active = GetForegroundWindow();
  if (active) {
    changed_.insert(active);
  }
  // Moved, perhaps, just before the user turned to another.
  if (active_ && active_ != active) {
    changed_.insert(active_);
  }
  active_ = active;
  LookAtChanged(now);
  nextActiveLook_ = now + core::kLookAtActiveEvery;
}

void Keeper::LookAtChanged(KeeperTime now) {
  std::vector<core::WindowDetails> seen;
  for (HWND window : changed_) {
    const std::optional<ListedWindow> listed = ListedWindowOf(window);
    if (std::optional<core::WindowDetails> details = listed ? DetailsOf(*listed) : std::nullopt) {
      seen.push_back(std::move(*details));
    } else {
      recorder_.SawGone(HandleValueOf(window), LayoutNow(), now);
    }
  }
  changed_.clear();
  recorder_.Saw(seen, false, LayoutNow(), now);
}

void Keeper::PutBackNow() {
  if (phase_ != Phase::kKeeping) {
    Log(L"Asked to put the windows back while the monitors settle: they are put back then");
    return;
  }
  const std::vector<core::SavedWindow> lines = core::LinesOf(LayoutNow());
  Log(L"Putting back " + Windows(lines.size()) + L", as asked");
  LayoutRestorer restorer(lines, ToLog(), NotBeingDragged);
  restorer.PutBackThoseShown();
}

void Keeper::GatherNow() {
  Log(L"Bringing lost windows onto the screen, as asked");
  GatherLostWindows(ToLog());
}

void Keeper::Stop() {
  if (unwritten_ && folder_) {
    folder_->Write(monitors_, LayoutNow());
    unwritten_ = false;
  }
  Log(L"Stopped keeping the windows");
}
