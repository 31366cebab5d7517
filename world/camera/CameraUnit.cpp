/*
 * Keeps two records of attached command buffers: a list per camera event, and a list of timers for
 * those that expire. Awake gets the layer bits, trims the culling mask with them and registers the
 * camera; Start launches the routine that runs the expiry pass. The timed add goes through the
 * untimed one, and expiry and destruction both take live buffers off through RemoveCommandBuffer,
 * which keeps the list, the camera, the render-texture flag and the timer in step. Expiry
 * callbacks run from copies of the timer entries, so they may add timers without disturbing the
 * walk.
 */
#include "world/camera/CameraUnit.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"

namespace Vorkelgame::Core::Runtime {
namespace {

// Logs a std::exception from a callback instead of passing it on, so the loop over the remaining
// entries goes on. An empty function is skipped because calling one throws std::bad_function_call.
void Call(const std::function<void()>& fn) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}
}  // namespace

// Key repeats the raw pointer because Buffer reads as null once the buffer is destroyed. It is
// then compared as an address, not dereferenced.
CameraUnit::CommandBufferInfo::CommandBufferInfo(engine::CommandBuffer* buffer, int duration,
                                                 engine::CameraEvent cEvent, std::function<void()> callback)
    : Buffer(buffer),
      Key(buffer),
      Duration(duration),
      StartFrame(engine::Time::frameCount()),
      Event(cEvent),
      Callback(std::move(callback)) {}

engine::Camera* CameraUnit::Camera() {
  if (engine::Camera* cached = m_Camera.get()) return cached;
  m_Camera = GetComponent<engine::Camera>();
  return m_Camera.get();
}

// The index is cut to five bits so that the shift is defined for any value: layer 5 gives 32, and
// -1 becomes 31, the top bit.
int CameraUnit::m_IgnoreLayer() const {
  return static_cast<int>(1u << (static_cast<unsigned>(CameraManager::Instance().IgnoreLayer()) & 31u));
}

int CameraUnit::mask(int which) const {
  // The order must match the numbers listed in the header. Before Awake each entry is still -1.
  const int masks[] = {m_UIMask, m_UIHideMask, m_ShowModelMask, m_ShowModelSceneMask, m_PostProcessing,
                       m_ShowModelPostProcessing};
  return which >= 0 && which < 6 ? masks[which] : 0;
}

void CameraUnit::Awake() {
  using engine::LayerMask;
  m_UIMask = LayerMask::GetMask({"UI"});
  m_UIHideMask = LayerMask::GetMask({"UIHide"});
  m_ShowModelMask = LayerMask::GetMask({"ShowModel"});
  m_ShowModelSceneMask = LayerMask::GetMask({"ShowModelScene"});
  m_PostProcessing = LayerMask::GetMask({"PostProcessing"});
  m_ShowModelPostProcessing = LayerMask::GetMask({"ShowModelPostProcessing"});
  // Must follow the mask lookups: with the initial -1, which has all bits set, a Main camera would
  // lose every layer and a UI camera would gain them all.
  verfyLayer();
  if (CameraType != ECameraType::None) CameraManager::Instance().RegistCamera(CameraType, Camera());
}

void CameraUnit::verfyLayer() {
  engine::Camera* cam = Camera();
  if (!cam) return;
  const int current = cam->cullingMask();
  // Main and None only take bits away from the current mask, so a layer already off stays off. For
  // example, current 0b1110 with 0b0110 excluded leaves 0b1000.
  const int always = m_IgnoreLayer() | m_UIMask | m_UIHideMask | m_PostProcessing | m_ShowModelPostProcessing;
  switch (CameraType) {
    case ECameraType::UI: cam->set_cullingMask(m_UIMask); break;
    case ECameraType::Main: cam->set_cullingMask(current & ~(always | m_ShowModelMask | m_ShowModelSceneMask)); break;
    case ECameraType::None: cam->set_cullingMask(current & ~always); break;
    default: cam->set_cullingMask(0); break;
  }
}

bool CameraUnit::AddCommandBuffer(engine::CameraEvent cEvent, engine::CommandBuffer* buffer) {
  engine::Camera* cam = Camera();
  if (!cam || !buffer || buffer->IsDestroyed()) return false;
  // Creates the event's list for its first buffer. The duplicate exit below needs a match, so it
  // cannot leave an empty list behind.
  auto& list = mCommandBuffers[cEvent];
  if (std::find(list.begin(), list.end(), buffer) != list.end()) return false;
  list.emplace_back(buffer);
  cam->AddCommandBuffer(cEvent, buffer);
  if (!cam->forceIntoRenderTexture()) cam->set_forceIntoRenderTexture(true);
  return true;
}

