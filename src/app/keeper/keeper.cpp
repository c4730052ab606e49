/*
 * Turns what the keeper's window reports into events for the plan, and carries out the actions the
 * plan answers with. The public calls queue a prompt and go through Handle, which one call at a
 * time drains; calls that arrive meanwhile only add to the queue. Feed steps the plan and Carry
 * performs each action, often feeding the result straight back as the next event. A putting back
 * is the exception: it stays in puttingBack_ and advances by slices once no prompt is waiting,
 * with the returned KeeperNext asking to be called again.
 */
#include "keeper/keeper.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "layouts/lost_windows.h"
#include "windows/look_clock.h"
#include "core/monitor_set.h"
#include "forms/errors.h"
#include "forms/text.h"
#include "text/outcomes.h"
#include "windows/title_match.h"
#include "windows/window_facts.h"

namespace {

namespace core = pellmora::core;
using core::KeeperTime;
using pellmora::forms::Utf8ToWide;
using pellmora::forms::WideToUtf8;
using namespace std::chrono_literals;

// A putting back goes on for this long before the keeper takes its messages again: a menu, a
// stop or a change of monitors waits no longer than this and one window's bounded move.
constexpr ULONGLONG kSliceMs = 100;

KeeperTime Now() {
  return KeeperTime(GetTickCount64());
}

HWND WindowOf(core::WindowHandleValue handle) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
}

// A window the user is moving or sizing is left to them; it is put back in a later round.
bool NotBeingDragged(HWND window) {
  // When the thread's state cannot be read, the window counts as not being dragged and may be
  // placed.
  GUITHREADINFO gui{};
  gui.cbSize = sizeof(gui);
  return !GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui) ||
         !(gui.flags & GUI_INMOVESIZE);
}

}  // namespace

// plan_ is declared before folder_, so has_value is read before the folder is moved from. Keep
// that order in the class.
Keeper::Keeper(std::optional<KeeperFolder> folder)
    : plan_(folder.has_value()), folder_(std::move(folder)) {}

void Keeper::Log(const std::wstring& text) const {
  if (folder_) {
    folder_->Log(text);
  }
}

Teller Keeper::ToLog() const {
  // The teller holds `this`, so the keeper must stay where it is while a restorer has one. An
  // outcome without a text is returned but not logged.
  return [this](const Happened& happened) {
    if (const std::wstring text = CommandLineTextOf(happened); !text.empty()) {
      Log(text);
    }
    return happened.outcome;
  };
}

std::optional<KeeperNext> Keeper::MonitorsMayHaveChanged() {
  return Handle(Prompt{.kind = Prompt::kMonitors, .command = {}});
}

std::optional<KeeperNext> Keeper::WindowChanged(HWND window) {
  // While changed_ holds anything, a kWindows prompt is already queued to read it. Three changes
  // told of during a busy call thus make one prompt and one look.
  const bool first = changed_.empty();
  changed_.insert(HandleValueOf(window));
  // A drag tells of every step: one prompt reads them all, and each further step costs no more
  // than a set's insertion.
  return Handle(first ? std::optional(Prompt{.kind = Prompt::kWindows, .command = {}})
                      : std::nullopt);
}

std::optional<KeeperNext> Keeper::Command(core::KeeperCommand command) {
  return Handle(Prompt{.kind = Prompt::kCommand, .command = command});
}

std::optional<KeeperNext> Keeper::Continue() {
  return Handle(std::nullopt);
}

