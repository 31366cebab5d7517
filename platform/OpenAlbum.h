#pragma once
// The photo crop panel: asks the host to open the album as soon as the panel starts, shows the
// picked photo fitted to 80 % of the UI resolution, zooms it with a slider, turns it in quarter
// turns and, on upload, hands scripts the part inside the crop frame as Base64 JPEG together with
// the texture. Main thread only; the texture work runs synchronously in the click handlers.
#include <array>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lua/LuaRef.h"

class OpenAlbum : public engine::Behaviour {
  ENGINE_TYPE("OpenAlbum")
 public:
  enum class UpLoadType { HeadIcon = 1, UnionIcon = 2 };
  // Counter-clockwise quarter turns.
  enum class TextureRotateAngle { AngleNone = 0, Angle90 = 1, Angle180 = 2, Angle270 = 3 };

  // Set up in the panel template.
  engine::ComponentRef<engine::ui::Image> image{this};
  engine::ComponentRef<engine::ui::Slider> photoSlider{this};
  engine::ComponentRef<engine::ui::Button> btnRotate{this}, btnUpLoad{this};
  engine::ComponentRef<engine::ui::Text> txtUpLoading{this};
  engine::ComponentRefList<engine::GameObject> imgMasks{this};          // [0] HeadIcon, [1] UnionIcon
  engine::ComponentRefList<engine::RectTransform> rangeObjArray{this};  // crop frames, same order
  engine::ComponentRef<engine::ui::Image> testImage{this};

  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldArchive& a) override;
  bool OnMessage(const std::string& method, const std::string& text) override;

  // Script-visible. A type other than 1 or 2 is logged and ignored.
  void SetUpLoadType(int type);
  void SetUploadCallBack(lua::LuaFunction callback, lua::LuaTable table);

  // Host messages. A file that cannot be read, bytes that are no image or text that is no Base64
  // are logged and nothing is shown.
  void GetPhotoPath(const std::string& path);
  void LoadImage(const std::string& path);
  void PickImageCallBack_Base64(const std::string& text);
  void ImagePickerCancel(const std::string& text);

  void ValueChanged(float value);
  void RotateClick();
  void UpLoadClick();

  static engine::Texture2D* RotateTexture(engine::Texture2D* texture, TextureRotateAngle angle);
  // A ceil(width) x ceil(height) texture sampled bilinearly from (offsetX + i, offsetY + j), with
  // sample positions limited to the source (negative offsets occur and clamp at 0).
  static engine::Texture2D* ScaleTextureCutOut(engine::Texture2D* texture, float offsetX, float offsetY, float width,
                                               float height);
  static engine::Texture2D* ScaleTexture(engine::Texture2D* source, int targetWidth, int targetHeight);
  // The upload's picture: ScaleTexture(ScaleTextureCutOut(RotateTexture(photo, turn), offsetX, offsetY,
  // width, height), targetWidth, targetHeight), pixel for pixel, made without the two textures between
  // (a whole-pixel cut-out reads the photo where the turn and the cut put each texel). Null (logged)
  // as ScaleTextureCutOut refuses.
  static engine::Texture2D* CropForUpload(engine::Texture2D* photo, TextureRotateAngle turn, float offsetX,
                                          float offsetY, float width, float height, int targetWidth,
                                          int targetHeight);
  // Makes the pixels beyond `radius` from the centre transparent, with a soft edge. In place.
  static void CircleTexture(engine::Texture2D* texture, int radius);

  // State, for inspection.
  engine::Texture2D* texture() const { return m_Tex.get(); }
  engine::Vector2 sizeDelta{0, 0};
  float minScale = 0;
  int uploadType = 0;
  engine::RectTransform* rangeObject() const { return rangeObject_.get(); }

 private:
  void Show(engine::Texture2D* photo);
  void ReleaseReceiver();
  static void SetActive(engine::Component* c, bool on);

  engine::Ref<engine::RectTransform> imgRect, rangeObject_;
  std::string imagePath;
  engine::Ref<engine::Texture2D> m_Tex;
  lua::LuaFunction uploadCallBack;
  lua::LuaTable uploadTable;
};
