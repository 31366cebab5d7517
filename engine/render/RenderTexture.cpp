/*
 * Creates render targets on demand and recycles temporary ones through one shared pool. A texture
 * gets its pixels from Allocate at its first Create or EnsureCreated, and can be released and
 * created again. GetTemporary looks for a free entry with the same description before making a new
 * texture, and ReleaseTemporary only marks the entry free. Purge, which both of them run, later
 * destroys entries left unused too long. The pool also holds the active target, so both start over
 * when PlayerEpoch changes.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/PlayerHooks.h"

namespace engine {

struct TemporaryPool {
  struct Entry {
    Ref<RenderTexture> rt;
    bool inUse = false;
    int releasedFrame = 0;
  };
  std::vector<Entry> entries;
  Ref<RenderTexture> active;
  int created = 0;
  int epoch = -1;

  static TemporaryPool& Get() {
    static TemporaryPool p;
    int now = PlayerEpoch();
    if (p.epoch != now) {
      // Resets the entries, the active target and the name counter together. The assignment also
      // puts epoch back to -1, so the new value has to be stored after it.
      p = TemporaryPool{};
      p.epoch = now;
    }
    return p;
  }

  void Purge() {
    const int frame = Time::frameCount();
    // Destruction waits until erase_if is done, so no destroy code runs while the entries are
    // being moved.
    std::vector<RenderTexture*> expired;
    std::erase_if(entries, [&](Entry& e) {
      if (!e.rt) return true;
      // A texture released in frame 100 is kept through frame 115 and goes at the first purge from
      // frame 116 on.
      if (!e.inUse && frame - e.releasedFrame > RenderTexture::kPoolFrames) {
        expired.push_back(e.rt.get());
        return true;
      }
      return false;
    });
    for (RenderTexture* rt : expired) Object::DestroyImmediate(rt);
  }
};

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite)
    : depth_(depth), format_(format), readWrite_(readWrite) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  filterMode_ = FilterMode::Bilinear;
  wrapMode_ = TextureWrapMode::Clamp;
}

RenderTexture* RenderTexture::Create(int width, int height, int depth, RenderTextureFormat format,
                                     RenderTextureReadWrite readWrite) {
  return ObjectStore::New<RenderTexture>(width, height, depth, format, readWrite);
}

void RenderTexture::set_width(int w) {
  // The pixels were allocated for the current size, so a resize needs Release first.
  if (created_) {
    Debug::LogError("Setting width of already created render texture is not supported!");
    return;
  }
  width_ = std::max(1, w);
}

void RenderTexture::set_height(int h) {
  if (created_) {
    Debug::LogError("Setting height of already created render texture is not supported!");
    return;
  }
  height_ = std::max(1, h);
}

bool RenderTexture::Create() {
  if (!created_) {
    Allocate(width_, height_, Color32(0, 0, 0, 0));
    created_ = true;
  }
  return true;
}

void RenderTexture::EnsureCreated() { Create(); }

void RenderTexture::Release() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  created_ = false;
}

void RenderTexture::OnObjectDestroy() {
  auto& pool = TemporaryPool::Get();
  if (pool.active.get() == this) pool.active.reset();
}

RenderTexture* RenderTexture::active() { return TemporaryPool::Get().active.get(); }

void RenderTexture::set_active(RenderTexture* rt) {
  // A target has pixels before it becomes active; null just clears the active target.
  if (rt) rt->EnsureCreated();
  TemporaryPool::Get().active = Ref<RenderTexture>(rt);
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBuffer, RenderTextureFormat format,
                                           RenderTextureReadWrite readWrite, int antiAliasing) {
  auto& pool = TemporaryPool::Get();
  pool.Purge();
  // The constructor clamps sizes the same way, so a request for 0x0 finds a pooled 1x1 texture.
  width = std::max(1, width);
  height = std::max(1, height);
  antiAliasing = std::max(1, antiAliasing);
  for (auto& e : pool.entries) {
    RenderTexture* rt = e.rt.get();
    if (e.inUse || !rt) continue;
    if (rt->width_ == width && rt->height_ == height && rt->depth_ == depthBuffer && rt->format_ == format &&
        rt->readWrite_ == readWrite && rt->antiAliasing_ == antiAliasing) {
      // A reused texture is not cleared or reset: it keeps its pixels and settings such as the
      // filter mode.
      e.inUse = true;
      return rt;
    }
  }
  RenderTexture* rt = Create(width, height, depthBuffer, format, readWrite);
  rt->antiAliasing_ = antiAliasing;
  rt->temporary_ = true;
  rt->set_name("TempBuffer " + std::to_string(++pool.created) + " " + std::to_string(width) + "x" +
               std::to_string(height));
  pool.entries.push_back({Ref<RenderTexture>(rt), true, 0});
  return rt;
}

void RenderTexture::ReleaseTemporary(RenderTexture* rt) {
  if (!rt) return;
  auto& pool = TemporaryPool::Get();
  for (auto& e : pool.entries) {
    if (e.rt.get() == rt) {
      // A repeated release leaves releasedFrame alone, so it doesn't prolong the texture's stay.
      if (e.inUse) {
        e.inUse = false;
        e.releasedFrame = Time::frameCount();
      }
      // Purge may erase entries and invalidate this loop's iterators, so the return must follow
      // directly.
      pool.Purge();
      return;
    }
  }
  Debug::LogWarning("RenderTexture.ReleaseTemporary: " + rt->name() + " is not a temporary render texture");
}

int RenderTexture::temporaryCount() {
  auto& pool = TemporaryPool::Get();
  return static_cast<int>(std::count_if(pool.entries.begin(), pool.entries.end(), [](auto& e) { return e.rt.alive(); }));
}

int RenderTexture::temporaryInUseCount() {
  auto& pool = TemporaryPool::Get();
  return static_cast<int>(
      std::count_if(pool.entries.begin(), pool.entries.end(), [](auto& e) { return e.rt.alive() && e.inUse; }));
}

}  // namespace engine