std::optional<KeeperNext> Keeper::Handle(std::optional<Prompt> prompt) {
  if (prompt) {
    prompts_.push_back(*prompt);
  }
  if (busy_) {
    return std::nullopt;  // the call that is busy handles it once its action is done
  }
  // Set until the call returns, and cleared by the guard even when an action throws; otherwise
  // each later prompt would be queued and never handled.
  busy_ = true;
  struct NotBusy {
    bool& busy;
    ~NotBusy() { busy = false; }
  } notBusy{busy_};

  KeeperNext next;
  while (!quit_) {
    if (!prompts_.empty()) {
      // Copied and removed before it is handled: a call arriving during Feed may add to prompts_
      // and move its elements.
      const Prompt taken = prompts_.front();
      prompts_.erase(prompts_.begin());
      switch (taken.kind) {
        case Prompt::kMonitors:
          Feed(core::MonitorsRead{core::MonitorSet(MonitorAreas())});
          break;
        case Prompt::kWindows: {
          core::WindowsToldOf told{.windows = {changed_.begin(), changed_.end()}};
          // Emptied before Feed, so that a window told of during the look starts a new set and
          // gets its own prompt instead of being wiped here.
          changed_.clear();
          Feed(told);
          break;
        }
        case Prompt::kCommand:
          Feed(core::CommandGiven{taken.command});
          break;
      }
      continue;
    }
    // Reached only with the queue empty, so a stop or a change of monitors goes ahead of the next
    // slice.
    if (!puttingBack_) {
      break;
    }
    if (!PutBackSlice()) {
      // More to put back, after the messages that came meanwhile.
      next.continueSoon = true;
      break;
    }
  }
  next.quit = quit_;
  if (wakeAt_ && !quit_) {
    // A time already past gives 0, not a negative wait: due at 5000 and now 5200 means at once.
    next.wakeIn = std::max(*wakeAt_ - Now(), KeeperTime(0));
  }
  return next;
}

void Keeper::Feed(const core::KeeperEvent& event) {
  core::KeeperStep step = plan_.Step(event, Now());
  // Stored before the actions are carried out, because an action may feed another event and step
  // the plan again. The innermost step is the latest, and its time must be the one that stays.
  // `step` is local, so the outer list of actions goes on undisturbed afterwards.
  wakeAt_ = step.wakeAt;
  for (const core::KeeperAction& action : step.actions) {
    Carry(action);
  }
}

void Keeper::Carry(const core::KeeperAction& action) {
  if (const auto* look = std::get_if<core::LookAt>(&action)) {
    Feed(Look(*look));
  } else if (const auto* putBack = std::get_if<core::PutBack>(&action)) {
    // Only finds the windows here; the moving is left to Handle's loop, through PutBackSlice. An
    // earlier putting back still under way is replaced.
    puttingBack_.emplace(*putBack, ToLog(), NotBeingDragged);
    puttingBack_->restorer.FindThoseShown();
  } else if (std::holds_alternative<core::StopPuttingBack>(action)) {
    // Dropped without a PutBackDone event, unlike one that PutBackSlice brings to its end.
    puttingBack_.reset();
  } else if (std::holds_alternative<core::GatherLost>(action)) {
    GatherLostWindows(ToLog());
  } else if (const auto* read = std::get_if<core::ReadLayout>(&action)) {
    // Without a folder no event is fed back, neither for a read nor for a write.
    if (folder_) {
      Feed(folder_->Read(read->set));
    }
  } else if (const auto* write = std::get_if<core::WriteLayout>(&action)) {
    if (folder_) {
      Feed(core::LayoutWritten{.set = write->set.Name(),
                               .version = write->version,
                               .failure = folder_->Write(write->set, write->layout)});
    }
  } else if (const auto* line = std::get_if<core::LogLine>(&action)) {
    Log(Utf8ToWide(line->text));
  } else if (std::holds_alternative<core::OpenPellmora>(action)) {
    OpenPellmora();
  } else if (std::holds_alternative<core::Quit>(action)) {
    quit_ = true;
  }
}

bool Keeper::IsHiddenWindowOf(const core::WindowDetails& line) {
  const HWND window = WindowOf(line.handle);
  if (!IsWindow(window) || ListedWindowOf(window)) {
    return false;
  }
  // A handle read from a file may name another program's window now.
  ListedWindow unlisted{};
  // Built by hand because the listing has no entry for this window; only the handle, thread and
  // process are filled in.
  unlisted.window = window;
  unlisted.thread = GetWindowThreadProcessId(window, &unlisted.process);
  return ProgramNameKey(ProgramFileOf(unlisted)) == ProgramNameKey(Utf8ToWide(line.program));
}

bool Keeper::PutBackSlice() {
  LayoutRestorer& restorer = puttingBack_->restorer;
  if (!restorer.PutBackFound(GetTickCount64() + kSliceMs)) {
    return false;
  }
  // found[i] belongs to lines[i], which the loop below relies on. The result is taken now because
  // the restorer is gone before it is fed.
  core::PutBackDone done{.putBack = puttingBack_->number, .found = restorer.Found()};
  // A line's own window, there but hidden (in the notification area, say) or on another virtual
  // desktop, keeps its line and is left where it is.
  for (std::size_t i = 0; i < done.found.size(); ++i) {
    const core::WindowDetails& line = puttingBack_->lines[i].details;
    if (!done.found[i] && IsHiddenWindowOf(line)) {
      done.found[i] = line.handle;
    }
  }
  // Reset before Feed: the plan may answer with a new putting back, which a reset afterwards would
  // destroy.
  puttingBack_.reset();
  Feed(done);
  return true;
}

