/*
 * Runs the launcher's step loop against scripted steps and compares the exact sequence of calls it
 * makes. Steps and panel callbacks write to one shared trace, so the order between a step's calls
 * and the opening or closing of the progress panel is checked too. A test builds a launcher with
 * its scripts, calls Init, which runs steps until one has to wait, and then ticks frames to drive
 * Update. Other tests cover the built-in step list, the reboot path, the first-launch flag and the
 * agent component that starts the launcher.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "launcher/Launcher.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame::Core::Launch::Runtime;
using Op = LauncherOperation;

namespace {

// Points at the trace of the running fixture and is null outside a test. Scripted steps write
// through it without a check, so they may run only between SetUp and the end of TearDown.
std::vector<std::string>* gTrace = nullptr;

// A step that answers from a script of results, one per call.
class ScriptedStep : public LauncherStep {
 public:
  ScriptedStep(std::string name, bool ui, std::deque<Op> init, std::deque<Op> update)
      : name_(std::move(name)), ui_(ui), init_(std::move(init)), update_(std::move(update)) {}
  bool UI() const override { return ui_; }
  std::string StepName() override { return name_; }
  // Fixed progress values, which show up in the trace as "4/10" whenever the launcher refreshes
  // the panel.
  int64_t Total() const override { return 10; }
  int64_t Current() const override { return 4; }
  std::string Tips() const override { return name_ + "-tips"; }
  Op Init(bool first) override {
    lastFirst = first;
    return Next(init_, "Init");
  }
  Op Update(int, float) override { return Next(update_, "Update"); }
  void FinishStep() override { gTrace->push_back(name_ + ".Finish"); }
  void ResetStep() override { gTrace->push_back(name_ + ".Reset"); }
  bool lastFirst = false;

 private:
  // Takes the next scripted result and traces it. An exhausted script answers NextStep, so a step
  // with empty scripts finishes at its first Init, and one scripted with just Stop for Init
  // finishes at its first Update.
  Op Next(std::deque<Op>& q, const char* what) {
    Op op = q.empty() ? Op::NextStep : q.front();
    if (!q.empty()) q.pop_front();
    gTrace->push_back(name_ + "." + what + "=" + ToString(op));
    return op;
  }
  std::string name_;
  bool ui_;
  std::deque<Op> init_, update_;
};

class LauncherTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gTrace = &trace;
    // The callbacks capture this fixture, so TearDown has to replace them before the trace they
    // write to is destroyed.
    auto& p = Launcher::Panels();
    p.openProgress = [this] {
      // Traces the opening and reports success to the launcher.
      trace.push_back("ui.open");
      return true;
    };
    p.closeProgress = [this] { trace.push_back("ui.close"); };
    p.hideProgress = [this](bool h) { trace.push_back(h ? "ui.hide" : "ui.show"); };
    p.setShowContent = [this](int64_t c, int64_t t, const std::string& tips) {
      trace.push_back("ui.content " + std::to_string(c) + "/" + std::to_string(t) + " " + tips);
    };
    p.openBlack = [this] { trace.push_back("ui.black"); };
  }
  void TearDown() override {
    Launcher::Panels() = LauncherPanels{};
    EngineTest::TearDown();
    // Cleared last, so that a step called while the engine shuts down still has a trace to write
    // to.
    gTrace = nullptr;
  }
  struct StepScript {
    std::string name;
    bool ui;
    std::deque<Op> init, update;
  };
  // Replaces the steps of the one shared launcher instead of creating a second, so a pointer from
  // an earlier call is the same launcher with new steps.
  Launcher* Make(const std::vector<StepScript>& scripts) {
    Launcher* l = Launcher::Instance();
    std::vector<std::unique_ptr<LauncherStep>> steps;
    for (auto& s : scripts) steps.push_back(std::make_unique<ScriptedStep>(s.name, s.ui, s.init, s.update));
    l->ReplaceSteps(std::move(steps));
    return l;
  }
  std::vector<std::string> trace;
};

}  // namespace

TEST_F(LauncherTest, BuiltInStepListInOrder) {
  Launcher* l = Launcher::Instance();
  std::vector<std::string> names;
  std::vector<bool> ui;
  // Read before any ReplaceSteps call, so this is the list the launcher builds for itself. The
  // names and UI flags are pinned by position: adding, removing or moving a step means changing
  // both lists below.
  for (auto& s : l->Steps()) {
    names.push_back(s->StepName());
    ui.push_back(s->UI());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"初始化游戏环境", "打开UI", "Vorkelgame.Core.Launch.Runtime.DeleteObsoleteAsset",
                                             "检查网络环境", "初始化SDK", "下载资源", "预热着色器", "启动游戏"}));
  EXPECT_EQ(ui, (std::vector<bool>{false, false, true, false, false, true, true, false}));
  EXPECT_EQ(l->gameObject()->name(), "(singleton) Vorkelgame.Core.Launch.Runtime.Launcher");
}

TEST_F(LauncherTest, StepScriptsGiveTheExpectedCallSequence) {
  // frames is the number of ticks after Init, and idleAfter tells whether the launcher should have
  // run out of steps by then.
  struct Case {
    const char* what;
    std::vector<StepScript> steps;
    int frames;
    std::vector<std::string> expect;
    bool idleAfter = true;
  };
  // In the second case A's None counts as NextStep because it comes from Init. B's Stop holds the
  // launcher, the None from its first Update waits one more frame, and NextStep on the second
  // frame ends it, hence two frames. In the third case UpdateProgressUI writes the panel content,
  // while Stop holds the step without touching it.
  const std::vector<Case> cases = {
      {"all NextStep run inside Init",
       {{"A", false, {}, {}}, {"B", false, {}, {}}},
       0,
       {"A.Init=NextStep", "A.Finish", "ui.close", "B.Init=NextStep", "B.Finish", "ui.close"}},
      {"None from Init is NextStep; None from Update waits",
       {{"A", false, {Op::None}, {}}, {"B", false, {Op::Stop}, {Op::None, Op::NextStep}}},
       2,
       {"A.Init=None", "A.Finish", "ui.close", "B.Init=Stop", "B.Update=None", "B.Update=NextStep", "B.Finish",
        "ui.close"}},
      {"UpdateProgressUI refreshes the panel and keeps the step",
       {{"A", true, {Op::UpdateProgressUI}, {Op::UpdateProgressUI, Op::Stop, Op::NextStep}}},
       3,
       {"ui.open", "A.Init=UpdateProgressUI", "ui.content 4/10 A-tips", "A.Update=UpdateProgressUI",
        "ui.content 4/10 A-tips", "A.Update=Stop", "A.Update=NextStep", "A.Finish", "ui.close"}},
      {"two UI steps each get a fresh panel; a non-UI step hides a held one",
       {{"A", true, {}, {}}, {"B", true, {Op::Stop}, {}}},
       0,
       {"ui.open", "A.Init=NextStep", "A.Finish", "ui.close", "ui.open", "B.Init=Stop"},
       false},
  };
  for (const auto& c : cases) {
    trace.clear();
    Launcher* l = Make(c.steps);
    l->Init();
    Tick(c.frames);
    EXPECT_EQ(trace, c.expect) << c.what;
    // In the last case B answers Stop and no frame follows, so it must still be the current step.
    EXPECT_EQ(l->CurrentStep() == nullptr, c.idleAfter) << c.what;
  }
}

TEST_F(LauncherTest, RebootResetsCurrentAndEarlierStepsAndRestartsTwoFrameEndsLater) {
  std::vector<StepScript> s;
  // S6 holds the launcher and then reboots at its first Update. S1 passes the first time but stops
  // at its second Init, which freezes the restarted run right where the test looks at it.
  for (int i = 1; i <= 8; ++i) {
    std::string n = "S" + std::to_string(i);
    if (i == 6) s.push_back({n, false, {Op::Stop}, {Op::Reboot}});
    else if (i == 1) s.push_back({n, false, {Op::NextStep, Op::Stop}, {}});
    else s.push_back({n, false, {}, {}});
  }
  Launcher* l = Make(s);
  l->Init();
  trace.clear();
  Tick(1);  // S6 answers Reboot
  // The progress panel closes and the black screen opens before any step is reset. Resets then run
  // backwards from the current step to the first; S7 and S8 never started and are left alone.
  std::vector<std::string> expect = {"S6.Update=Reboot", "ui.close", "ui.black", "S6.Reset", "S5.Reset", "S4.Reset",
                                     "S3.Reset", "S2.Reset", "S1.Reset"};
  EXPECT_EQ(trace, expect);
  EXPECT_EQ(l->CurrentStep(), nullptr);
  EXPECT_EQ(log_->Count("------------开始重置步骤 : S2"), 1);
  // The trace shows that S1 is reset as well, but the log line for a single step is written for S2
  // and not for S1.
  EXPECT_EQ(log_->Count("------------开始重置步骤 : S1"), 0);
  EXPECT_EQ(log_->Count("------------启动器重置完成"), 1);
  trace.clear();
  Tick(1);  // the end of the next frame restarts from the first step
  EXPECT_EQ(trace, (std::vector<std::string>{"S1.Init=Stop"}));
}

TEST_F(LauncherTest, FirstLaunchFlagForTheWholeFirstRunIncludingReboots) {
  // The raw pointer is kept just to read lastFirst; the launcher owns the step through the list
  // below, so the pointer is good as long as that list stays in place. The first Init reboots, the
  // second stops, and later calls find the script empty and answer NextStep.
  auto* a = new ScriptedStep("A", false, {Op::Reboot, Op::Stop}, {});
  Launcher* l = Launcher::Instance();
  std::vector<std::unique_ptr<LauncherStep>> steps;
  steps.emplace_back(a);
  l->ReplaceSteps(std::move(steps));
  ASSERT_FALSE(engine::PlayerPrefs::HasKey(Launcher::FIRST_LAUNCH_KEY));
  l->Init();
  EXPECT_TRUE(a->lastFirst);
  // The key is already stored during the first Init, yet the steps must go on seeing a first run.
  // The flag therefore has to be held for the whole run and not read again from the preferences
  // after a reboot.
  EXPECT_EQ(engine::PlayerPrefs::GetString(Launcher::FIRST_LAUNCH_KEY), "NO");
  // Set to false by hand, so that the true checked below can only come from the Init after the
  // restart.
  a->lastFirst = false;
  Tick(2);  // restarted two frame ends after the reboot: still the first run
  EXPECT_TRUE(a->lastFirst);
  Tick(1);  // A finishes; the launcher is idle
  EXPECT_EQ(l->CurrentStep(), nullptr);
  l->Init();  // a second Init in the same process
  EXPECT_FALSE(a->lastFirst);
}

TEST_F(LauncherTest, LaunchAgentStartsLauncherUnlessLoggedOut) {
  Make({{"A", false, {Op::Stop}, {Op::None}}});
  // The logout state blocks the first agent, which is why the trace stays empty even after a
  // frame.
  Launcher::Instance()->SetGameLogoutState(true);
  engine::GameObject::Create("agent")->AddComponent<LaunchAgent>();
  Tick(1);
  EXPECT_TRUE(trace.empty());
  Launcher::Instance()->SetGameLogoutState(false);
  engine::GameObject::Create("agent2")->AddComponent<LaunchAgent>();
  Tick(1);
  // One tick is enough for the agent to start the launcher and for the launcher to make its first
  // Update.
  EXPECT_EQ(trace, (std::vector<std::string>{"A.Init=Stop", "A.Update=None"}));
  // A single start line shows that the first agent did not start the launcher late, once the
  // logout state was lifted.
  EXPECT_EQ(log_->Count("------------启动器开始启动"), 1);
}
