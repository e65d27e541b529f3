/*
 * Checks which callbacks a message reaches. Delivery goes by message number and payload type, and
 * the Listener writes down what it hears in order, so one string shows both who was called and
 * when.
 */
#include "support/framework_fixture.h"

namespace purlwick {
namespace {

struct CoinsChanged : Message {
  int count = 0;
};
struct AdClosed : Message {};

struct Listener : Tracked {
  void OnPing() { heard += "ping "; }
  void OnPong() { heard += "pong "; }
  void OnCoins(const CoinsChanged& message) { heard += Format("{0} coins ", message.count); }

  std::string heard;
};

class MessageManagerTest : public test::FrameworkFixture {
 protected:
  MessageManager& bus = MessageManager::Instance();
  Listener listener;
};

TEST_F(MessageManagerTest, APayloadReachesOnlyCallbacksOfItsKind) {
  bus.RegisterMessage(1, &listener, &Listener::OnPing);
  bus.RegisterMessage(1, &listener, &Listener::OnCoins);
  bus.RegisterMessage(1, listener, [&](int value) { listener.heard += Format("int {0} ", value); });
  bus.RegisterMessage(1, listener, [&](const std::string& text) { listener.heard += text; });
  CoinsChanged coins;
  coins.count = 4;

  // AdClosed reaches nobody, since OnCoins takes another kind of message. The float has no
  // callbacks either, and is the one send here that is logged.
  bus.SendMessage(1, 3);
  bus.SendMessage(1, coins);
  bus.SendMessage(1, AdClosed());
  bus.SendMessage(1, "text");
  bus.SendMessage(1, 0.5f);
  bus.SendMessage(2);
  EXPECT_EQ(listener.heard, "int 3 4 coins text");
  EXPECT_EQ(Logged("messageDict"), 1);
  EXPECT_EQ(Logged("messageDict_float中不包含1消息"), 1);
}

TEST_F(MessageManagerTest, UnregisteringRemovesTheLastMatchOfObjectAndMethod) {
  Listener other;
  bus.RegisterMessage(1, &listener, &Listener::OnPing);
  bus.RegisterMessage(1, &listener, &Listener::OnPong);
  bus.RegisterMessage(1, &listener, &Listener::OnPing);
  bus.RegisterMessage(1, &other, &Listener::OnPing);
  // Ping, pong, ping loses its last ping; dropping the first would leave "pong ping ". The other
  // listener keeps its own.
  bus.UnregisterMessage(1, &listener, &Listener::OnPing);
  bus.UnregisterMessage(2, &listener, &Listener::OnPing);
  bus.SendMessage(1);
  EXPECT_EQ(listener.heard, "ping pong ");
  EXPECT_EQ(other.heard, "ping ");
  EXPECT_EQ(Logged("messageDict中不包含2消息"), 1);
}

TEST_F(MessageManagerTest, ADeliveryKeepsItsListButSkipsTheDead) {
  auto doomed = std::make_unique<Listener>();
  Lifetime once;
  // Runs first and changes the list during delivery. The send still calls OnPing, which was just
  // removed, and not OnPong, which was just added; the doomed listener's callback is skipped
  // because its owner is gone.
  bus.RegisterMessage(1, once, [&] {
    bus.UnregisterMessage(1, &listener, &Listener::OnPing);
    bus.RegisterMessage(1, &listener, &Listener::OnPong);
    bus.UnregisterMessages(once);
    doomed = nullptr;
  });
  bus.RegisterMessage(1, *doomed, [] { ADD_FAILURE() << "called after its owner had gone"; });
  bus.RegisterMessage(1, &listener, &Listener::OnPing);

  bus.SendMessage(1);
  EXPECT_EQ(listener.heard, "ping ");
  bus.SendMessage(1);
  EXPECT_EQ(listener.heard, "ping pong ");
}

}  // namespace
}  // namespace purlwick
