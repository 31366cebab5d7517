// A payment result from the host (PaySuccess with a 200-byte JSON text) through the main-thread
// dispatcher, SendMessage to "VorkelGameSDK", the SDK callback base and the relay's payment pair
// into a script function, against calling that function directly through lua::LuaFunction, in
// the same run. "ratio" = relay time / direct time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Dispatcher.h"
#include "engine/core/Player.h"
#include "engine/host/HostActivity.h"
#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"
#include "lua/LuaState.h"
#include "platform/AndroidSDK.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"

namespace {

// {"payType":"google","orderId":"...","amount":"..."}, 200 bytes.
std::string PayPayload() {
  std::string s = R"({"payType":"google","productId":"gems_pack_0100","amount":"4.99","currency":"USD","orderId":")";
  const std::string tail = R"("})";
  while (s.size() + tail.size() < 200) s += static_cast<char>('a' + s.size() % 26);
  return s + tail;
}

struct Rig {
  lua::LuaState lua;
  lua::LuaFunction func;
  lua::LuaTable table;
  engine::GameObject* sdk = nullptr;

  Rig() {
    engine::Dispatcher::Main().BindToCurrentThread();
    engine::Player::Reset();
    Logman::InitNone();
    Logman::LogEnable = false;  // the relay's log lines are not what is measured
    if (!lua.DoString("n = 0\nself = {}\nfunction onPay(self, payType) n = n + #payType end")) std::abort();
    func = lua.GetFunction("onPay");
    table = lua.GetTable("self");
    sdk = engine::GameObject::Create("VorkelGameSDK");
    auto* relay = sdk->AddComponent<Vorkelgame::PlatformHelper>();
    sdk->AddComponent<Vorkelgame::SDKHelper>()->sdkType = "android";
    sdk->AddComponent<AndroidSDK>();
    relay->SetPayLuaCallBackFuns(table.Clone(), func.Clone());
  }
  ~Rig() {
    engine::Object::DestroyImmediate(sdk);
    engine::Player::Reset();
    Logman::LogEnable = true;
  }
  void Relay(const std::string& payload) {
    engine::HostActivity::Current().SendCallback("VorkelGameSDK", "PaySuccess", payload);
    engine::Dispatcher::Main().Drain();
  }
  void Direct() { func.Call(table, std::optional<std::string>("google")); }
};

void BM_PaySuccessThroughTheRelay(benchmark::State& state) {
  Rig rig;
  const std::string payload = PayPayload();
  for (auto _ : state) rig.Relay(payload);
  state.SetItemsProcessed(state.iterations());
}

void BM_PayFunctionDirect(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) rig.Direct();
  state.SetItemsProcessed(state.iterations());
}

void BM_RelayOverDirect(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Rig rig;
  const std::string payload = PayPayload();
  Clock::duration relayTime{}, directTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    rig.Relay(payload);
    auto t1 = Clock::now();
    rig.Direct();
    auto t2 = Clock::now();
    relayTime += t1 - t0;
    directTime += t2 - t1;
  }
  state.counters["ratio"] = static_cast<double>(relayTime.count()) / static_cast<double>(directTime.count());
}

}  // namespace

BENCHMARK(BM_PaySuccessThroughTheRelay);
BENCHMARK(BM_PayFunctionDirect);
BENCHMARK(BM_RelayOverDirect);

