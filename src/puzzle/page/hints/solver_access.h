// The attempt's hint session, and the waits that come before any question to the solver. A session is
// compiled from the board's shapes, so whatever changes those has it made anew.
#pragma once

#include <memory>

#include "base/scheduler.h"

namespace purlwick {

class LightHintFlow;
class PurlwickHintSession;
struct LevelState;

class SolverAccess : public Tracked {
 public:
  // The collaborators it works with.
  struct Uses {
    LightHintFlow& light_hint;
  };

  SolverAccess(LevelState& page, Uses uses);
  ~SolverAccess();

  // Null while it is being made anew, and for a board that the solver cannot take.
  PurlwickHintSession* Session() const { return session_.get(); }

  void CreateSession();
  // Both also end a light hint that is solving.
  void CancelSession();
  void RebuildSessionWhenStable();

  // Until no dispenser feed or finished inner layer waits for the view, or the attempt has ended.
  Wait WaitForHintLogicalState() const;
  // Also until the board's animations have ended.
  Wait WaitForStableRuntime() const;

 private:
  bool IsLogicallyAtRest() const;
  bool IsVisiblyAtRest() const;
  Task<> Rebuild();

  LevelState& page_;
  Uses uses_;
  std::unique_ptr<PurlwickHintSession> session_;
  Routine rebuild_;
};

}  // namespace purlwick
