// The message bus. Callbacks are registered under an id and run inside the send, in registration order.
//
//   bus.RegisterMessage(id, this, &CoinView::OnChange);
//   bus.RegisterMessage(id, this, [this](int count) { Show(count); });
//   bus.SendMessage(id, 3);
//
// A callback's parameter decides which payloads reach it: none, int, float, std::string, a
// std::vector of one of those three, Args, or a record derived from Message. A callback goes with its
// owner, so unregistering is only needed to stop listening sooner.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "framework/core/args.h"
#include "framework/core/singleton.h"

namespace purlwick {

// The base of payload records.
struct Message {
  virtual ~Message() = default;
};

// An id, given as a number or an enumerator.
struct MessageId {
  template <class T>
    requires std::is_enum_v<T> || std::is_same_v<T, int>
  MessageId(T id) : value(static_cast<int>(id)) {}

  int value;
};

class MessageManager : public Singleton<MessageManager> {
 public:
  // A callback registered twice runs twice.
  template <class Object, class Base, class... Payload>
  void RegisterMessage(MessageId id, Object* object, void (Base::*method)(Payload...)) {
    Add(id, object, Identity(method),
        std::function<void(Payload...)>([=](Payload... payload) { (object->*method)(payload...); }));
  }
  template <class Callback>
    requires(!std::is_member_function_pointer_v<Callback>)
  void RegisterMessage(MessageId id, Owner owner, Callback callback) {
    Add(id, owner, {}, std::function(std::move(callback)));
  }

  // Removes the last registration of that method on that object. During a send it still gets that one.
  template <class Object, class Base, class... Payload>
  void UnregisterMessage(MessageId id, Object* object, void (Base::*method)(Payload...)) {
    Remove(KindOf<std::remove_cvref_t<Payload>...>(), id, object, Identity(method));
  }
  // Removes all of the owner's callbacks under the id, or under every id.
  void UnregisterMessage(MessageId id, Owner owner);
  void UnregisterMessages(Owner owner);

  // A callback's exception ends the delivery and reaches the sender.
  void SendMessage(MessageId id) { Send(Kind::None, id, nullptr); }
  void SendMessage(MessageId id, const Args& args) { Send(Kind::Objects, id, &args); }
  void SendMessage(MessageId id, int arg) { Send(Kind::Int, id, &arg); }
  void SendMessage(MessageId id, const std::vector<int>& args) { Send(Kind::Ints, id, &args); }
  void SendMessage(MessageId id, float arg) { Send(Kind::Float, id, &arg); }
  void SendMessage(MessageId id, const std::vector<float>& args) { Send(Kind::Floats, id, &args); }
  void SendMessage(MessageId id, const std::string& arg) { Send(Kind::Text, id, &arg); }
  void SendMessage(MessageId id, const std::vector<std::string>& args) { Send(Kind::Texts, id, &args); }
  void SendMessage(MessageId id, const Message& arg) { Send(Kind::Record, id, &arg); }

  void OnRelease() override { subscribers_.clear(); }

 private:
  enum class Kind { None, Objects, Int, Ints, Float, Floats, Text, Texts, Record };

  struct Subscriber {
    Owner owner;
    std::string method;  // The bytes of a member function pointer; empty for other callbacks.
    std::function<void(const void* payload)> call;
  };
  using Subscribers = std::vector<std::shared_ptr<Subscriber>>;

  template <class T = void>
  static constexpr Kind KindOf() {
    if (std::is_void_v<T>) return Kind::None;
    if (std::is_same_v<T, Args>) return Kind::Objects;
    if (std::is_same_v<T, int>) return Kind::Int;
    if (std::is_same_v<T, std::vector<int>>) return Kind::Ints;
    if (std::is_same_v<T, float>) return Kind::Float;
    if (std::is_same_v<T, std::vector<float>>) return Kind::Floats;
    if (std::is_same_v<T, std::string>) return Kind::Text;
    if (std::is_same_v<T, std::vector<std::string>>) return Kind::Texts;
    return Kind::Record;
  }

  static std::string Identity(auto method) { return {reinterpret_cast<const char*>(&method), sizeof method}; }

  void Add(MessageId id, Owner owner, std::string method, std::function<void()> callback) {
    Append(Kind::None, id, {owner, std::move(method), [callback](const void*) { callback(); }});
  }
  template <class Parameter>
  void Add(MessageId id, Owner owner, std::string method, std::function<void(Parameter)> callback) {
    using T = std::remove_cvref_t<Parameter>;
    const auto call = [callback](const void* payload) {
      if constexpr (KindOf<T>() == Kind::Record) {
        static_assert(std::is_base_of_v<Message, T>, "the bus does not carry this type");
        if (const auto* record = dynamic_cast<const T*>(static_cast<const Message*>(payload)))
          callback(*record);
      } else {
        callback(*static_cast<const T*>(payload));
      }
    };
    Append(KindOf<T>(), id, {owner, std::move(method), call});
  }

  void Append(Kind kind, MessageId id, Subscriber subscriber);
  void Remove(Kind kind, MessageId id, Owner owner, const std::string& method);
  void Send(Kind kind, MessageId id, const void* payload);
  static std::string UnknownIdText(Kind kind, MessageId id);

  std::map<std::pair<Kind, int>, Subscribers> subscribers_;
};

}  // namespace purlwick
