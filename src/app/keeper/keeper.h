#pragma once

// The keeper's driver: what the keeper's plan (core::KeeperPlan) decides, carried out. It reads the
// facts the plan asks for (the monitors, the windows, the files), does what it says, and tells it
// the results as events, one at a time. Whatever comes while it is busy with an action (a
// broadcast dispatched inside a bounded call, a menu command, a hook's call) is queued and handled
// after it, so that the plan is never stepped inside a step; and a putting back goes a slice at a
// time between the window's messages, so that the keeper always answers.

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "layouts/layout_restorer.h"
#include "core/keeper_plan.h"
#include "forms/win32.h"
#include "keeper/keeper_folder.h"
#include "text/telling.h"
#include "windows/window_listing.h"

// What the keeper's window is to do once the keeper has handled what it was told.
struct KeeperNext {
  std::optional<std::chrono::milliseconds> wakeIn;  // step again after this long at the latest
  bool continueSoon = false;  // a putting back goes on after the messages that came meanwhile
  bool quit = false;          // the keeper's work is done
};

class Keeper {
 public:
  // `folder`: where layouts and the log are kept too; nothing: only in memory.
  explicit Keeper(std::optional<KeeperFolder> folder);

  // The monitors may have changed (a broadcast, a resume, an unlock), or the time that was asked
  // for has come: the monitors are read and what is due is done.
  std::optional<KeeperNext> MonitorsMayHaveChanged();
  // The system told of a change to `window`: read together with the others told of meanwhile.
  std::optional<KeeperNext> WindowChanged(HWND window);
  std::optional<KeeperNext> Command(pellmora::core::KeeperCommand command);
  // Goes on with a putting back.
  std::optional<KeeperNext> Continue();
  // Each returns nothing when called while the keeper is busy: what it was told waits in the
  // queue and is handled before that busy call returns its own KeeperNext.

  // How many windows the layout of the monitors that stand now holds.
  std::size_t KeptWindows() const { return plan_.KeptWindows(); }

  // A line for the log.
  void Log(const std::wstring& text) const;

 private:
  // What the keeper was told, read when it is handled: the monitors and the windows as they are
  // then, not as they were when it was told.
  struct Prompt {
    enum Kind { kMonitors, kWindows, kCommand } kind;
    pellmora::core::KeeperCommand command;  // for kCommand
  };
  std::optional<KeeperNext> Handle(std::optional<Prompt> prompt);
  void Feed(const pellmora::core::KeeperEvent& event);
  void Carry(const pellmora::core::KeeperAction& action);
  // One slice of the putting back under way; true once it is done.
  bool PutBackSlice();
  // Whether the window of `line`'s handle is there, not listed, and of the line's program.
  static bool IsHiddenWindowOf(const pellmora::core::WindowDetails& line);
  pellmora::core::LookDone Look(const pellmora::core::LookAt& look);
  // A listed window's details, its program asked only when not seen before; nothing for one of
  // Pellmora's own or one gone since it was listed.
  std::optional<pellmora::core::WindowDetails> DetailsOf(const ListedWindow& listed);
  void OpenPellmora() const;
  Teller ToLog() const;

  pellmora::core::KeeperPlan plan_;
  std::optional<KeeperFolder> folder_;
  std::vector<Prompt> prompts_;  // a few at most: a queue's own code would cost more
  // Told of by the system, to be read together; a set of the plan's own kind, whose code it brings.
  std::set<pellmora::core::WindowHandleValue> changed_;
  bool busy_ = false;
  bool quit_ = false;
  std::optional<pellmora::core::KeeperTime> wakeAt_;

  struct PuttingBack {
    // The restorer made in place: moving one would cost its move's code.
    PuttingBack(const pellmora::core::PutBack& putBack, Teller tell, MayPlace mayPlace)
        : number(putBack.putBack),
          lines(putBack.lines),
          restorer(putBack.lines, std::move(tell), std::move(mayPlace)) {}
    int number = 0;
    std::vector<pellmora::core::SavedWindow> lines;
    LayoutRestorer restorer;
  };
  std::optional<PuttingBack> puttingBack_;

  // The program's file name of each window seen, with the thread that owned it: a program is
  // asked for only for a window not seen before.
  std::map<HWND, std::pair<DWORD, std::string>> programs_;
};