std::optional<core::WindowDetails> Keeper::DetailsOf(const ListedWindow& listed) {
  if (listed.IsOwn()) {
    return std::nullopt;
  }
  RECT frame{};
  if (!GetWindowRect(listed.window, &frame)) {
    return std::nullopt;
  }
  // A new entry starts with thread 0 and no name, so it is filled at once. A handle reused by a
  // window of another thread, say 52 where 40 was noted, is asked again, as is one whose name came
  // out empty.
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

core::LookDone Keeper::Look(const core::LookAt& look) {
  // Started first, so that `took` covers the whole look, program names included.
  const LookClock clock;
  core::LookDone done{.seen = {},
                      .gone = {},
                      .hidden = {},
                      .wholeDesktop = look.wholeDesktop,
                      .atForeground = look.foreground,
                      .foreground = std::nullopt,
                      .took = {}};
  if (look.foreground) {
    if (const HWND foreground = GetForegroundWindow()) {
      done.foreground = HandleValueOf(foreground);
    }
  }
  if (look.wholeDesktop) {
    std::set<core::WindowHandleValue> listed;
    for (const ListedWindow& window : ListedWindows()) {
      listed.insert(HandleValueOf(window.window));
      if (std::optional<core::WindowDetails> details = DetailsOf(window)) {
        done.seen.push_back(std::move(*details));
      }
    }
    // `gone` stays empty in a look at the whole desktop; of the windows asked about, those that
    // exist without being listed are reported as hidden.
    for (const core::WindowHandleValue handle : look.windows) {
      if (!listed.contains(handle) && IsWindow(WindowOf(handle))) {
        done.hidden.push_back(handle);
      }
    }
    // Windows gone are forgotten.
    std::erase_if(programs_, [&](const auto& known) {
      return !listed.contains(HandleValueOf(known.first)) && !IsWindow(known.first);
    });
  } else {
    // A set, so that a foreground window that was also asked about is read once.
    std::set<core::WindowHandleValue> windows(look.windows.begin(), look.windows.end());
    if (done.foreground) {
      windows.insert(*done.foreground);
    }
    for (const core::WindowHandleValue handle : windows) {
      const std::optional<ListedWindow> listed = ListedWindowOf(WindowOf(handle));
      if (std::optional<core::WindowDetails> details = listed ? DetailsOf(*listed) : std::nullopt) {
        done.seen.push_back(std::move(*details));
      } else if (!listed && IsWindow(WindowOf(handle))) {
        done.hidden.push_back(handle);
      } else {
        // Besides windows that no longer exist, this takes listed ones without details: Pellmora's
        // own, and those that vanished between the listing and the reading.
        done.gone.push_back(handle);
      }
    }
  }
  done.took = clock.Elapsed();
  return done;
}

void Keeper::OpenPellmora() const {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A length equal to the buffer's means that the path was cut short.
  if (length == 0 || length == MAX_PATH) {
    Log(L"Pellmora could not be opened: its own file name cannot be read");
    return;
  }
  // The window is Pellmora.exe's, also for a keeper that its console twin runs.
  std::wstring program(path, length);
  // Searching for separators as well finds a dot only in the file name: "C:\a.b\tool" stops at the
  // backslash and stays as it is, while "C:\a\tool.com" becomes "C:\a\tool.exe".
  if (const std::size_t dot = program.find_last_of(L".\\/");
      dot != std::wstring::npos && program[dot] == L'.') {
    program.replace(dot, std::wstring::npos, L".exe");
  }
  // Quoted because the path may hold spaces, and kept in a string of its own because
  // CreateProcessW may write to the command line it is given.
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &started)) {
    Log(program + L": could not be opened: " +
        Utf8ToWide(pellmora::forms::ErrorText(GetLastError())));
    return;
  }
  // Closing the handles does not end the new process; it runs on by itself.
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
}
