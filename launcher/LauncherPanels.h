#pragma once
// The launcher's panel components: the confirmation dialog, the message dialog, the progress panel
// and the launch panel. Each reads its named parts from the panel's member map.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "foundation/MessageDefine.h"
#include "launcher/UIComponent.h"

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

class ConfirmPanel : public UIComponent {
  ENGINE_TYPE("ConfirmPanel")
 public:
  Vorkelgame::Core::Runtime::MessageCallback okCallBack;
  Vorkelgame::Core::Runtime::MessageCallback cancelCallBack;

  void OnInit(const PanelParam& param) override;
  // Closes the panel, then runs the answer's callback.
  void OnOK();
  void OnCancel();
};

class OkPanel : public UIComponent {
  ENGINE_TYPE("OkPanel")
 public:
  Vorkelgame::Core::Runtime::MessageCallback okCallBack;

  void OnInit(const PanelParam& param) override;
  void OnOK();
};

class ProgressPanel : public UIComponent {
  ENGINE_TYPE("ProgressPanel")
 public:
  engine::Ref<engine::ui::Slider> sliderDownload;
  engine::Ref<engine::ui::Text> textDownload;

  void OnInit(const PanelParam& param) override;
  // Slider: current / total (full when total < 1). Text: formatted with the counts when it holds
  // "{0}" (and "{1}"), else shown as it is.
  void SetShowContent(int64_t current, int64_t total, const std::string& showText);
};

class LaunchPanel : public UIComponent {
  ENGINE_TYPE("LaunchPanel")
 public:
  engine::Ref<engine::ui::Text> mVersionText;
  engine::Ref<engine::Camera> m_Camera;
  engine::Ref<engine::RenderTexture> m_RT;

  void OnInit(const PanelParam& param) override;
  // The launch scene's camera renders into a temporary texture that the raw image shows.
  void ShowTexture();
  void SetVersion(const std::string& version);
  // The canvas of part "Canvas" gets the sort order order + 15.
  void SetupSortOrder(int order);
  void OnDestroy() override;
};
