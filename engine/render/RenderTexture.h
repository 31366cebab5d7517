#pragma once
// A render target. Its pixels exist once created (Create, or first use as a target or source); the
// temporary pool hands out and takes back render textures by their description.
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
 public:
  const char* TypeName() const override { return "engine.RenderTexture"; }
  static const char* StaticTypeName() { return "engine.RenderTexture"; }

  RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default,
                RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
  static RenderTexture* Create(int width, int height, int depth,
                               RenderTextureFormat format = RenderTextureFormat::Default,
                               RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);

  // Size changes are refused (logged) while the texture is created.
  void set_width(int w);
  void set_height(int h);
  int depth() const { return depth_; }
  void set_depth(int d) { depth_ = d; }
  RenderTextureFormat format() const { return format_; }
  void set_format(RenderTextureFormat f) { format_ = f; }
  RenderTextureReadWrite readWrite() const { return readWrite_; }
  int antiAliasing() const { return antiAliasing_; }
  void set_antiAliasing(int v) { antiAliasing_ = v < 1 ? 1 : v; }
  bool useMipMap() const { return useMipMap_; }
  void set_useMipMap(bool on) { useMipMap_ = on; }
  bool autoGenerateMips() const { return autoGenerateMips_; }
  void set_autoGenerateMips(bool on) { autoGenerateMips_ = on; }
  // Recorded: the device may round the size up to powers of two.
  bool isPowerOfTwo() const { return isPowerOfTwo_; }
  void set_isPowerOfTwo(bool on) { isPowerOfTwo_ = on; }
  bool isTemporary() const { return temporary_; }

  // Allocates the pixels (cleared to transparent black); true when created.
  bool Create();
  bool IsCreated() const { return created_; }
  // Frees the pixels; the object stays usable and is created again on next use.
  void Release();
  void DiscardContents() {}
  // Creates the texture when needed (used before drawing into or reading from it).
  void EnsureCreated();

  static RenderTexture* active();
  static void set_active(RenderTexture* rt);

  // A pooled render texture of that description: a released one when the pool has it, else a new one
  // named "TempBuffer <n> <w>x<h>". Textures released more than kPoolFrames frames ago are destroyed.
  static RenderTexture* GetTemporary(int width, int height, int depthBuffer = 0,
                                     RenderTextureFormat format = RenderTextureFormat::Default,
                                     RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default,
                                     int antiAliasing = 1);
  // Gives a temporary texture back to the pool; other textures and repeated releases are ignored.
  static void ReleaseTemporary(RenderTexture* rt);
  static constexpr int kPoolFrames = 15;
  // Pool figures: every pooled texture, and those handed out.
  static int temporaryCount();
  static int temporaryInUseCount();

 protected:
  void OnObjectDestroy() override;

 private:
  friend struct TemporaryPool;
  int depth_ = 0;
  RenderTextureFormat format_ = RenderTextureFormat::Default;
  RenderTextureReadWrite readWrite_ = RenderTextureReadWrite::Default;
  int antiAliasing_ = 1;
  bool useMipMap_ = false;
  bool autoGenerateMips_ = true;
  bool isPowerOfTwo_ = false;
  bool created_ = false;
  bool temporary_ = false;
};

}  // namespace engine
