/*
 * Shares one capture buffer per camera among the units that need it, by reference counting.
 * Register finds or creates the camera's entry and counts the unit once; UnRegister drops all of a
 * unit's counts and disposes each buffer whose count runs out. mCommandBuffers owns the counters,
 * while mCommandBuffersRefs only points at them, so an entry must outlive the pointers to it.
 */
#include "render/quality/CaptureScreen.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "render/quality/QualityFeatureUnitBase.h"

namespace Vorkelgame::Quality::Runtime {

int CaptureScreen::CaptureScreenTexID() {
  static const int id = engine::Shader::PropertyToID("_CaptureScreen");
  return id;
}

void CaptureScreen::Register(QualityFeatureUnitBase* unit, engine::Camera* camera) {
  if (!unit || !camera || camera->IsDestroyed()) return;
  auto it = std::find_if(mCommandBuffers.begin(), mCommandBuffers.end(), [camera](const Entry& e) {
    // The live handle is compared as well, so a new camera at a destroyed one's address does not
    // match the old entry.
    return e.key == camera && e.counter->CBCamera.get() == camera;
  });
  if (it == mCommandBuffers.end()) {
    engine::CommandBuffer* buffer = engine::CommandBuffer::Create("CaptureScreen");
    // The size is read once, when the buffer is recorded.
    buffer->GetTemporaryRT(CaptureScreenTexID(), camera->pixelWidth(), camera->pixelHeight(), 0,
                           engine::FilterMode::Point, engine::RenderTextureFormat::Default);
    buffer->Blit(engine::BuiltinRenderTextureType::CurrentActive, CaptureScreenTexID());
    camera->AddCommandBuffer(CaptureScreenType, buffer);
    auto counter = std::make_unique<CommandBufferCountor>();
    counter->Buffer = buffer;
    counter->CBCamera = camera;
    mCommandBuffers.push_back({camera, std::move(counter)});
    it = mCommandBuffers.end() - 1;
  }
  CommandBufferCountor* counter = it->counter.get();
  auto& held = mCommandBuffersRefs[unit->GetInstanceID()];
  // Repeated calls by one unit count once. With two units on a camera the count is 2; the first
  // UnRegister leaves the buffer attached and the second removes it.
  if (std::find(held.begin(), held.end(), counter) == held.end()) {
    held.push_back(counter);
    counter->Reference();
  }
}

void CaptureScreen::UnRegister(QualityFeatureUnitBase* unit) {
  if (!unit) return;
  auto refs = mCommandBuffersRefs.find(unit->GetInstanceID());
  if (refs == mCommandBuffersRefs.end()) return;
  // The list is taken out of the map first, so the unit no longer refers to counters that the loop
  // may destroy.
  const std::vector<CommandBufferCountor*> held = std::move(refs->second);
  mCommandBuffersRefs.erase(refs);
  for (CommandBufferCountor* counter : held) {
    if (!counter->Release()) continue;
    auto it = std::find_if(mCommandBuffers.begin(), mCommandBuffers.end(),
                           [counter](const Entry& e) { return e.counter.get() == counter; });
    if (it == mCommandBuffers.end()) continue;
    engine::CommandBuffer* buffer = counter->Buffer.get();
    // A camera destroyed meanwhile has nothing to detach from; its buffer is only disposed.
    if (engine::Camera* camera = counter->CBCamera.get(); camera && buffer)
      camera->RemoveCommandBuffer(CaptureScreenType, buffer);
    if (buffer) {
      buffer->Clear();
      buffer->Release();
    }
    counter->Buffer.reset();
    // Destroys the counter as well, so `counter` must not be used after this.
    mCommandBuffers.erase(it);
  }
}

engine::CommandBuffer* CaptureScreen::BufferOf(const engine::Camera* camera) const {
  for (const Entry& e : mCommandBuffers)
    if (e.key == camera && e.counter->CBCamera.get() == camera) return e.counter->Buffer.get();
  return nullptr;
}

int CaptureScreen::HolderCount(const engine::Camera* camera) const {
  // An entry whose camera has died matches nothing, so the answer is 0 even while units still hold
  // it.
  for (const Entry& e : mCommandBuffers)
    if (e.key == camera && e.counter->CBCamera.get() == camera) return e.counter->ReferenceCount();
  return 0;
}

}  // namespace Vorkelgame::Quality::Runtime