bool CameraUnit::AddCommandBuffer(engine::CameraEvent cEvent, engine::CommandBuffer* buffer, int duration,
                                  std::function<void()> callback) {
  if (!Camera()) return false;
  // The attach's answer does not decide: a buffer attached at this event already (and so refused a
  // second time) still takes the timer when it has none.
  if (!AddCommandBuffer(cEvent, buffer)) {
    auto it = mCommandBuffers.find(cEvent);
    if (!buffer || buffer->IsDestroyed() || it == mCommandBuffers.end() ||
        std::find(it->second.begin(), it->second.end(), buffer) == it->second.end())
      return false;
  }
  // A buffer has one timer across all events: added at a second event while timed at a first, it
  // is attached there too, but the answer is false.
  if (duration < 0 || FindTimer(buffer) != mBufferTimer.end()) return false;
  mBufferTimer.emplace_back(buffer, duration, cEvent, std::move(callback));
  return true;
}

std::vector<CameraUnit::CommandBufferInfo>::iterator CameraUnit::FindTimer(const engine::CommandBuffer* key) {
  return std::find_if(mBufferTimer.begin(), mBufferTimer.end(),
                      [key](const CommandBufferInfo& i) { return i.Key == key; });
}

bool CameraUnit::RemoveCommandBuffer(engine::CameraEvent cEvent, engine::CommandBuffer* buffer) {
  engine::Camera* cam = Camera();
  if (!cam || !buffer) return false;
  auto it = mCommandBuffers.find(cEvent);
  if (it == mCommandBuffers.end()) return false;
  auto& list = it->second;
  auto at = std::find(list.begin(), list.end(), buffer);
  if (at == list.end()) return false;
  list.erase(at);
  // Empty lists are dropped so that an empty map means nothing is attached, which the next test
  // relies on. `list` refers into the erased entry and must not be used after this.
  if (list.empty()) mCommandBuffers.erase(it);
  if (mCommandBuffers.empty() && cam->forceIntoRenderTexture()) cam->set_forceIntoRenderTexture(false);
  cam->RemoveCommandBuffer(cEvent, buffer);
  buffer->Clear();
  buffer->Release();
  // After Release the pointer serves only as a key to look up.
  if (auto t = FindTimer(buffer); t != mBufferTimer.end()) mBufferTimer.erase(t);
  return true;
}

void CameraUnit::ExpirePass() {
  if (mBufferTimer.empty()) return;
  const int frame = engine::Time::frameCount();
  // Due entries are copied first, since removing a buffer erases from mBufferTimer and would
  // invalidate this loop. Added in frame 100 with duration 3, a buffer is due from frame 103 on.
  for (const CommandBufferInfo& info : mBufferTimer)
    if (frame - info.StartFrame >= info.Duration) mRemoveList.push_back(info);
  for (const CommandBufferInfo& info : mRemoveList) {
    if (engine::CommandBuffer* buffer = info.Buffer.get()) {
      RemoveCommandBuffer(info.Event, buffer);
    } else {
      // Released by someone else: forget it.
      if (auto t = FindTimer(info.Key); t != mBufferTimer.end()) mBufferTimer.erase(t);
      auto it = mCommandBuffers.find(info.Event);
      if (it != mCommandBuffers.end()) {
        // A destroyed buffer leaves a null reference in its event's list.
        std::erase(it->second, nullptr);
        if (it->second.empty()) mCommandBuffers.erase(it);
      }
      if (engine::Camera* cam = Camera(); cam && mCommandBuffers.empty()) cam->set_forceIntoRenderTexture(false);
    }
    // Uses the copy in mRemoveList, because the timer that held the callback has been erased by
    // now.
    Call(info.Callback);
  }
  mRemoveList.clear();
}

engine::Routine CameraUnit::Expiry() {
  // Holds the first pass back until the frame after Start; later passes run at the end of a frame.
  co_await engine::NextFrame{};
  for (;;) {
    ExpirePass();
    co_await engine::EndOfFrame{};
  }
}

void CameraUnit::Start() {
  // clear() keeps the capacity, so passes with up to 16 due entries need no allocation here.
  mRemoveList.reserve(16);
  StartRoutine(Expiry());
}

void CameraUnit::OnDestroy() {
  if (engine::Camera* cam = Camera(); cam && CameraType != ECameraType::None)
    CameraManager::Instance().UnRegistCamera(CameraType, cam);
  // Timed buffers still pending are taken off and released, and each waiting callback is told
  // once; untimed buffers stay with their owners.
  std::vector<CommandBufferInfo> pending = std::move(mBufferTimer);
  mBufferTimer.clear();
  for (const CommandBufferInfo& info : pending) {
    if (engine::CommandBuffer* buffer = info.Buffer.get()) RemoveCommandBuffer(info.Event, buffer);
    Call(info.Callback);
  }
}

void CameraUnit::Fields(engine::FieldArchive& a) { a("CameraType", CameraType); }

}  // namespace Vorkelgame::Core::Runtime
