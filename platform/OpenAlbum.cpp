/*
 * Lets the user place a photo from the host's album under a crop frame and hands the cut-out to a
 * script. Start asks the host for a photo; the answer comes back through OnMessage, is decoded and
 * ends in Show, which fits it to the screen and stores it in m_Tex. The slider and the rotate
 * button change just the image's transform, never the pixels. UpLoadClick then reads that
 * transform, turns it into pixel offsets and lets CropForUpload turn, cut and scale. The script
 * callback is released after an upload or a cancel, so it fires once per registration.
 */
#include "platform/OpenAlbum.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/host/HostActivity.h"
#include "engine/render/SystemInfo.h"
#include "foundation/Logman.h"
#include "net/Base64.h"
#include "platform/PixelMath.h"
#include "platform/TextureFileUtils.h"
#include "scripting/LuaHelper.h"
#include "ui/events/MyDrag.h"

using engine::Color;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;

// A null component is skipped, so callers need no check of their own.
void OpenAlbum::SetActive(engine::Component* c, bool on) {
  if (c && c->gameObject()) c->gameObject()->SetActive(on);
}

// Hooks up the controls and hides them until there is a photo or an upload type. The host call
// comes last and passes this object's name for the answer.
void OpenAlbum::Start() {
  if (engine::ui::Image* img = image.get()) imgRect = img->rectTransform();
  if (auto* b = btnRotate.get()) b->onClick().AddListener([this] { RotateClick(); });
  if (auto* b = btnUpLoad.get()) b->onClick().AddListener([this] { UpLoadClick(); });
  if (auto* s = photoSlider.get()) s->onValueChanged().AddListener([this](float v) { ValueChanged(v); });
  for (auto& m : imgMasks)
    if (engine::GameObject* go = m.get()) go->SetActive(false);
  SetActive(photoSlider.get(), false);
  SetActive(btnRotate.get(), false);
  SetActive(btnUpLoad.get(), false);
  SetActive(txtUpLoading.get(), false);
  SetActive(image.get(), false);
  SetActive(testImage.get(), false);
  // The first frame is the default until SetUpLoadType chooses one.
  rangeObject_ = rangeObjArray.get(0);
  Logman::Log("OpenAlbum");
  engine::HostActivity::Current().Call("openAlbum", {gameObject()->name()});
}

void OpenAlbum::OnDestroy() { ReleaseReceiver(); }

void OpenAlbum::Fields(engine::FieldArchive& a) {
  image.Field(a, "image");
  photoSlider.Field(a, "photoSlider");
  btnRotate.Field(a, "btnRotate");
  btnUpLoad.Field(a, "btnUpLoad");
  txtUpLoading.Field(a, "txtUpLoading");
  imgMasks.Field(a, "imgMasks");
  rangeObjArray.Field(a, "rangeObjArray");
  testImage.Field(a, "testImage");
}

// Lets go of both script references; used when they are replaced, after a callback and on
// destruction.
void OpenAlbum::ReleaseReceiver() {
  uploadCallBack.Dispose();
  uploadTable.Dispose();
}

bool OpenAlbum::OnMessage(const std::string& method, const std::string& text) {
  if (method == "GetPhotoPath") GetPhotoPath(text);
  else if (method == "PickImageCallBack_Base64") PickImageCallBack_Base64(text);
  else if (method == "ImagePickerCancel") ImagePickerCancel(text);
  else return false;
  return true;
}

// Types 1 and 2 select entries 0 and 1 of the frame and mask arrays. Another value is logged and
// leaves everything as it was.
void OpenAlbum::SetUpLoadType(int type) {
  if (type != 1 && type != 2) {
    Logman::LogError("OpenAlbum.SetUpLoadType: unknown type " + std::to_string(type));
    return;
  }
  uploadType = type;
  // Must be set before the mask's drag component is wired below, which gets this frame as its
  // range.
  rangeObject_ = rangeObjArray.get(static_cast<size_t>(type - 1));
  SetActive(rangeObject_.get(), true);
  if (engine::GameObject* m = imgMasks.get(0)) m->SetActive(type == 1);
  if (engine::GameObject* m = imgMasks.get(1)) m->SetActive(type == 2);
  // The shown mask pans the photo within the crop frame.
  if (engine::GameObject* m = imgMasks.get(static_cast<size_t>(type - 1)))
    if (auto* drag = m->GetComponent<Vorkelgame::MyDrag>()) drag->rangeObject.set(rangeObject_.get());
  SetActive(photoSlider.get(), true);
  SetActive(btnRotate.get(), true);
  SetActive(btnUpLoad.get(), true);
  SetActive(txtUpLoading.get(), false);
}

