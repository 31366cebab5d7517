#pragma once
// Unloading of unused assets: every asset object made from a content bundle is tracked with the bundle
// it came from. An asset is in use while that bundle is loaded or while a holder (a content loader that
// handed it out) holds it; UnloadUnusedAssets destroys the others, such as the objects left behind by
// AssetBundle::Unload(false). Main thread only.
#include <cstddef>

namespace engine {

class AssetBundle;
class Object;

class AssetGarbage {
 public:
  // Records an asset object loaded from `bundle` (called by the bundle when it makes the object).
  static void Track(Object* asset, AssetBundle* bundle);
  // Holds keep an asset alive without its bundle; each Hold is given back by one Unhold.
  static void Hold(Object* asset);
  static void Unhold(Object* asset);
  static int HoldCount(const Object* asset);
  // Destroys every tracked asset that no loaded bundle and no hold keeps; returns how many.
  static size_t UnloadUnusedAssets();
  // Tracked assets still alive.
  static size_t TrackedCount();
};

}  // namespace engine
