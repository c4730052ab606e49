#pragma once

// What the keeper decides, and nothing else: given what it knows, one thing that happened and the
// time, what it knows then and what is to be done. It reads no window, no clock and no file: the
// keeper's driver reads the facts, carries out the actions and tells their results back as the
// next events, one at a time, so that a decision is never made inside another.

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/kept_layout.h"
#include "core/monitor_set.h"

namespace pellmora::core {

// What the system tells of windows is read together, this long after the first of it: a window
// dragged across the screen tells of every step.
inline constexpr KeeperTime kGatherChangesFor{250};

// A layout's file is written at most this often, and one that could not be written or read is
// tried again after as long.
inline constexpr KeeperTime kWriteEvery{5'000};

// ---- What happens: the events.

// The monitors as they stand; the driver reads them whenever it is woken, so that a change no
// message announced is seen too. A set without a monitor is none (all displays off, or read in
// the middle of a change).
struct MonitorsRead {
  MonitorSet monitors;
};

// The system told of a change to these windows: their place, state, title, showing or hiding, or
// their end.
struct WindowsToldOf {
  std::vector<WindowHandleValue> windows;
};

// What a LookAt found.
struct LookDone {
  std::vector<WindowDetails> seen;      // the windows looked at that are listed, as they are
  std::vector<WindowHandleValue> gone;  // those looked for that are not there any more
  // Those looked for that are there but not listed: hidden (a program in the notification area)
  // or on another virtual desktop. They keep their lines.
  std::vector<WindowHandleValue> hidden;
  bool wholeDesktop = false;                    // every listed window was looked at
  bool atForeground = false;                    // the window in the foreground was looked at
  std::optional<WindowHandleValue> foreground;  // the window in the foreground then, if any
  std::chrono::microseconds took{0};            // how long the look took, wall time
};

// A PutBack came to its end: for each of its lines, in order, the window it was found for.
struct PutBackDone {
  int putBack = 0;  // the PutBack's number
  std::vector<std::optional<WindowHandleValue>> found;
};

enum class KeeperCommand {
  kPutBackNow,  // the menu's commands
  kGatherNow,
  kOpenPellmora,
  kStop,         // the menu's or --keep --stop
  kClose,        // a polite end: the window is asked to close
  kSessionEnds,  // the user signs out or Windows shuts down
};
struct CommandGiven {
  KeeperCommand command;
};

// What ReadLayout found.
enum class LayoutFile {
  kRead,        // `layout` is what the file holds
  kNone,        // there is no file: nothing kept yet
  kDamaged,     // read, and it did not parse: set aside, the set starts afresh
  kUnreadable,  // it cannot be read and is kept as it is: the set lives in memory only
  kInUse,       // another program has it open: read again later
};
struct LayoutRead {
  std::string set;  // the set's name
  LayoutFile file = LayoutFile::kNone;
  KeptLayout layout;
  std::string reason;  // for kInUse: why, in one line
};

// What WriteLayout came to: nothing, or why the file could not be written, in one line.
struct LayoutWritten {
  std::string set;
  int version = 0;  // the WriteLayout's version
  std::optional<std::string> failure;
};

using KeeperEvent = std::variant<MonitorsRead, WindowsToldOf, LookDone, PutBackDone, CommandGiven,
                                 LayoutRead, LayoutWritten>;

// ---- What is to be done: the actions, each answered by the event named.

// Look at `windows` (and with `foreground`, at the window in the foreground), or at every listed
// window and, of `windows`, at those not listed; answered by LookDone.
struct LookAt {
  bool wholeDesktop = false;
  bool foreground = false;
  std::vector<WindowHandleValue> windows;
};
// Put back the window of each line, as --restore does; answered by PutBackDone once done, which
// may take many messages. A window being dragged is left for a later round; a line's own window,
// there but hidden, is found and left where it is.
struct PutBack {
  int putBack = 0;
  std::vector<SavedWindow> lines;
};
// The PutBack under way ends where it is; no PutBackDone follows.
struct StopPuttingBack {};
// Bring the windows no monitor shows onto the nearest one, as --gather does.
struct GatherLost {};
// Read the set's file; answered by LayoutRead.
struct ReadLayout {
  MonitorSet set;
};
// Write the set's file whole (a layout of no window: no file); answered by LayoutWritten.
struct WriteLayout {
  MonitorSet set;
  KeptLayout layout;
  int version = 0;
};
// A line for the log, UTF-8.
struct LogLine {
  std::string text;
};
struct OpenPellmora {};
// The keeper's work is done: its window goes.
struct Quit {};

using KeeperAction = std::variant<LookAt, PutBack, StopPuttingBack, GatherLost, ReadLayout,
                                  WriteLayout, LogLine, OpenPellmora, Quit>;

struct KeeperStep {
  std::vector<KeeperAction> actions;
  std::optional<KeeperTime> wakeAt;  // step again then at the latest; nothing: when told
};

// "1 window", "2 windows": a count as the keeper's log says it.
std::string WindowsCount(std::size_t count);

class KeeperPlan {
 public:
  // `withFolder`: layouts are read from and written to files. The first step comes with the
  // monitors as they stand at the start.
  explicit KeeperPlan(bool withFolder) : withFolder_(withFolder) {}

  KeeperStep Step(const KeeperEvent& event, KeeperTime now);

  // How many windows the layout of the monitors that stand now holds.
  std::size_t KeptWindows() const;
  bool Stopped() const { return phase_ == Phase::kStopped; }

 private:
  enum class Phase {
    kStarting,    // no monitors read yet
    kNoMonitors,  // none stand: nothing is kept or settled
    kSettling,    // the monitors changed and have not stood for the settle time yet
    kPuttingBack,
    kKeeping,
    kStopped,
  };

  // One set of monitors' layout, and how it stands with its file.
  struct Kept {
    MonitorSet set;
    KeptLayout layout;
    bool known = false;    // read from its file, or found to have none
    bool reading = false;  // a ReadLayout is under way
    bool fileUsable = true;
    std::optional<KeeperTime> readAgainAt;  // the file was in use
    std::string readFailure;                // told once until it is read
    int version = 0;                        // counts the layout's changes
    int writtenVersion = 0;
    KeeperTime writeAt{0};  // not before this
    std::optional<std::string> writeFailure;
  };

  // What is due, and when: each rule of time is said once, here, and Step both finds what is due
  // now and when the next is due from it.
  enum class Duty {
    kSettle,
    kReadAgain,
    kPutBackAgain,
    kLookAtChanged,
    kLookAtEveryWindow,
    kLookAtForeground,
    kTakeSettled,
    kWrite,
  };
  struct Due {
    KeeperTime at;
    Duty duty;
    const std::string* set;  // for kWrite: the key of its record in kept_, not a copy
  };
  std::vector<Due> Duties() const;
  void Do(const Due& due, KeeperTime now);

  void On(const MonitorsRead& event, KeeperTime now);
  void On(const WindowsToldOf& event, KeeperTime now);
  void On(const LookDone& event, KeeperTime now);
  void On(const PutBackDone& event, KeeperTime now);
  void On(const CommandGiven& event, KeeperTime now);
  void On(const LayoutRead& event, KeeperTime now);
  void On(const LayoutWritten& event, KeeperTime now);

  Kept& Current() { return kept_.at(monitors_.Name()); }
  const Kept* CurrentOrNull() const;
  // The set's record, its file asked for when it is new.
  Kept& Record(const MonitorSet& set);
  void Read(Kept& kept);
  void Write(Kept& kept);
  void Changed(Kept& kept);
  bool Unwritten(const Kept& kept) const;
  void EndPuttingBack();
  void Settled(KeeperTime now);
  void StartPuttingBack(std::vector<SavedWindow> lines, bool asked);
  void FinishPuttingBack(KeeperTime now);
  void StartKeeping(KeeperTime now);
  void Stop(KeeperCommand why);
  // Adds an action to the step under way.
  void Emit(KeeperAction action);
  void Log(std::string text);

  bool withFolder_;
  Phase phase_ = Phase::kStarting;
  MonitorSet monitors_;
  KeeperTime monitorsSince_{0};
  std::map<std::string, Kept> kept_;  // by the set's name

  // Putting back: the lines, which window each found, and which round.
  struct Round {
    int number = 0;         // the number of the PutBack under way or last done
    std::size_t round = 0;  // rounds done
    bool underWay = false;
    bool asked = false;  // from the menu: one round, the monitors as they were
    KeeperTime settledAt{0};
    std::vector<SavedWindow> lines;
    std::vector<std::optional<WindowHandleValue>> found;
  };
  Round putBack_;
  int putBacks_ = 0;

  // Keeping.
  LayoutRecorder recorder_;
  KeeperTime keepingSince_{0};
  std::optional<KeeperTime> nextLook_;            // nothing: a look is under way
  std::optional<KeeperTime> nextForegroundLook_;  // likewise
  std::optional<WindowHandleValue> foreground_;   // the window in the foreground at the last look
  std::set<WindowHandleValue> changed_;           // told of, to be read together
  KeeperTime readChangedAt_{0};

  std::vector<KeeperAction> actions_;  // of the step under way
};

}  // namespace pellmora::core