void OpenAlbum::SetUploadCallBack(lua::LuaFunction callback, lua::LuaTable table) {
  ReleaseReceiver();
  uploadCallBack = std::move(callback);
  uploadTable = std::move(table);
}

void OpenAlbum::GetPhotoPath(const std::string& path) {
  Logman::Log("GetPhotoPath:" + path);
  LoadImage(path);
}

// The path is noted before the file is opened, so imagePath also holds the path of a failed
// attempt. A photo shown earlier stays until Show replaces it.
void OpenAlbum::LoadImage(const std::string& path) {
  imagePath = path;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    Logman::LogError("OpenAlbum: cannot open " + path);
    return;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Until Show takes it, this texture is known to this method alone, so the failure branch has to
  // destroy it.
  auto* tex = Texture2D::Create(1, 1);
  if (in.bad() || !tex->LoadImage(bytes)) {
    Logman::LogError("OpenAlbum: " + path + " is no PNG or JPEG image");
    engine::Object::DestroyImmediate(tex);
    return;
  }
  Show(tex);
}

void OpenAlbum::PickImageCallBack_Base64(const std::string& text) {
  auto bytes = Vorkelgame::Base64::Decode(text);
  auto* tex = Texture2D::Create(1, 1);
  // The order of the test matters: bytes is dereferenced only once it is known to hold a value.
  if (!bytes || !tex->LoadImage(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
    Logman::LogError("OpenAlbum: the picked image is no Base64 PNG or JPEG (" + std::to_string(text.size()) + " characters)");
    engine::Object::DestroyImmediate(tex);
    return;
  }
  Show(tex);
}

// Takes over the photo: it is either replaced by a scaled copy and destroyed, or becomes m_Tex
// itself.
void OpenAlbum::Show(Texture2D* photo) {
  const Vector2 area = Vorkelgame::LuaHelper::Resolution() * 0.8f;
  Texture2D* shown = photo;
  if (area.x > 0 && area.y > 0) {
    // The larger ratio wins so that both sides fit: for a 4000 x 3000 photo in an 800 x 400 area
    // the ratios are 5 and 7.5, and dividing by 7.5 gives 534 x 400. A photo smaller than the area
    // has f below 1 and is enlarged.
    const float f = std::max(photo->width() / area.x, photo->height() / area.y);
    shown = ScaleTexture(photo, static_cast<int>(std::ceil(photo->width() / f)),
                         static_cast<int>(std::ceil(photo->height() / f)));
    engine::Object::DestroyImmediate(photo);
  } else {
    Logman::LogError("OpenAlbum: no UI resolution; the photo is shown at its own size");
  }
  if (Texture2D* old = m_Tex.get(); old && old != shown) engine::Object::DestroyImmediate(old);
  m_Tex = shown;
  engine::ui::Image* img = image.get();
  if (!img) return;
  TextureFileUtils::SetImageTexture(img, shown);
  SetActive(img, true);
  img->SetNativeSize();
  // Read after SetNativeSize, so that it is the unscaled size by which ValueChanged divides.
  if (sizeDelta.x < 0.1f) {
    if (auto* rt = imgRect.get()) sizeDelta = Vector2(rt->rect().width, rt->rect().height);
  }
  SetActive(photoSlider.get(), true);
  SetActive(btnRotate.get(), true);
  SetActive(btnUpLoad.get(), true);
  // A change reported by the slider runs ValueChanged, where 0.5 means a scale of 1.5 + minScale.
  if (auto* s = photoSlider.get()) s->set_value(0.5f);
}

// The callback gets the table alone, which lets the script tell a cancel from an upload, where the
// text and the texture follow.
void OpenAlbum::ImagePickerCancel(const std::string&) {
  if (uploadCallBack.IsAlive()) uploadCallBack.Call(uploadTable);
  ReleaseReceiver();
}

void OpenAlbum::ValueChanged(float value) {
  engine::RectTransform* img = imgRect.get();
  engine::RectTransform* frame = rangeObject_.get();
  // The size test also protects the divisions below from zero.
  if (!img || !frame || sizeDelta.x < 0.1f || sizeDelta.y < 0.1f) return;
  if (minScale < 0.00001f) {
    // The scale at which the image just covers the frame on both axes: a 300 x 400 frame over a
    // 600 x 500 image gives max(0.5, 0.8) = 0.8.
    minScale = std::max(frame->rect().width / sizeDelta.x, frame->rect().height / sizeDelta.y);
    Logman::Log("minScale:" + std::to_string(minScale));
  }
  const Vector2 m0 = img->offsetMin(), M0 = img->offsetMax();
  // With minScale 0.8, slider value 0 gives 0.8, 0.5 gives 2.3 and 1 gives 3.8.
  const float s = value * 3 + minScale;
  img->set_localScale(Vector3(s, s, s));
  const Vector2 min = img->offsetMin(), max = img->offsetMax();
  const Vector2 fmin = frame->offsetMin(), fmax = frame->offsetMax();
  if (min.x >= fmin.x) {
    if (min.y >= fmin.y) {
      img->set_offsetMin(fmin);
      return;
    }
    img->set_offsetMin(Vector2(m0.x, min.y));
    img->set_offsetMax(Vector2(max.x, M0.y));
  } else if (max.x > fmax.x) {
    return;
  } else if (min.y >= fmin.y) {
    img->set_offsetMin(Vector2(min.x, m0.y));
    img->set_offsetMax(Vector2(M0.x, max.y));
  } else {
    img->set_offsetMax(fmax);
  }
}

// Adds a quarter turn to the transform; UpLoadClick reads the angle back and has the pixels turned
// to match.
void OpenAlbum::RotateClick() {
  if (auto* rt = imgRect.get()) rt->Rotate(Vector3(0, 0, 90));
}

void OpenAlbum::UpLoadClick() {
  SetActive(photoSlider.get(), false);
  SetActive(btnRotate.get(), false);
  SetActive(btnUpLoad.get(), false);
  SetActive(txtUpLoading.get(), true);
  engine::RectTransform* img = imgRect.get();
  engine::RectTransform* frame = rangeObject_.get();
  Texture2D* tex = m_Tex.get();
  if (!img || !frame || !tex) {
    Logman::LogError("OpenAlbum.UpLoadClick: no photo to upload");
    return;
  }
  const Vector2 p = img->anchoredPosition(), q = frame->anchoredPosition();
  const Vector3 s = img->localScale();
  const float fw = frame->rect().width, fh = frame->rect().height;
  const float iw = img->rect().width, ih = img->rect().height;
  const float W = static_cast<float>(tex->width()), H = static_cast<float>(tex->height());
  // Whole quarter turns of the image; the Euler angle read back may miss a multiple of 90 by a hair.
  float z = std::fmod(img->localEulerAngles().z, 360.0f);
  if (z < 0) z += 360.0f;
  // The 0.001 allows 0.09 degrees of slack: 269.95 gives 3.0004 and so 3 turns, and 359.95 gives
  // 4.0004, which the remainder brings back to 0.
  const int turns = static_cast<int>(std::floor(z / 90.0f + 0.001f)) % 4;
  // Distance from the image's edge to the frame's edge, in photo pixels. With equal positions, a
  // frame 300 wide, and image and photo both 400 wide at scale 2, -0.5 * (300 - 800) = 250, and
  // 250 / 800 * 400 = 125. Rounding up makes the offset whole, which CropForUpload needs for its
  // direct way.
  const float offsetX = std::ceil(((q.x - p.x) - 0.5f * (fw - s.x * iw)) / (s.x * iw) * W);
  const float offsetY = std::ceil(((q.y - p.y) - 0.5f * (fh - s.y * ih)) / (s.y * ih) * H);
  // Dividing by the scale gives the frame in unscaled image units, while the target size is the
  // frame's own. A scale of 0 makes these values infinite or NaN, which is answered with null. The
  // cast relies on the enum numbering no turn, 90, 180 and 270 as 0 to 3.
  Texture2D* result = CropForUpload(tex, static_cast<TextureRotateAngle>(turns), offsetX, offsetY, fw / s.x, fh / s.y,
                                    static_cast<int>(std::ceil(fw)), static_cast<int>(std::ceil(fh)));
  if (!result) {
    Logman::LogError("OpenAlbum.UpLoadClick: the photo's zoom and place give no cut-out");
    return;
  }
  const std::string jpg = result->EncodeToJPG();
  const std::string base64 = Vorkelgame::Base64::Encode(jpg);
  // The texture goes to the script along with the text and is not destroyed here.
  if (uploadCallBack.IsAlive()) uploadCallBack.Call(uploadTable, base64, result);
  ReleaseReceiver();
}

namespace {

using Vorkelgame::PixelMath::Tap;

// The cut-out's size for ScaleTextureCutOut; false (logged) for sizes or offsets no texture can take.
bool CutOutSize(float offsetX, float offsetY, float width, float height, int& tw, int& th) {
  // Must come first: a NaN would pass the size test below, as greater-than is false for it, and
  // then reach the cast to int.
  if (!std::isfinite(offsetX) || !std::isfinite(offsetY) || !std::isfinite(width) || !std::isfinite(height)) {
    Logman::LogError("OpenAlbum.ScaleTextureCutOut: offsets and sizes must be finite numbers (" + std::to_string(offsetX) +
                     ", " + std::to_string(offsetY) + ", " + std::to_string(width) + ", " + std::to_string(height) + ")");
    return false;
  }
  const int maxSize = engine::SystemInfo::maxTextureSize();
  if (std::ceil(width) > maxSize || std::ceil(height) > maxSize) {
    Logman::LogError("OpenAlbum.ScaleTextureCutOut: a cut-out of " + std::to_string(width) + " x " +
                     std::to_string(height) + " is larger than a texture can be (" + std::to_string(maxSize) + ")");
    return false;
  }
  // Part of a pixel counts as a whole one, and the least size is 1: 120.3 gives 121, 0 gives 1.
  tw = std::max(1, static_cast<int>(std::ceil(width)));
  th = std::max(1, static_cast<int>(std::ceil(height)));
  return true;
}

// The cut-out's taps along one axis: positions below 0 clamp at 0, beyond the last texel at the last
// one (the limit is applied in float, so any finite offset stays inside).
std::vector<Tap> CutOutTaps(int n, float offset, int size) {
  std::vector<Tap> v(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const float p = std::max(0.0f, offset + k);
    const int i0 = static_cast<int>(std::min(static_cast<float>(size - 1), std::floor(p)));
    // For size 100, p = 98.5 gives texels 98 and 99 at weight 0.5. p = 100 gives texel 99 twice at
    // weight 1, where the weight makes no difference.
    v[static_cast<size_t>(k)] = {i0, std::min(size - 1, i0 + 1), std::clamp(p - i0, 0.0f, 1.0f)};
  }
  return v;
}

// ScaleTexture's taps along one axis of a source that repeats (as a new texture does).
std::vector<Tap> ScaleTaps(int n, int size) {
  std::vector<Tap> v(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    // Lines up pixel centres for halving: with n = 2 and size = 4, k = 0 gives -0.5, so texels 3
    // and 0 at weight 0.5, one edge blending with the other; k = 1 gives 1.5, so texels 1 and 2.
    const float f = static_cast<float>(k) / n * size - 0.5f;
    const int i0 = static_cast<int>(std::floor(f));
    auto wrap = [size](int c) {
      // The remainder keeps the sign in C++: -1 % 4 is -1 and needs size added to become 3.
      const int m = c % size;
      return m < 0 ? m + size : m;
    };
    v[static_cast<size_t>(k)] = {wrap(i0), wrap(i0 + 1), f - i0};
  }
  return v;
}

// True when each position reads just its i0. A cut-out that reaches past the last texel has weight
// 1 there and so does not count as whole.
bool Whole(const std::vector<Tap>& taps) {
  for (const Tap& t : taps)
    if (t.t != 0.0f) return false;
  return true;
}

// A whole-pixel cut-out of a turned photo, read in the photo itself: texel (i, j) of the cut-out is
// photo pixel column[i] + row[j]. Rows are gathered kBlock at a time: when a turn puts the cut-out's
// rows across the photo's, one cache line of the photo then serves a whole block.
struct TurnedCutOut {
  static constexpr int kBlock = 16;
  const engine::Color32* p;
  std::vector<size_t> column, row;
  int width() const { return static_cast<int>(column.size()); }
  engine::Color32 Texel(int i, int j) const { return p[column[static_cast<size_t>(i)] + row[static_cast<size_t>(j)]]; }
  void Floats(int j, float* out) const {
    const size_t n = column.size();
    const size_t stride = n + 16;  // block rows a power of two apart would share cache sets
    // With first = 5 the block serves rows 5 to 20, and row 21 loads a new one. The starting value
    // of -kBlock makes even row 0 load. As this const method rewrites the block, one object must
    // not be shared between threads.
    if (j < first || j >= first + kBlock) {
      first = j;
      // The last block may be shorter: of 40 rows, one that starts at 32 holds 8.
      const int rows = std::min(kBlock, static_cast<int>(row.size()) - j);
      block.resize(stride * kBlock);
      for (size_t i = 0; i < n; ++i) {
        const engine::Color32* base = p + column[i];
        for (int k = 0; k < rows; ++k) block[static_cast<size_t>(k) * stride + i] = base[row[static_cast<size_t>(j + k)]];
      }
    }
    Vorkelgame::PixelMath::ToFloats(block.data() + static_cast<size_t>(j - first) * stride, static_cast<int>(n), out);
  }
  mutable std::vector<engine::Color32> block;  // rows first .. first + kBlock - 1 of the cut-out
  mutable int first = -kBlock;
};

}  // namespace

// Returns the texture itself for no turn and a new one otherwise, so a caller must compare the two
// before destroying either.
Texture2D* OpenAlbum::RotateTexture(Texture2D* texture, TextureRotateAngle angle) {
  if (!texture || angle == TextureRotateAngle::AngleNone) return texture;
  const int w = texture->width(), h = texture->height();
  const bool swap = angle != TextureRotateAngle::Angle180;
  const int tw = swap ? h : w, th = swap ? w : h;
  auto* out = Texture2D::Create(tw, th, texture->format(), false);
  // Where source pixel (i, j) lands.
  auto target = [&](int i, int j) {
    switch (angle) {
      case TextureRotateAngle::Angle90: return std::pair{h - 1 - j, i};
      case TextureRotateAngle::Angle180: return std::pair{w - 1 - i, h - 1 - j};
      default: return std::pair{j, w - 1 - i};
    }
  };
  // Only readable textures without float pixels are copied from their stored pixels; the others go
  // through GetPixels32 here.
  if (!texture->isReadable() || texture->isFloatFormat()) {
    const std::vector<engine::Color32> src = texture->GetPixels32();
    std::vector<engine::Color32> dst(static_cast<size_t>(tw) * th);
    if (!src.empty())
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
          const auto [x, y] = target(i, j);
          dst[static_cast<size_t>(y) * tw + x] = src[static_cast<size_t>(j) * w + i];
        }
    out->SetPixels32(dst);
    out->Apply();
    return out;
  }
  // Same format both sides, so the stored pixels move as they are.
  // Row by row of the result, reading the source in small tiles (rows of a power-of-two width would
  // otherwise meet in the same cache sets).
  const engine::Color32* src = texture->pixels().data();
  engine::Color32* dst = out->mutablePixels().data();
  // The inverse of target: in a 3 x 2 source turned by 90, pixel (0, 0) lands at (1, 0), and (1,
  // 0) here leads back to (0, 0). A change to one must be made in the other.
  auto source = [&](int x, int y) {  // the source pixel that lands at (x, y)
    switch (angle) {
      case TextureRotateAngle::Angle90: return std::pair{y, h - 1 - x};
      case TextureRotateAngle::Angle180: return std::pair{w - 1 - x, h - 1 - y};
      default: return std::pair{w - 1 - y, x};
    }
  };
  constexpr int kTile = 16;
  for (int y0 = 0; y0 < th; y0 += kTile)
    for (int x0 = 0; x0 < tw; x0 += kTile)
      for (int y = y0; y < std::min(th, y0 + kTile); ++y) {
        engine::Color32* row = dst + static_cast<size_t>(y) * tw;
        for (int x = x0; x < std::min(tw, x0 + kTile); ++x) {
          const auto [i, j] = source(x, y);
          row[x] = src[static_cast<size_t>(j) * w + i];
        }
      }
  out->Apply();
  return out;
}

