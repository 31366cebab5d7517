#pragma once
// The root of a UI tree. A root canvas in a screen-space mode drives its RectTransform to cover the
// screen (or its camera's view) at its scale factor; nested canvases draw inside their root canvas, in
// hierarchy order, unless they override the sorting.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Camera;
class RectTransform;
namespace ui {
class CanvasScaler;
class Graphic;
}

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Vertex members a canvas passes to shaders besides position, colour and uv0 (flags).
enum class AdditionalCanvasShaderChannels : int {
  None = 0, TexCoord1 = 1, TexCoord2 = 2, TexCoord3 = 4, Normal = 8, Tangent = 16
};

class Canvas : public Behaviour {
  ENGINE_TYPE("engine.Canvas")
 public:
  RenderMode renderMode() const;
  void set_renderMode(RenderMode m);
  Camera* worldCamera() const;
  void set_worldCamera(Camera* c);
  float planeDistance() const { return planeDistance_; }
  void set_planeDistance(float d) { planeDistance_ = d; }
  // A nested canvas without overrideSorting reads its parent canvas's order.
  int sortingOrder() const;
  void set_sortingOrder(int order);
  bool overrideSorting() const { return overrideSorting_; }
  void set_overrideSorting(bool on) { overrideSorting_ = on; }
  std::string sortingLayerName() const;
  void set_sortingLayerName(const std::string& name);
  int sortingLayerID() const;
  void set_sortingLayerID(int id);
  bool pixelPerfect() const { return pixelPerfect_; }
  void set_pixelPerfect(bool on) { pixelPerfect_ = on; }
  // Root canvases only; nested canvases read their root's.
  float scaleFactor() const;
  void set_scaleFactor(float f);
  float referencePixelsPerUnit() const;
  void set_referencePixelsPerUnit(float v);
  int targetDisplay() const { return targetDisplay_; }
  void set_targetDisplay(int d) { targetDisplay_ = d; }
  // Root canvases only; nested canvases read their root's. Without Tangent the drawer passes the
  // default tangent to the material's program.
  AdditionalCanvasShaderChannels additionalShaderChannels() const;
  void set_additionalShaderChannels(AdditionalCanvasShaderChannels c) { shaderChannels_ = c; }
  bool HasShaderChannel(AdditionalCanvasShaderChannels c) const {
    return (static_cast<int>(additionalShaderChannels()) & static_cast<int>(c)) != 0;
  }

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The canvas whose draw order this canvas follows: itself when root or overriding, else its parent's.
  Canvas* sortingCanvas() const;
  RectTransform* rectTransform() const;
  // The canvas scaler on the canvas's object (looked up again only after its components changed).
  ui::CanvasScaler* scaler() const;
  // The camera that sees this canvas (null for overlay canvases and camera canvases without camera).
  Camera* eventCamera() const;
  // Screen-space canvases: size and place the root rectangle now.
  void UpdateRootTransform();

  // Graphics drawn by this canvas in draw order: its own and those of nested canvases that do not
  // override sorting (depth = index). Inactive objects and disabled graphics are left out.
  std::vector<ui::Graphic*> GetDrawOrder() const;

  // Every enabled canvas.
  static std::vector<Canvas*> AllCanvases();
  // Runs the pending canvas work now: root rectangles, then the marked layouts, then the graphic
  // rebuilds (done every frame in the UI phase).
  static void ForceUpdateCanvases();

  void Fields(FieldArchive& a) override;

 protected:
  void OnAttached() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  int sortingLayerID_ = 0;
  bool pixelPerfect_ = false;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
  int targetDisplay_ = 0;
  AdditionalCanvasShaderChannels shaderChannels_ = AdditionalCanvasShaderChannels::None;
  // What the root rectangle was last placed from (a screen-space overlay root places it again only
  // when one of these changed).
  struct RootPlacement {
    bool valid = false;
    uint64_t screen = 0;
    uint32_t rect = 0;
    float scale = 0;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
  };
  RootPlacement placed_;
  mutable Ref<ui::CanvasScaler> scaler_;
  mutable uint32_t scalerVersion_ = 0;
  mutable bool scalerKnown_ = false;
};

// Fades and gates the UI below it: alpha multiplies, interactable and blocksRaycasts gate input.
class CanvasGroup : public Behaviour {
  ENGINE_TYPE("engine.CanvasGroup")
 public:
  float alpha() const { return alpha_; }
  void set_alpha(float a);
  bool interactable() const { return interactable_; }
  void set_interactable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void set_blocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void set_ignoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  // The alpha the groups above a transform (itself included) apply.
  static float GroupAlpha(const Transform* t);
  // False when a group above (itself included) is not interactable.
  static bool GroupsAllowInteraction(const Transform* t);

  void Fields(FieldArchive& a) override;

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
