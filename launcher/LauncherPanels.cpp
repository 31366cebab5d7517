/*
 * Fills the launcher's panels from their parameters and passes button answers back through
 * callbacks. Each OnInit looks its parts up by name in the panel's member map, and an absent part
 * is skipped, so a panel with fewer parts still works. The dialogs close themselves before they
 * run a callback. LaunchPanel also holds a temporary render texture from ShowTexture until
 * OnDestroy, which detaches the camera and gives the texture back.
 */
#include "launcher/LauncherPanels.h"

#include <cmath>

#include "content/GameLanguage.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/CommTools.h"
#include "foundation/Logman.h"

using Vorkelgame::Core::Runtime::HasParam;
using Vorkelgame::Core::Runtime::ParamCallback;
using Vorkelgame::Core::Runtime::ParamText;

namespace {

// A parameter that was not passed leaves the part's existing text alone instead of blanking it.
void SetText(const UIComponent& panel, const std::string& part, const PanelParam& param, const std::string& key) {
  if (!HasParam(param, key)) return;
  if (auto* t = panel.Member<engine::ui::Text>(part)) t->set_text(std::string_view(ParamText(param, key)));
}

template <class Fn>
void OnClick(const UIComponent& panel, const std::string& part, Fn fn) {
  if (auto* b = panel.Member<engine::ui::Button>(part)) b->onClick().AddListener(std::move(fn));
}

}  // namespace

// ---- ConfirmPanel -----------------------------------------------------------------------------

void ConfirmPanel::OnInit(const PanelParam& param) {
  // The button listeners capture this Ref rather than a bare this, and test it at the time of the
  // click.
  engine::Ref<ConfirmPanel> self(this);
  OnClick(*this, "BtnOK", [self] {
    if (self) self->OnOK();
  });
  OnClick(*this, "BtnCancel", [self] {
    if (self) self->OnCancel();
  });
  if (engine::GameObject* group = MemberObject("ToggleGroup")) group->SetActive(false);
  SetText(*this, "TxtContent", param, "content");
  SetText(*this, "TxtOK", param, "ok");
  SetText(*this, "TxtCancel", param, "cancel");
  okCallBack = ParamCallback(param, "okCallBack");
  // The cancelCallBack parameter decides the form of the dialog. Without it BtnCancel is hidden
  // and the parent of BtnOK moves to x 0 at its old height, for example from (-120, 40) to (0,
  // 40); cancelCallBack then stays empty.
  if (!HasParam(param, "cancelCallBack")) {
    if (engine::GameObject* cancel = MemberObject("BtnCancel")) cancel->SetActive(false);
    if (engine::GameObject* ok = MemberObject("BtnOK"))
      if (auto* parent = dynamic_cast<engine::RectTransform*>(ok->transform()->parent())) {
        engine::Vector2 p = parent->anchoredPosition();
        parent->set_anchoredPosition(engine::Vector2(0, p.y));
      }
  } else {
    cancelCallBack = ParamCallback(param, "cancelCallBack");
  }
}

void ConfirmPanel::OnOK() {
  auto callback = okCallBack;  // the panel may be gone once closed
  Close();
  if (callback) callback();
}

void ConfirmPanel::OnCancel() {
  // Copied for the same reason as in OnOK: after Close no member may be read.
  auto callback = cancelCallBack;
  Close();
  if (callback) callback();
}

// ---- OkPanel ----------------------------------------------------------------------------------

void OkPanel::OnInit(const PanelParam& param) {
  // The part names differ in spelling from those of ConfirmPanel ("btnOk" here, "BtnOK" there),
  // while the parameter keys "content", "ok" and "okCallBack" are shared.
  engine::Ref<OkPanel> self(this);
  OnClick(*this, "btnOk", [self] {
    if (self) self->OnOK();
  });
  SetText(*this, "msg", param, "content");
  SetText(*this, "textOk", param, "ok");
  okCallBack = ParamCallback(param, "okCallBack");
}

void OkPanel::OnOK() {
  auto callback = okCallBack;
  Close();
  if (callback) callback();
}

// ---- ProgressPanel ----------------------------------------------------------------------------

void ProgressPanel::OnInit(const PanelParam&) {
  sliderDownload = Member<engine::ui::Slider>("SliderDownload");
  textDownload = Member<engine::ui::Text>("TextDownload");
  if (sliderDownload) sliderDownload->set_value(0.0f);
  if (textDownload) textDownload->set_text(std::string_view());
}