// Leaves the source as it is and returns a new texture, or null when there is no source or the
// size is refused. Offsets may be fractional or lie outside the source, where the edge texels
// repeat.
Texture2D* OpenAlbum::ScaleTextureCutOut(Texture2D* texture, float offsetX, float offsetY, float width, float height) {
  if (!texture) return nullptr;
  int tw = 0, th = 0;
  if (!CutOutSize(offsetX, offsetY, width, height, tw, th)) return nullptr;
  auto* out = Texture2D::Create(tw, th);
  const int W = texture->width(), H = texture->height();
  const std::vector<Tap> cols = CutOutTaps(tw, offsetX, W), rows = CutOutTaps(th, offsetY, H);
  std::vector<engine::Color32>& dst = out->mutablePixels();  // RGBA32: stored as computed
  if (texture->isReadable() && !texture->isFloatFormat()) {
    Vorkelgame::PixelMath::Sample(Vorkelgame::PixelMath::Pixels{texture->pixels().data(), W}, cols, rows, dst.data());
  } else {
    const std::vector<Color> src = texture->GetPixels();
    if (src.empty()) return out;
    std::vector<Color> px(static_cast<size_t>(tw) * th);
    for (int j = 0; j < th; ++j)
      for (int i = 0; i < tw; ++i) {
        const Tap &c = cols[static_cast<size_t>(i)], &r = rows[static_cast<size_t>(j)];
        auto at = [&](int x, int y) { return src[static_cast<size_t>(y) * W + x]; };
        // Blends along x in each of the two rows, then between the rows along y.
        const Color a = Color::LerpUnclamped(at(c.i0, r.i0), at(c.i1, r.i0), c.t);
        const Color b = Color::LerpUnclamped(at(c.i0, r.i1), at(c.i1, r.i1), c.t);
        const Color v = Color::LerpUnclamped(a, b, r.t);
        px[static_cast<size_t>(j) * tw + i] = Color(std::clamp(v.r, 0.0f, 1.0f), std::clamp(v.g, 0.0f, 1.0f),
                                                    std::clamp(v.b, 0.0f, 1.0f), std::clamp(v.a, 0.0f, 1.0f));
      }
    out->SetPixels(px);
  }
  out->set_anisoLevel(2);
  out->Apply();
  return out;
}

