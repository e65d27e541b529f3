// What a script may expect. Texts, events and log lines are given a few seconds to come.
#include "base/files.h"
#include "base/format.h"
#include "base/strings.h"
#include "drive/driver.h"
#include "drive/screen_query.h"
#include "framework/storage/persistent_file_utility.h"
#include "framework/storage/storage_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr double kGraceSeconds = 5;

// The first look comes before any frame is stepped, so a value that is already right costs no
// time. After the grace, `actual` runs once more to tell what was there instead.
void ExpectEventually(Driver& driver, const std::string& expected,
                      const std::function<std::string()>& actual) {
  if (!driver.TryUntil([&] { return actual() == expected; }, kGraceSeconds))
    throw DriveError("found " + actual());
}

// As the file on disk has it, once what was handed to the disk is there. The member is a dotted path, in
// which a number indexes a list.
std::string SavedValue(const std::string& file, const std::string& member) {
  if (StorageManager* storage = StorageManager::InstanceOrNull()) storage->WaitForWrites();
  const std::optional<std::string> text = ReadFile(PersistentFileUtility::FullPath(file));
  if (!text) return "no such file";
  const Json records = Json::Parse(*text);
  // Each record's value is a string that itself holds JSON, hence the second parse. The path is
  // tried in one record after another, and the first that gives something other than null answers.
  for (const JsonMember& record : records.Members()) {
    Json value = Json::Parse(record.value.AsString());
    for (const std::string& step : Split(member, '.')) {
      // With the path "items.2.id", "2" indexes a list but would be a key in an object. A step
      // that is no number becomes the largest size_t when a list is met.
      value = value.IsArray() ? value[static_cast<size_t>(ParseInt(step).value_or(-1))] : value[step];
    }
    // A string is given without its quotes and anything else as JSON text, which is how a script
    // has to write it.
    if (!value.IsNull()) return value.IsString() ? value.AsString() : value.Dump();
  }
  return "no such member";
}

// Word 0 is the command's own name and word 1 the event's; the pairs start at word 2.
size_t CountEvents(Driver& driver, const Arguments& args) {
  LoggedRequest::Expected expected;
  for (size_t i = 2; i < args.Count(); ++i) {
    const std::string& pair = args.Word(i);
    // Only the first "=" splits: "a=b=c" asks for the value "b=c" under "a".
    const size_t equals = pair.find('=');
    if (equals == pair.npos) throw DriveError("expected KEY=VALUE");
    expected.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
  }
  return driver.GetGame().Host().Requests().Find(args.Word(1), expected).size();
}

void ExpectEvent(Driver& driver, const Arguments& args) {
  // Each look reads the whole log, so not every frame.
  for (double waited = 0; CountEvents(driver, args) == 0; waited += 0.5) {
    // Looks come at 0, 0.5 and so on up to 5 seconds; the one at 5 fails instead of waiting again.
    if (waited < kGraceSeconds) {
      driver.Wait(0.5);
      continue;
    }
    std::string seen;
    // Searched by name alone this time, so that the failure shows events whose parameters
    // differed.
    for (const LoggedRequest& event : driver.GetGame().Host().Requests().Find(args.Word(1))) {
      seen += "\n  " + event.params.Dump();
    }
    throw DriveError(seen.empty() ? "it was never sent" : "it was sent only as:" + seen);
  }
}

}  // namespace

// A check fails by throwing, and `Driver::Run` puts the script's line before the message.
void AddCheckCommands(Driver::Commands& commands) {
  commands["expect-text"] = [](Driver& driver, const Arguments& args) {
    ExpectEventually(driver, args.Rest(2), [&] {
      Node* node = FindVisible(args.Word(1));
      return node ? TextOf(*node).value_or("no label") : "no such node";
    });
  };
  commands["expect-saved"] = [](Driver& driver, const Arguments& args) {
    ExpectEventually(driver, args.Rest(3), [&] { return SavedValue(args.Word(1), args.Word(2)); });
  };
  commands["expect-stock"] = [](Driver& driver, const Arguments& args) {
    ExpectEventually(driver, args.Word(2),
                     [&] { return ToText(UserPropDataManager::Instance().GetRemainCount(args.Integer(1))); });
  };
  commands["expect-event"] = ExpectEvent;
  commands["expect-no-event"] = [](Driver& driver, const Arguments& args) {
    // The absence is judged once, with the saves loaded and without any grace: an event sent later
    // goes unnoticed here.
    driver.GetLoadedGame();
    if (const size_t count = CountEvents(driver, args))
      throw DriveError(Format("it was sent {0} times", count));
  };
  commands["expect-hidden"] = [](Driver& driver, const Arguments& args) {
    driver.GetLoadedGame();
    if (const Node* node = FindVisible(args.Rest(1))) throw DriveError(node->Path() + " is visible");
  };
  commands["expect-log"] = [](Driver& driver, const Arguments& args) {
    driver.Until("that line", [&] { return driver.Faults().WasLogged(args.Rest(1)); }, kGraceSeconds);
  };
  // `Driver` checks the faults after each frame and each command, so this belongs ahead of the
  // command that brings the error about.
  commands["allow-error"] = [](Driver& driver, const Arguments& args) {
    driver.Faults().Allow(args.Rest(1));
  };
}

}  // namespace purlwick
