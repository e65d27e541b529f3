#include "host/sandbox_store.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "base/console.h"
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

// 64 bits from the system's entropy, in hex; nothing, with errno set, when the system gives none.
std::optional<std::string> UniquePart() {
  std::array<unsigned char, 8> bits{};
  for (size_t done = 0; done < bits.size();) {
    const ssize_t count = ::getrandom(bits.data() + done, bits.size() - done, 0);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return std::nullopt;
    done += static_cast<size_t>(count);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char bit : bits) {
    hex += kDigits[bit >> 4];
    hex += kDigits[bit & 15];
  }
  return hex;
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
  const ReadFailure failure = text ? ReadFailure::Damaged : ClassifyReadFailure(errno);
  // None yet, or lost: no id given before comes back, whatever the count says.
  if (!text && failure == ReadFailure::Absent) return;
  if (!text && failure == ReadFailure::OutOfReach) {
    // Another user's (a run with other rights left it), or unread for now (a failing disk, no descriptor or
    // memory to spare): out of reach, not damaged. It may name a purchase paid for and not yet delivered, so
    // it is neither kept aside nor written over, and until it reads no payment is taken, as by a phone's
    // store that cannot reach its server.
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
  // It may name a purchase paid for and not yet delivered, which the next save here would write over: it is
  // kept aside as an empty file takes its place, or, where the disk refuses that, by the next write that it
  // takes, and until then found damaged again by each start.
  damaged_ = std::move(why);
  Commit(state_);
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
    State paid = state_;
    const std::optional<std::string> unique = UniquePart();
    if (unique) {
      reply.transactionId = Format("sandbox-{0}-{1}", paid.nextId++, *unique);
      paid.unfinished.push_back({reply.transactionId, product_key});
    } else {
      Console::Warning(Format("The sandbox store cannot draw a transaction id: {0}",
                              std::generic_category().message(errno)));
    }
    if (unique && Commit(std::move(paid))) {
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
  State finished = state_;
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

bool SandboxStore::Commit(State draft) {
  if (out_of_reach_) return false;
  const std::string text = ToJson(draft).Dump();
  try {
    if (!damaged_) {
      WriteFileAtomically(state_file_, text);
    } else {
      const std::optional<std::filesystem::path> kept = ReplaceKeepingAside(state_file_, text);
      Console::Warning(Format("The sandbox store's file {0} cannot be read ({1}); {2}", state_file_.string(),
                              *damaged_, kept ? "it is kept as " + kept->string() : "it has gone since"));
    }
  } catch (const std::filesystem::filesystem_error& error) {
    Console::Warning(Format("The sandbox store cannot write {0}: {1}{2}", state_file_.string(), error.what(),
                            !damaged_ ? ""
                                      : "; the file that stands there, which cannot be read (" + *damaged_ +
                                            "), stays until it can"));
    return false;
  }
  state_ = std::move(draft);
  damaged_.reset();
  return true;
}

}  // namespace purlwick
