#include "host/sandbox_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "base/console.h"
#include "base/date_time.h"
#include "base/files.h"
#include "base/format.h"
#include "base/stop_points.h"
#include "engine/text/localization.h"
#include "framework/storage/persistent_file_utility.h"

namespace purlwick {
namespace {

const char* OutcomeName(PurchaseOutcome outcome) {
  switch (outcome) {
    case PurchaseOutcome::Paid: return "paid";
    case PurchaseOutcome::Cancelled: return "cancelled";
    default: return "failed";
  }
}

}  // namespace

SandboxStore::SandboxStore(const HostSettings& settings, RequestLog& log,
                           const std::filesystem::path& data_folder)
    : settings_(settings), log_(log), state_file_(data_folder / "Host" / "store.json") {
  Load();
}

void SandboxStore::Load() {
  const bool again = std::exchange(out_of_reach_, false);
  errno = 0;
  const std::optional<std::string> text = ReadFile(state_file_, PersistentFileUtility::kMostFileBytes);
  if (!text && errno == ENOENT) {
    // Gone since it was out of reach: lost, with the last number given.
    if (again) renumber_ = true;
    return;
  }
  if (!text && (errno == EACCES || errno == EPERM)) {
    // Another user's (a run with other rights left it): out of reach, not damaged. It may name a purchase
    // paid for and not yet delivered, so it is neither kept aside nor written over, and until it is given
    // back no payment is taken, as by a phone's store that cannot reach its server.
    if (!again)
      Console::Warning(
          Format("The sandbox store's file {0} cannot be read ({1}); it is left as it is, and no "
                 "purchase is taken until it can be read",
                 state_file_.string(), std::generic_category().message(errno)));
    out_of_reach_ = true;
    return;
  }
  std::string why = text ? "" : std::generic_category().message(errno);
  if (text) {
    try {
      state_ = FromJson<State>(Json::Parse(*text));
      return;
    } catch (const JsonError& error) {
      why = error.what();
    }
  }
  // It may name a purchase paid for and not yet delivered, which the next save here would write over.
  const std::optional<std::filesystem::path> copy = MoveAside(state_file_);
  Console::Warning(Format("The sandbox store's file {0} cannot be read ({1}); {2}", state_file_.string(), why,
                          copy ? "it is kept as " + copy->string() : "it cannot be kept aside"));
  // The game remembers the numbers it has delivered: a number given again would go undelivered. The new
  // numbering goes to the disk now, since a start that finds no file numbers from 1; one that could not be
  // kept aside is found damaged again by the next start.
  renumber_ = true;
  // Numbers that cannot reach the disk must not be lost with it: back in its place, it is found damaged
  // again by the next start, and the next write here keeps it aside first.
  if (copy && !Commit(Draft())) damaged_ = std::rename(copy->c_str(), state_file_.c_str()) == 0;
}

std::string SandboxStore::PriceText(int product_key) const {
  const std::string term = Format("host_store_price_{0}", product_key);
  return Localization::HasTerm(term) ? Localization::Get(term) : "";
}

void SandboxStore::RequestPurchase(int product_key) {
  log_.Append("requestPurchase", Json::Object({{"productKey", product_key}}));
  if (out_of_reach_) Load();
  // One card at a time, as a phone's store sheet.
  if (asking_ || PriceText(product_key).empty()) return Resolve(product_key, StoreAnswer::failed);
  if (settings_.store.purchase == StoreAnswer::ask) {
    asking_ = product_key;
    return;
  }
  Resolve(product_key, settings_.store.purchase);
}

void SandboxStore::Answer(bool buy) {
  if (!asking_) return;
  const int product_key = *std::exchange(asking_, std::nullopt);
  Resolve(product_key, buy ? StoreAnswer::paid : StoreAnswer::cancelled);
}

void SandboxStore::Resolve(int product_key, StoreAnswer answer) {
  PurchaseAnswer reply{.productKey = product_key};
  if (answer == StoreAnswer::paid) {
    reply.outcome = PurchaseOutcome::Paid;
    State paid = Draft();
    reply.transactionId = Format("sandbox-{0}", paid.nextId++);
    paid.unfinished.push_back({reply.transactionId, product_key});
    if (Commit(std::move(paid))) {
      StopPoint("store.paid");
    } else {
      // A payment the store cannot keep is not taken, as a phone's store that cannot reach its server.
      reply = {.productKey = product_key, .outcome = PurchaseOutcome::Failed};
    }
  } else {
    reply.outcome = answer == StoreAnswer::cancelled ? PurchaseOutcome::Cancelled : PurchaseOutcome::Failed;
  }
  log_.Append("purchaseAnswer", Json::Object({{"productKey", product_key},
                                              {"outcome", OutcomeName(reply.outcome)},
                                              {"transactionId", reply.transactionId}}));
  answers_.push_back(std::move(reply));
}

void SandboxStore::FinishPurchases(std::span<const std::string> transaction_ids) {
  State finished = Draft();
  for (const std::string& id : transaction_ids) {
    const auto found = std::ranges::find(finished.unfinished, id, &StorePurchase::transactionId);
    if (found == finished.unfinished.end()) continue;
    log_.Append("finishPurchase", Json::Object({{"transactionId", id}, {"productKey", found->productKey}}));
    finished.unfinished.erase(found);
  }
  // Unfinished still, where the file cannot say otherwise: the next start offers them again.
  if (finished.unfinished.size() != state_.unfinished.size()) Commit(std::move(finished));
}

void SandboxStore::Deliver() {
  while (!answers_.empty()) {
    const PurchaseAnswer answer = std::move(answers_.front());
    answers_.pop_front();
    if (listener_) listener_(answer);
  }
}

SandboxStore::State SandboxStore::Draft() const {
  State draft = state_;
  // Past any count of purchases, so past any number the lost file gave.
  if (renumber_) draft.nextId = std::max(draft.nextId, WallClock::UtcNow().UnixMilliseconds());
  return draft;
}

bool SandboxStore::Commit(State draft) {
  if (out_of_reach_) return false;
  std::optional<std::filesystem::path> copy;
  if (damaged_ && !(copy = MoveAside(state_file_)) && errno != ENOENT) {
    Console::Warning(Format("The sandbox store cannot keep its damaged file {0} aside: {1}",
                            state_file_.string(), std::generic_category().message(errno)));
    return false;
  }
  try {
    WriteFileAtomically(state_file_, ToJson(draft).Dump());
  } catch (const std::filesystem::filesystem_error& error) {
    if (copy) damaged_ = std::rename(copy->c_str(), state_file_.c_str()) == 0;
    Console::Warning(Format("The sandbox store cannot write {0}: {1}", state_file_.string(), error.what()));
    return false;
  }
  state_ = std::move(draft);
  renumber_ = false;
  damaged_ = false;
  return true;
}

}  // namespace purlwick
