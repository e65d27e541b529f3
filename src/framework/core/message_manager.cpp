#include "framework/core/message_manager.h"

#include <algorithm>

#include "base/debug_utility.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "MessageManager";

}  // namespace

void MessageManager::Append(Kind kind, MessageId id, Subscriber subscriber) {
  Subscribers& list = subscribers_[{kind, id.value}];
  std::erase_if(list, [](const auto& entry) { return !entry->owner; });
  list.push_back(std::make_shared<Subscriber>(std::move(subscriber)));
}

void MessageManager::Remove(Kind kind, MessageId id, Owner owner, const std::string& method) {
  const auto found = subscribers_.find({kind, id.value});
  if (found == subscribers_.end()) return DebugUtility::LogWarning(kTag, UnknownIdText(kind, id));

  Subscribers& list = found->second;
  const auto last = std::find_if(list.rbegin(), list.rend(), [&](const auto& entry) {
    return entry->owner == owner && entry->method == method;
  });
  if (last != list.rend()) list.erase(std::next(last).base());
}

void MessageManager::UnregisterMessage(MessageId id, Owner owner) {
  for (auto& [key, list] : subscribers_) {
    if (key.second == id.value) std::erase_if(list, [&](const auto& entry) { return entry->owner == owner; });
  }
}

void MessageManager::UnregisterMessages(Owner owner) {
  for (auto& [key, list] : subscribers_) {
    std::erase_if(list, [&](const auto& entry) { return entry->owner == owner; });
  }
}

void MessageManager::Send(Kind kind, MessageId id, const void* payload) {
  const auto found = subscribers_.find({kind, id.value});
  if (found == subscribers_.end()) {
    if (kind != Kind::None && kind != Kind::Objects) DebugUtility::Log(kTag, UnknownIdText(kind, id));
    return;
  }
  // A copy: what the callbacks register or unregister counts from the next send.
  for (const auto& subscriber : Subscribers(found->second)) {
    if (subscriber->owner) subscriber->call(payload);
  }
}

std::string MessageManager::UnknownIdText(Kind kind, MessageId id) {
  constexpr const char* kSuffixes[] = {"",        "",        "_int",     "_ints",   "_float",
                                       "_floats", "_string", "_strings", "_message"};
  return Format("messageDict{1}中不包含{0}消息", id.value, kSuffixes[static_cast<int>(kind)]);
}

}  // namespace purlwick