void ProgressPanel::SetShowContent(int64_t current, int64_t total, const std::string& showText) {
  // Both counts are converted before the division, as integers would give 0 until the end: 25 of
  // 100 gives 0.25. A step that does not override Total() reports -1 and so shows a full bar.
  if (sliderDownload)
    sliderDownload->set_value(total < 1 ? 1.0f : static_cast<float>(current) / static_cast<float>(total));
  if (!textDownload) return;
  std::string text = showText;
  // The placeholders choose the arguments: "{0}/{1}" with 3 and 8 becomes "3/8", and a text with
  // only "{0}" gets the current count alone. A text with only "{1}" is shown unformatted.
  const bool has0 = showText.find("{0}") != std::string::npos;
  const bool has1 = showText.find("{1}") != std::string::npos;
  if (has0 && has1) text = FormatOrText(showText, {std::to_string(current), std::to_string(total)});
  else if (has0) text = FormatOrText(showText, {std::to_string(current)});
  textDownload->set_text(std::string_view(text));
}

// ---- LaunchPanel ------------------------------------------------------------------------------

void LaunchPanel::OnInit(const PanelParam& param) {
  ShowTexture();
  SetText(*this, "txtDescEnglish", param, "copyright_zeph");
  SetText(*this, "txtDescChinese", param, "copyright_vorkel");
  // Must be stored before SetVersion, which writes through mVersionText and does nothing while it
  // is empty.
  mVersionText = Member<engine::ui::Text>("Version");
  SetVersion(Vorkelgame::CommTools::Version());
  if (engine::GameObject* chinese = MemberObject("txtDescChinese"))
    chinese->SetActive(Vorkelgame::Asset::Runtime::GameLanguage::Instance().CurrentLanguage() == "Chinese");
  if (engine::GameObject* canvas = MemberObject("Canvas"))
    if (auto* rt = dynamic_cast<engine::RectTransform*>(canvas->transform())) {
      // Anchors at the parent's opposite corners with zero offsets stretch the canvas over the
      // whole parent, whatever its size.
      rt->set_anchorMin(engine::Vector2(0, 0));
      rt->set_anchorMax(engine::Vector2(1, 1));
      rt->set_offsetMin(engine::Vector2(0, 0));
      rt->set_offsetMax(engine::Vector2(0, 0));
    }
}

void LaunchPanel::ShowTexture() {
  // All three parts are checked before a texture is taken, so a failed call acquires nothing that
  // would have to be released.
  engine::GameObject* cameraObj = MemberObject("LanuncherCamera");
  auto* rawImage = Member<engine::ui::RawImage>("RawImage");
  if (!cameraObj) {
    engine::Debug::LogError("LanuncherCamera == null ");
    return;
  }
  if (!rawImage) {
    engine::Debug::LogError("rawImage == null ");
    return;
  }
  auto* camera = cameraObj->GetComponent<engine::Camera>();
  if (!camera) {
    engine::Debug::LogError("tmpCamera == null");
    return;
  }
  m_Camera = camera;
  const engine::Rect r = rawImage->rectTransform()->rect();
  // The texture takes the screen's height and the image's aspect ratio: an image rect of 1920 x
  // 1080 on a resolution 720 high gives 1280 x 720. Rounding keeps a float result just below a
  // whole number from losing a pixel, and the test avoids dividing by a rect height of 0.
  const int height = engine::Screen::currentResolution().height;
  const int width = r.height != 0 ? static_cast<int>(std::lround(r.width / r.height * height)) : 0;
  engine::RenderTexture* rt = engine::RenderTexture::GetTemporary(
      width, height, 16, engine::RenderTextureFormat::ARGB32, engine::RenderTextureReadWrite::Default, 1);
  m_RT = rt;
  camera->set_targetTexture(rt);
  rawImage->set_texture(rt);
}

void LaunchPanel::SetVersion(const std::string& version) {
  if (mVersionText) mVersionText->set_text(std::string_view(FormatOrText("ver:{0}", {version})));
}

void LaunchPanel::SetupSortOrder(int order) {
  if (engine::GameObject* part = MemberObject("Canvas"))
    if (auto* canvas = part->GetComponent<engine::Canvas>()) canvas->set_sortingOrder(order + 15);
}

void LaunchPanel::OnDestroy() {
  // The camera lets go of the texture first, so that it does not go on rendering into one that has
  // been handed back for reuse.
  if (m_Camera) m_Camera->set_targetTexture(nullptr);
  if (m_RT) engine::RenderTexture::ReleaseTemporary(m_RT.get());
  m_RT.reset();
  // Read from the map directly, since the entry may be absent, empty or of another type; the cast
  // then gives null and nothing is destroyed.
  auto it = member.find("LauncherPanelAni");
  if (it != member.end())
    if (auto* ani = dynamic_cast<engine::GameObject*>(it->second.get())) engine::Object::Destroy(ani);
}
