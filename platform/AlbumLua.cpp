/*
 * Publishes the album and texture helpers to Lua by binding three C++ classes under the script
 * names TextureFileUtils, LuaAlbumReceiver and OpenAlbum. The strings given here are the names
 * scripts use, so renaming a C++ method leaves scripts working as long as its string stays the
 * same.
 */
#include "platform/AlbumLua.h"

#include "engine/ui/Image.h"
#include "lua/LuaBind.h"
#include "platform/LuaAlbumReceiver.h"
#include "platform/OpenAlbum.h"
#include "platform/TextureFileUtils.h"

namespace Vorkelgame {

void RegisterAlbumLua(lua::LuaState& state) {
  using T = TextureFileUtils;
  using R = LuaAlbumReceiver;
  using A = OpenAlbum;
  lua::Module m(state, "");
  m.Class<T>("TextureFileUtils")
      .Static("OpenAlbum", &T::OpenAlbum)
      .Static("MakeTexture2D", &T::MakeTexture2D)
      .Static("SetImageTexture", &T::SetImageTexture)
      .Static("ScaleTexture", &T::ScaleTexture)
      .Static("CutoutTexture", &T::CutoutTexture)
      .Static("Texture2DToPngBytes", &T::Texture2DToPngBytes);
  // The second template argument names engine::Behaviour as the base, which TextureFileUtils,
  // bound with static functions alone, does without.
  m.Class<R, engine::Behaviour>("LuaAlbumReceiver")
      .Method("SetLuaObject", &R::SetLuaObject)
      .Method("SetCancelCallback", &R::SetCancelCallback)
      .Method("SetSelectCallback", &R::SetSelectCallback)
      .Method("ImagePickerCancel", &R::ImagePickerCancel)
      .Method("GetPhotoPath", &R::GetPhotoPath)
      .Method("PickImageCallBack_Base64", &R::PickImageCallBack_Base64)
      .Method("PickImageTypeError", &R::PickImageTypeError);
  m.Class<A, engine::Behaviour>("OpenAlbum")
      .Method("SetUpLoadType", &A::SetUpLoadType)
      .Method("SetUploadCallBack", &A::SetUploadCallBack)
      .Method("GetPhotoPath", &A::GetPhotoPath)
      .Method("LoadImage", &A::LoadImage)
      .Method("PickImageCallBack_Base64", &A::PickImageCallBack_Base64)
      .Method("ImagePickerCancel", &A::ImagePickerCancel)
      .Method("ValueChanged", &A::ValueChanged)
      .Method("RotateClick", &A::RotateClick)
      .Method("UpLoadClick", &A::UpLoadClick)
      .Static("RotateTexture", [](engine::Texture2D* t, int angle) {
        // The lambda lets scripts pass a plain integer for the enum. The mask keeps the two low
        // bits, so the cast gets 0 to 3: 5 becomes 1, 4 becomes 0 and -1 becomes 3.
        return A::RotateTexture(t, static_cast<A::TextureRotateAngle>(angle & 3));
      })
      .Static("ScaleTextureCutOut", &A::ScaleTextureCutOut)
      .Static("ScaleTexture", &A::ScaleTexture)
      .Static("CircleTexture", &A::CircleTexture);
}

}  // namespace Vorkelgame