Texture2D* OpenAlbum::ScaleTexture(Texture2D* source, int targetWidth, int targetHeight) {
  return TextureFileUtils::ScaleTexture(source, targetWidth, targetHeight);
}

// Gives the turned, cut and scaled photo as a texture the caller has to destroy or pass on; the
// photo itself is kept. Null means no photo or a refused size.
Texture2D* OpenAlbum::CropForUpload(Texture2D* photo, TextureRotateAngle turn, float offsetX, float offsetY, float width,
                                    float height, int targetWidth, int targetHeight) {
  if (!photo) return nullptr;
  int cw = 0, ch = 0;
  if (!CutOutSize(offsetX, offsetY, width, height, cw, ch)) return nullptr;
  const int SW = photo->width(), SH = photo->height();
  const bool swap = turn == TextureRotateAngle::Angle90 || turn == TextureRotateAngle::Angle270;
  const int TW = swap ? SH : SW, TH = swap ? SW : SH;  // the turned photo
  const std::vector<Tap> cutCols = CutOutTaps(cw, offsetX, TW), cutRows = CutOutTaps(ch, offsetY, TH);
  // The direct way below reads single stored texels, so it needs readable pixels that are not
  // float, and taps that do not blend. Other cases take the three steps one after the other, with
  // a texture for each.
  if (!photo->isReadable() || photo->isFloatFormat() || !Whole(cutCols) || !Whole(cutRows)) {
    Texture2D* turned = RotateTexture(photo, turn);
    Texture2D* cut = ScaleTextureCutOut(turned, offsetX, offsetY, width, height);
    // Without a turn, turned is the photo itself, which the caller still uses; otherwise it is a
    // temporary one.
    if (turned != photo) engine::Object::DestroyImmediate(turned);
    if (!cut) return nullptr;
    Texture2D* result = ScaleTexture(cut, targetWidth, targetHeight);
    engine::Object::DestroyImmediate(cut);
    return result;
  }
  // Turned texel (x, y) is photo pixel colPart(x) + rowPart(y).
  TurnedCutOut src{photo->pixels().data(), std::vector<size_t>(static_cast<size_t>(cw)),
                   std::vector<size_t>(static_cast<size_t>(ch))};
  const size_t sw = static_cast<size_t>(SW);
  for (int i = 0; i < cw; ++i) {
    const size_t x = static_cast<size_t>(cutCols[static_cast<size_t>(i)].i0);
    // These formulas must agree with source in RotateTexture. For a photo 4 wide and 3 high turned
    // by 90, texel (0, 0) has column (3 - 1 - 0) * 4 = 8 and row 0, which is photo pixel (0, 2).
    // The taps are clamped to the turned size, so the unsigned subtractions cannot fall below 0.
    switch (turn) {
      case TextureRotateAngle::AngleNone: src.column[static_cast<size_t>(i)] = x; break;
      case TextureRotateAngle::Angle90: src.column[static_cast<size_t>(i)] = (SH - 1 - x) * sw; break;
      case TextureRotateAngle::Angle180: src.column[static_cast<size_t>(i)] = SW - 1 - x; break;
      case TextureRotateAngle::Angle270: src.column[static_cast<size_t>(i)] = x * sw; break;
    }
  }
  for (int j = 0; j < ch; ++j) {
    const size_t y = static_cast<size_t>(cutRows[static_cast<size_t>(j)].i0);
    switch (turn) {
      case TextureRotateAngle::AngleNone: src.row[static_cast<size_t>(j)] = y * sw; break;
      case TextureRotateAngle::Angle90: src.row[static_cast<size_t>(j)] = y; break;
      case TextureRotateAngle::Angle180: src.row[static_cast<size_t>(j)] = (SH - 1 - y) * sw; break;
      case TextureRotateAngle::Angle270: src.row[static_cast<size_t>(j)] = SW - 1 - y; break;
    }
  }
  // The cut-out would be a new RGBA32 texture: it repeats, and so does the result's format.
  auto* out = Texture2D::Create(targetWidth, targetHeight, engine::TextureFormat::RGBA32, false);
  // The scaling taps index the cut-out, not the photo; src translates them to photo pixels as rows
  // are asked for.
  Vorkelgame::PixelMath::Sample(src, ScaleTaps(out->width(), cw), ScaleTaps(out->height(), ch),
                                out->mutablePixels().data());
  out->Apply();
  return out;
}

// Cuts the texture to a disc around its middle, in place, with a rim three pixels wide that
// softens the edge.
void OpenAlbum::CircleTexture(Texture2D* texture, int radius) {
  if (!texture) return;
  const int w = texture->width(), h = texture->height(), cx = w / 2, cy = h / 2;
  std::vector<Color> px = texture->GetPixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color& c = px[static_cast<size_t>(y) * w + x];
      const int d = static_cast<int>(std::floor(std::sqrt(static_cast<double>((x - cx) * (x - cx) + (y - cy) * (y - cy)))));
      // The distance is rounded down first. With radius 10, 11 and more become transparent white,
      // 10 gets alpha 0.5, 9 gets 0.7, 8 gets 0.9, and 7 or less stays as it is. Alpha is set
      // outright, not multiplied, so the rim's former alpha is lost.
      if (d > radius) c = Color(1, 1, 1, 0);
      else if (d == radius) c.a = 0.5f;
      else if (d == radius - 1) c.a = 0.7f;
      else if (d == radius - 2) c.a = 0.9f;
    }
  texture->SetPixels(px);
  texture->Apply();
}
