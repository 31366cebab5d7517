/*
 * Checks the slot ids EventManager hands out per event name, and how Call behaves when listeners
 * change the list while it runs. The tests share the manager behind EventManager::I(), and the
 * fixture releases it after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/EventManager.h"
#include "support/EngineFixture.h"

namespace {

class EventManagerTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    EventManager::Release();
    EngineTest::TearDown();
  }
};

}  // namespace

// Del empties a slot without moving or reusing it: after Del of id 1, ids 0 and 2 still work and
// the next Add returns 3.
TEST_F(EventManagerTest, IdsAreSlotIndicesThatStayValidAfterDel) {
  auto& em = EventManager::I();
  std::vector<std::string> got;
  auto listener = [&](int n) {
    return [&got, n](const std::any& obj) { got.push_back(std::to_string(n) + ":" + std::any_cast<std::string>(obj)); };
  };
  EXPECT_EQ(em.Add("e", listener(0)), 0);
  EXPECT_EQ(em.Add("e", listener(1)), 1);
  EXPECT_EQ(em.Add("e", listener(2)), 2);
  em.Del("e", 1);
  em.Call("e", std::string("x"));
  EXPECT_EQ(got, (std::vector<std::string>{"0:x", "2:x"}));
  EXPECT_EQ(em.Add("e", listener(3)), 3);
  EXPECT_EQ(em.Add("other", listener(9)), 0);

  em.Del("e", 17);        // out of range: ignored
  em.Del("missing", 0);   // unknown name: ignored
  em.Del("e", -1);        // refused with a log line
  EXPECT_EQ(log_->Count("删除事件侦听器,id 不能为负数, evtName = e"), 1) << log_->Dump();
  got.clear();
  em.Call("e", std::string("y"));
  EXPECT_EQ(got, (std::vector<std::string>{"0:y", "2:y", "3:y"}));
  em.Call("nobody", std::string("z"));  // a name without a list does nothing
  em.DelAll("e");
  got.clear();
  em.Call("e", std::string("w"));
  EXPECT_TRUE(got.empty());
}

// Listener 0 removes itself and goes on using its captures, so the running function has to stay
// alive until it returns. Listener 1 is gone before its turn, listener 2 clears the list before
// listener 3, and the one added during the call is not run.
TEST_F(EventManagerTest, ListenersRemovingDuringCallKeepTheCallValid) {
  auto& em = EventManager::I();
  std::vector<int> got;
  int idB = -1;
  em.Add("e", [&](const std::any&) {
    got.push_back(0);
    em.Del("e", 0);
    em.Del("e", idB);
    em.Add("e", [&](const std::any&) { got.push_back(9); });
  });
  idB = em.Add("e", [&](const std::any&) { got.push_back(1); });
  em.Add("e", [&](const std::any&) {
    got.push_back(2);
    em.DelAll("e");
  });
  em.Add("e", [&](const std::any&) { got.push_back(3); });
  em.Call("e");
  EXPECT_EQ(got, (std::vector<int>{0, 2}));
}

TEST_F(EventManagerTest, DisposeGivesAFreshInstanceOnNextAccess) {
  EventManager::I().Add("e", [](const std::any&) {});
  EventManager::I().Dispose();
  // Id 0 again, not 1, since the list from before Dispose is gone.
  EXPECT_EQ(EventManager::I().Add("e", [](const std::any&) {}), 0);
}
