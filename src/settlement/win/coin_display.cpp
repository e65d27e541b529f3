/*
 * Writes a coin count to a label and listens for inventory changes, which it ignores until
 * released. Bind finds the label and subscribes, Hold writes a chosen count, and Release brings
 * back the live one.
 */
#include "settlement/win/coin_display.h"

#include "app/widgets/coin_display.h"
#include "framework/core/message_manager.h"
#include "player/message_ids.h"
#include "player/messages.h"
#include "player/resource_ids.h"

namespace purlwick {

void DeferredCoinDisplay::Bind(Node& screen) {
  Ref<Button> button;
  TopBarCoinDisplayHelper::TryBind(screen, button, label_);
  ShowLiveCount();
  MessageManager& bus = MessageManager::Instance();
  // Both messages end in OnItemChanged, which passes over everything but coins.
  bus.RegisterMessage(MessageIdConfig::EVENT_NORMALRES_CHANGE, this,
                      [this](const ResChangeMsg& change) { OnItemChanged(change.m_ResId); });
  bus.RegisterMessage(MessageIdConfig::ON_PROP_CHANGE, this, &DeferredCoinDisplay::OnItemChanged);
}

// This writes the text and leaves the flag alone, so after a release the count lasts until the
// next coin change.
void DeferredCoinDisplay::Hold(int count) { TopBarCoinDisplayHelper::RefreshCoinText(label_, count); }

void DeferredCoinDisplay::Release() {
  // The first release redraws, and later ones do nothing.
  if (std::exchange(deferred_, false)) ShowLiveCount();
}

void DeferredCoinDisplay::OnItemChanged(int item) {
  if (!deferred_ && item == ResourceIdConfig::Coin) ShowLiveCount();
}

void DeferredCoinDisplay::ShowLiveCount() { Hold(TopBarCoinDisplayHelper::GetLiveCoinCount()); }

}  // namespace purlwick
