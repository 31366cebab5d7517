#include "platform/OpenAlbum.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/host/HostActivity.h"
#include "foundation/Logman.h"
#include "net/Base64.h"
#include "platform/TextureFileUtils.h"
#include "scripting/LuaHelper.h"
#include "ui/events/MyDrag.h"

using engine::Color;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;

namespace {
const bool kRegistered = (engine::TypeRegistry::Register<OpenAlbum>(), true);
}  // namespace

void OpenAlbum::SetActive(engine::Component* c, bool on) {
  if (c && c->gameObject()) c->gameObject()->SetActive(on);
}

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

void OpenAlbum::SetUpLoadType(int type) {
  if (type != 1 && type != 2) {
    Logman::LogError("OpenAlbum.SetUpLoadType: unknown type " + std::to_string(type));
    return;
  }
  uploadType = type;
  rangeObject_ = rangeObjArray.get(static_cast<size_t>(type - 1));
  SetActive(rangeObject_.get(), true);
  if (engine::GameObject* m = imgMasks.get(0)) m->SetActive(type == 1);
  if (engine::GameObject* m = imgMasks.get(1)) m->SetActive(type == 2);
  // The shown mask pans the photo within the crop frame.
  if (engine::GameObject* m = imgMasks.get(static_cast<size_t>(type - 1)))
    if (auto* drag = m->GetComponent<Vorkelgame::MyDrag>()) drag->rangeObject = rangeObject_;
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

void OpenAlbum::LoadImage(const std::string& path) {
  imagePath = path;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    Logman::LogError("OpenAlbum: cannot open " + path);
    return;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
  if (!bytes || !tex->LoadImage(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
    Logman::LogError("OpenAlbum: the picked image is no Base64 PNG or JPEG (" + std::to_string(text.size()) + " characters)");
    engine::Object::DestroyImmediate(tex);
    return;
  }
  Show(tex);
}

void OpenAlbum::Show(Texture2D* photo) {
  const Vector2 area = Vorkelgame::LuaHelper::Resolution() * 0.8f;
  Texture2D* shown = photo;
  if (area.x > 0 && area.y > 0) {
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
  if (sizeDelta.x < 0.1f) {
    if (auto* rt = imgRect.get()) sizeDelta = Vector2(rt->rect().width, rt->rect().height);
  }
  SetActive(photoSlider.get(), true);
  SetActive(btnRotate.get(), true);
  SetActive(btnUpLoad.get(), true);
  if (auto* s = photoSlider.get()) s->set_value(0.5f);
}

void OpenAlbum::ImagePickerCancel(const std::string&) {
  if (uploadCallBack.IsAlive()) uploadCallBack.Call(uploadTable);
  ReleaseReceiver();
}

void OpenAlbum::ValueChanged(float value) {
  engine::RectTransform* img = imgRect.get();
  engine::RectTransform* frame = rangeObject_.get();
  if (!img || !frame || sizeDelta.x < 0.1f || sizeDelta.y < 0.1f) return;
  if (minScale < 0.00001f) {
    minScale = std::max(frame->rect().width / sizeDelta.x, frame->rect().height / sizeDelta.y);
    Logman::Log("minScale:" + std::to_string(minScale));
  }
  const Vector2 m0 = img->offsetMin(), M0 = img->offsetMax();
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
  const int turns = static_cast<int>(std::floor(z / 90.0f + 0.001f)) % 4;
  Texture2D* turned = RotateTexture(tex, static_cast<TextureRotateAngle>(turns));
  const float offsetX = std::ceil(((q.x - p.x) - 0.5f * (fw - s.x * iw)) / (s.x * iw) * W);
  const float offsetY = std::ceil(((q.y - p.y) - 0.5f * (fh - s.y * ih)) / (s.y * ih) * H);
  Texture2D* cut = ScaleTextureCutOut(turned, offsetX, offsetY, fw / s.x, fh / s.y);
  Texture2D* result = ScaleTexture(cut, static_cast<int>(std::ceil(fw)), static_cast<int>(std::ceil(fh)));
  engine::Object::DestroyImmediate(cut);
  if (turned != tex) engine::Object::DestroyImmediate(turned);
  const std::string jpg = result->EncodeToJPG();
  const std::string base64 = Vorkelgame::Base64::Encode(jpg);
  if (uploadCallBack.IsAlive()) uploadCallBack.Call(uploadTable, base64, result);
  ReleaseReceiver();
}

Texture2D* OpenAlbum::RotateTexture(Texture2D* texture, TextureRotateAngle angle) {
  if (!texture || angle == TextureRotateAngle::AngleNone) return texture;
  const int w = texture->width(), h = texture->height();
  const bool swap = angle != TextureRotateAngle::Angle180;
  const int tw = swap ? h : w, th = swap ? w : h;
  auto* out = Texture2D::Create(tw, th, texture->format(), false);
  const std::vector<engine::Color32> src = texture->GetPixels32();
  std::vector<engine::Color32> dst(static_cast<size_t>(tw) * th);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int x = 0, y = 0;
      switch (angle) {
        case TextureRotateAngle::Angle90: x = h - 1 - j, y = i; break;
        case TextureRotateAngle::Angle180: x = w - 1 - i, y = h - 1 - j; break;
        default: x = j, y = w - 1 - i; break;
      }
      dst[static_cast<size_t>(y) * tw + x] = src[static_cast<size_t>(j) * w + i];
    }
  out->SetPixels32(dst);
  out->Apply();
  return out;
}

Texture2D* OpenAlbum::ScaleTextureCutOut(Texture2D* texture, float offsetX, float offsetY, float width, float height) {
  if (!texture) return nullptr;
  const int tw = std::max(1, static_cast<int>(std::ceil(width))), th = std::max(1, static_cast<int>(std::ceil(height)));
  auto* out = Texture2D::Create(tw, th);
  const int W = texture->width(), H = texture->height();
  const std::vector<Color> src = texture->GetPixels();
  auto at = [&](int x, int y) { return src[static_cast<size_t>(y) * W + x]; };
  std::vector<Color> dst(static_cast<size_t>(tw) * th);
  for (int j = 0; j < th; ++j)
    for (int i = 0; i < tw; ++i) {
      const float x = std::max(0.0f, offsetX + i), y = std::max(0.0f, offsetY + j);
      const int x0 = std::min(W - 1, static_cast<int>(std::floor(x))), y0 = std::min(H - 1, static_cast<int>(std::floor(y)));
      const int x1 = std::min(W - 1, x0 + 1), y1 = std::min(H - 1, y0 + 1);
      const float fx = std::clamp(x - x0, 0.0f, 1.0f), fy = std::clamp(y - y0, 0.0f, 1.0f);
      Color a = Color::LerpUnclamped(at(x0, y0), at(x1, y0), fx);
      Color b = Color::LerpUnclamped(at(x0, y1), at(x1, y1), fx);
      Color c = Color::LerpUnclamped(a, b, fy);
      dst[static_cast<size_t>(j) * tw + i] =
          Color(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f));
    }
  out->SetPixels(dst);
  out->set_anisoLevel(2);
  out->Apply();
  return out;
}

Texture2D* OpenAlbum::ScaleTexture(Texture2D* source, int targetWidth, int targetHeight) {
  return TextureFileUtils::ScaleTexture(source, targetWidth, targetHeight);
}

void OpenAlbum::CircleTexture(Texture2D* texture, int radius) {
  if (!texture) return;
  const int w = texture->width(), h = texture->height(), cx = w / 2, cy = h / 2;
  std::vector<Color> px = texture->GetPixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color& c = px[static_cast<size_t>(y) * w + x];
      const int d = static_cast<int>(std::floor(std::sqrt(static_cast<double>((x - cx) * (x - cx) + (y - cy) * (y - cy)))));
      if (d > radius) c = Color(1, 1, 1, 0);
      else if (d == radius) c.a = 0.5f;
      else if (d == radius - 1) c.a = 0.7f;
      else if (d == radius - 2) c.a = 0.9f;
    }
  texture->SetPixels(px);
  texture->Apply();
}
