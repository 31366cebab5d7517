// Pose keys and events of clips sampled by the animator and the legacy animation, animator
// boolean parameters, and the timeline graph: bindings, exposed references and clip behaviours.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using AnimPoseTest = testsupport::EngineTest;

class EventSink : public Behaviour {
 public:
  bool OnMessage(const std::string& method, const std::string& text) override {
    calls.push_back(method + ":" + text);
    return true;
  }
  std::vector<std::string> calls;
};

AnimationClip* ArmClip(bool loop) {
  auto* clip = AnimationClip::Create("wave", 1.0f, loop);
  clip->SetPositionKeys("Arm", {{1.0f, Vector3(0, 2, 0)}, {0.0f, Vector3(0, 0, 0)}});  // sorted when set
  clip->SetRotationKeys("Arm", {{0.0f, Quaternion::identity()}, {1.0f, Quaternion::Euler(0, 0, 90)}});
  clip->SetScaleKeys("", {{0.0f, Vector3(1, 1, 1)}, {1.0f, Vector3(3, 3, 3)}});
  clip->AddEvent({0.5f, "Step", "left"});
  clip->AddEvent({0.0f, "Start", ""});
  return clip;
}

}  // namespace

TEST_F(AnimPoseTest, AnimatorPosesBonesAndSendsEventsOncePerCrossing) {
  GameObject* go = GameObject::Create("Hero");
  GameObject* arm = GameObject::Create("Arm");
  arm->transform()->SetParent(go->transform(), false);
  auto* sink = go->AddComponent<EventSink>();
  auto* ctrl = RuntimeAnimatorController::Create("c");
  ctrl->AddState("Wave", ArmClip(true));
  auto* animator = go->AddComponent<Animator>();
  animator->set_runtimeAnimatorController(ctrl);

  Tick(1, 0.25f);
  EXPECT_EQ(arm->transform()->localPosition(), Vector3(0, 0.5f, 0));
  EXPECT_NEAR(arm->transform()->localEulerAngles().z, 22.5f, 1e-3f);  // slerp
  EXPECT_EQ(go->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Start:"}));
  Tick(1, 0.5f);  // crosses 0.5
  EXPECT_EQ(sink->calls.back(), "Step:left");
  Tick(1, 0.5f);  // wraps past the end: the start event of the next turn
  Tick(1, 0.5f);  // 1.75: the step of the second turn
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Start:", "Step:left", "Start:", "Step:left"}));
  EXPECT_NEAR(arm->transform()->localPosition().y, 1.5f, 1e-4f);
  Tick(1, 2.0f);  // two turns in one frame: each event once a turn
  EXPECT_EQ(sink->calls.size(), 8u);

  animator->set_speed(0);
  Tick(3, 0.5f);
  EXPECT_EQ(sink->calls.size(), 8u);

  EXPECT_FALSE(animator->GetBool("open"));
  animator->SetBool("open", true);
  EXPECT_TRUE(animator->GetBool("open"));
  animator->SetBool("open", false);
  EXPECT_FALSE(animator->GetBool("open"));
}

TEST_F(AnimPoseTest, LegacyAnimationSamplesAndStopsAtTheEnd) {
  GameObject* go = GameObject::Create("Door");
  GameObject* arm = GameObject::Create("Arm");
  arm->transform()->SetParent(go->transform(), false);
  auto* sink = go->AddComponent<EventSink>();
  auto* anim = go->AddComponent<Animation>();
  anim->set_playAutomatically(false);
  anim->AddClip(ArmClip(false), "open");
  anim->Play("open");
  Tick(1, 0.5f);
  EXPECT_EQ(arm->transform()->localPosition(), Vector3(0, 1, 0));
  Tick(1, 1.0f);  // past the end: the last pose, then stopped
  EXPECT_EQ(arm->transform()->localPosition(), Vector3(0, 2, 0));
  EXPECT_FALSE(anim->isPlaying());
  Tick(2, 0.5f);
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Start:", "Step:left"}));
}

namespace {

struct Record {
  std::vector<std::string> calls;
};

class RecordingBehaviour : public PlayableBehaviour {
 public:
  RecordingBehaviour(Record* r, std::string n) : rec(r), name(std::move(n)) {}
  void OnBehaviourPlay() override { rec->calls.push_back(name + ".play"); }
  void OnBehaviourPause() override { rec->calls.push_back(name + ".pause"); }
  Record* rec;
  std::string name;
};

class RecordingAsset : public PlayableAsset {
 public:
  Playable CreatePlayable(PlayableGraph& graph, GameObject* owner) override {
    resolved = target.Resolve(graph.GetResolver());
    this->owner = owner;
    return ScriptPlayable<RecordingBehaviour>::Create(graph, std::make_shared<RecordingBehaviour>(rec, name()));
  }
  Record* rec = nullptr;
  ExposedReference<GameObject> target;
  GameObject* resolved = nullptr;
  GameObject* owner = nullptr;
};

}  // namespace

TEST_F(AnimPoseTest, DirectorBuildsTheGraphAndPlaysClipBehaviours) {
  Record rec;
  auto* a = ObjectStore::New<RecordingAsset>();
  a->set_name("A");
  a->rec = &rec;
  a->target.exposedName = "door";
  auto* b = ObjectStore::New<RecordingAsset>();
  b->set_name("B");
  b->rec = &rec;
  TrackAsset* track = TrackAsset::Create("Doors");
  track->CreateClip(a, 0.0, 0.5);
  track->CreateClip(b, 1.0, 0.5);
  TimelineAsset* timeline = TimelineAsset::Create("tl", 2.0);
  timeline->AddTrack(track);
  ASSERT_EQ(timeline->outputs().size(), 1u);
  EXPECT_EQ(timeline->outputs()[0].streamName, "Doors");
  EXPECT_EQ(timeline->outputs()[0].sourceObject.get(), track);

  GameObject* go = GameObject::Create("Cut");
  auto* director = go->AddComponent<PlayableDirector>();
  director->set_playOnAwake(false);
  director->set_playableAsset(timeline);
  GameObject* door = GameObject::Create("Door");
  director->SetReferenceValue("door", door);
  director->SetGenericBinding(track, door);
  EXPECT_EQ(director->GetGenericBinding(track), door);
  EXPECT_EQ(director->GetGenericBinding(timeline), nullptr);

  director->Play();
  EXPECT_EQ(a->resolved, door);
  EXPECT_EQ(a->owner, go);
  EXPECT_EQ(b->resolved, nullptr);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"A.play"}));
  Tick(1, 0.6f);  // leaves A
  director->Pause();
  director->Play();  // resumes outside every clip
  Tick(1, 0.5f);     // enters B
  director->Pause();  // pauses B
  director->Play();
  Tick(1, 1.0f);  // ends (wrap None): B paused
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"A.play", "A.pause", "B.play", "B.pause", "B.play", "B.pause"}));
  EXPECT_EQ(director->activeClipCount(), 0);
}
