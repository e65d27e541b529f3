// The device's store on a desktop: nothing is ever charged. A purchase shows a confirmation card, plainly
// marked as a test, or is answered at once as the host file's `store.purchase` says. What has been paid for
// and not yet finished by the game is kept in the data folder, so a purchase cut short by a kill is offered
// again at the next start, as a phone's store does.
//
// A phone's store names each transaction once and for all, and the game takes an id it has delivered
// before for delivered: each id here ("sandbox-4-9f0c…") is a count for the reader and 64 bits drawn from the
// system's entropy, so that no state of the file (deleted, damaged, an older copy put back) and no clock can
// bring an earlier one back.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "host/host_settings.h"
#include "host/request_log.h"
#include "platform/store/store.h"

namespace purlwick {

class SandboxStore final : public IStore {
 public:
  SandboxStore(const HostSettings& settings, RequestLog& log, const std::filesystem::path& data_folder);

  std::string PriceText(int product_key) const override;
  void RequestPurchase(int product_key) override;
  std::vector<StorePurchase> UnfinishedPurchases() const override { return state_.unfinished; }
  void FinishPurchases(std::span<const std::string> transaction_ids) override;
  void SetListener(Listener listener) override { listener_ = std::move(listener); }

  // The confirmation card is up for this product, and gives the player's answer.
  std::optional<int> Asking() const { return asking_; }
  void Answer(bool buy);
  // Hands the answers to the game, at the start of a frame.
  void Deliver();

 private:
  // Written as earlier versions read it: `nextId` is the count that each transaction id begins with.
  struct State {
    int64_t nextId = 1;
    std::vector<StorePurchase> unfinished;
    PURLWICK_FIELDS(State, nextId, unfinished)
  };

  // Reads the file, or finds it out of reach.
  void Load();
  void Resolve(int product_key, StoreAnswer answer);
  // Writes what the store is to hold and only then makes it the store's, so that what the store offers is
  // always what its file says: false, with a warning in the log, when the disk refuses it.
  bool Commit(State draft);

  const HostSettings& settings_;
  RequestLog& log_;
  std::filesystem::path state_file_;
  State state_;
  // Why the file in the store's place could not be read, while it stands there still: the next write keeps
  // it aside as it takes its place.
  std::optional<std::string> damaged_;
  // The file cannot be read for now (another user's, a failing disk, no descriptor to spare): it is never
  // written, and it is read again at the next purchase, in case it reads by then.
  bool out_of_reach_ = false;
  std::optional<int> asking_;
  std::deque<PurchaseAnswer> answers_;
  Listener listener_;
};

}  // namespace purlwick
