#pragma once
// Procedural world-map meshes for the scripts: cell grids with removable cells, the line of a
// movement route with its end marker, batches of territory squares and kingdom border strips, the
// walls and ground strips of an area's size, a flat quad object; materials of scene objects and a
// sprite's atlas region on a material texture. All meshes lie on the ground plane (x right, z
// forward, y up); cell (row r, column c) covers x c..c+1 and z r..r+1. Main thread only.
//
// Bad input throws (a script error through the binding) and changes nothing: negative sizes,
// counts whose vertices or indices would pass the 32-bit range, cells out of range, a null mesh
// or object where one is needed, and the static cell grid used before InitCellsMeshBegin.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Sprite;
}  // namespace engine

namespace Vorkelgame {

class MapMeshHelpler {
 public:
  static void InitMapMesh(engine::Mesh* mesh, int rows, int cols);
  static void RemoveMapMeshCell(engine::Mesh* mesh, int cols, int row, int col);
  static void InitCellsMeshBegin(int rows, int cols);
  // x is the row, y the column.
  static void RemoveCell(int x, int y);
  static engine::Mesh* InitCellsMeshEnd();
  static void InitMoveLine(engine::GameObject* obj, engine::GameObject* point, float beginX, float beginZ, float endX,
                           float endZ);
  static engine::GameObject* CreateNormalGameObject(float length, float width, engine::Material* mat);
  static void CreateManorMeshBegin();
  static void AddManor(float x, float y);
  static engine::Mesh* CreateManorMeshEnd();  // null for an empty batch
  static void CreateKingdomEdgeBegin(float width);
  static void AddKingdomEdge(float x1, float y1, float x2, float y2);
  static engine::Mesh* CreateKingdomEdgeEnd();  // null for an empty batch
  static engine::GameObject* CreateAreaSizeEffect(int size, engine::Material* verticalMat,
                                                  engine::Material* horizontalMat);
  // Without the renderer: nothing (setters), null (getters).
  static void SetGameObjectMaterial(engine::GameObject* obj, engine::Material* mat);
  static void SetGameObjectSkinMaterial(engine::GameObject* obj, engine::Material* mat);
  static engine::Material* GetGameObjectMaterial(engine::GameObject* obj);
  static engine::Material* GetGameObjectSkinMaterial(engine::GameObject* obj);

  // Sets the offset and tiling of the material's texture property so that UV 0..1 samples exactly
  // the sprite's area of its atlas texture: the sprite's whole rectangle, its trimmed padding
  // included, placed where the packed pixels lie. Null arguments do nothing. The name form looks
  // the property's id up and calls the id form.
  static void SetTextureOffsetAndTill(engine::Material* material, const std::string& propertyName,
                                      engine::Sprite* sprite);
  static void SetTextureOffsetAndTill(engine::Material* material, int propertyId, engine::Sprite* sprite);

  static std::vector<engine::Vector3> manorVertices;
  static std::vector<engine::Vector2> manorUvs;
  static std::vector<int> manorTriangles;
  static int manorCount;
  static float edgeWidth;
  static int cellsCols;
  static std::vector<engine::Vector3> cellsVertices;
  static std::vector<engine::Vector2> cellsUvs;
  static std::vector<int> cellsTriangles;
  static bool cellsReady;  // false until the first InitCellsMeshBegin
};

}  // namespace Vorkelgame
