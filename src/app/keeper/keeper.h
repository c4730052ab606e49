#pragma once

// The keeper: keeps each set of monitors' layout as the user leaves it, and when the monitors
// change and settle, puts back the layout kept for the set that stands then.

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/kept_layout.h"
#include "core/monitor_set.h"
#include "forms/win32.h"
#include "keeper/keeper_folder.h"
#include "text/telling.h"
#include "windows/window_listing.h"

// What the system tells of windows is read together, this long after the first of it: a window
// dragged across the screen tells of every step.
inline constexpr std::chrono::milliseconds kGatherChangesFor{250};

class Keeper {
 public:
  // `folder`: where layouts and the log are kept too; nothing: only in memory.
  explicit Keeper(std::optional<KeeperFolder> folder);

  // The system told of a change to `window`: its place, state, title, showing or hiding, or
  // that it is destroyed. What it tells is read together a moment after the first of it: true
  // when this is the first, and the keeper is to be stepped after kGatherChangesFor.
  bool WindowChanged(HWND window);

  // Reads the monitors, then does what is due now; called too when the system says the monitors
  // may have changed (the display, a work area, a resume from sleep, a session unlocked), and
  // nothing happens when they are the same. Returns how long until something is due again.
  std::chrono::milliseconds Step();

  // The menu's commands.
  void PutBackNow();
  void GatherNow();

  // Before the keeper stops: the layout not yet written goes to its file.
  void Stop();

  // How many windows the layout of the monitors that stand now holds.
  std::size_t KeptWindows() const;

  // A line for the log.
  void Log(const std::wstring& text) const;

 private:
  enum class Phase {
    kSettling,     // the monitors changed and have not stood for the settle time yet
    kPuttingBack,  // the set's layout is put back, then again for windows moved meanwhile
    kKeeping,      // what the user does is kept
  };

  // Reads the monitors; a set other than the one that stood stops the keeping.
  void CheckMonitors();
  pellmora::core::KeeperTime Now() const;
  void Settled(pellmora::core::KeeperTime now);
  void PutBackRound(pellmora::core::KeeperTime now);
  void StartKeeping(pellmora::core::KeeperTime now);
  void LookAtEveryWindow(pellmora::core::KeeperTime now);
  void LookAtActive(pellmora::core::KeeperTime now);
  void LookAtChanged(pellmora::core::KeeperTime now);
  pellmora::core::KeptLayout& LayoutNow();
  // A listed window's details, its program asked only when not seen before; nothing for one of
  // Pellmora's own or one gone since it was listed.
  std::optional<pellmora::core::WindowDetails> DetailsOf(const ListedWindow& listed);
  Teller ToLog() const;

  std::optional<KeeperFolder> folder_;
  pellmora::core::MonitorSet monitors_;
  pellmora::core::KeeperTime monitorsSince_{};
  Phase phase_ = Phase::kSettling;

  // Each set's layout, by the set's name; a set's file is read the first time it is needed.
  std::map<std::string, pellmora::core::KeptLayout> layouts_;
  pellmora::core::LayoutRecorder recorder_;
  pellmora::core::KeeperTime keepingSince_{};
  pellmora::core::KeeperTime nextLook_{};
  pellmora::core::KeeperTime nextActiveLook_{};
  HWND active_ = nullptr;   // the window in the foreground at the last look at it
  std::set<HWND> changed_;  // told of by the system, to be read together
  pellmora::core::KeeperTime readChangedAt_{};

  // Putting back: the lines, which window each found, and the round.
  std::vector<pellmora::core::SavedWindow> lines_;
  std::vector<std::optional<pellmora::core::WindowHandleValue>> found_;
  std::size_t round_ = 0;
  pellmora::core::KeeperTime settledAt_{};

  // The program's file name of each window seen, with the thread that owned it: a program is
  // asked for only for a window not seen before.
  std::map<HWND, std::pair<DWORD, std::string>> programs_;

  bool unwritten_ = false;  // the layout changed since its file was written
  pellmora::core::KeeperTime nextWrite_{};
};
