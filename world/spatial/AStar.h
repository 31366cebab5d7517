#pragma once
// Shortest eight-way grid paths around blocked cells: 10 per straight step, 14 per diagonal, no
// corner cutting. The open list is a binary heap ordered by (fCost, hCost, order of first entry
// into the open list), with open and closed marks per node, which picks the same node as a
// linear scan of an insertion-ordered list for the lowest (fCost, hCost) and so gives the same
// paths and costs. Nodes keep their costs and parent links between searches.
#include <cstdint>
#include <memory>
#include <vector>

namespace Vorkelgame {

class AStar;

// A cell of a grid, or a node made on its own by a script. The parent link is weak: grid cells live
// as long as their grid, and the script binding keeps the parents scripts set where the Lua
// collector sees them.
class Node {
 public:
  Node() = default;
  Node(int x_, int z_) : x(x_), z(z_) {}

  int x = 0, z = 0;
  float hCost = 0, gCost = 0;
  std::weak_ptr<Node> parentNode;
  bool isWalkable = true;

  float fCost() const { return gCost + hCost; }
  std::shared_ptr<Node> parent() const { return parentNode.lock(); }
  // The grid the node is a cell of (null for a node made on its own); for identity only.
  const void* grid() const { return grid_; }

 private:
  friend class AStar;
  const AStar* grid_ = nullptr;
  uint32_t openMark = 0, closedMark = 0;  // search number that opened / closed the node
  uint32_t order = 0;                     // order of first entry into that search's open list
  int heapIndex = -1;
};

class AStar {
 public:
  // Throws std::invalid_argument for a negative or too large size.
  AStar(int maxx, int maxz);

  int maxX() const { return maxX_; }
  int maxZ() const { return maxZ_; }
  // Cells outside the grid throw std::out_of_range.
  void SetCell(int x, int z, bool walk);
  bool GetCellWalkable(int x, int z) const;
  // cell(x, z) != 0 blocks the cell.
  template <class CellValue>
  void SetGrid(CellValue&& cell) {
    for (int x = 0; x < maxX_; ++x)
      for (int z = 0; z < maxZ_; ++z) At(x, z).isWalkable = cell(x, z) == 0;
  }
  void ResetGrid();
  // Null outside the grid.
  std::shared_ptr<Node> GetNode(int x, int z) const;

  // The path without the start cell and with the end cell last; empty when there is none. Start
  // or end outside the grid throws std::out_of_range.
  std::vector<std::shared_ptr<Node>> FindPath(int startX, int startZ, int endX, int endZ);
  std::vector<std::shared_ptr<Node>> FindPath(const Node& start, const Node& end);
  // The same search over an insertion-ordered open list scanned for the lowest cost (the
  // reference the heap is measured and tested against).
  std::vector<std::shared_ptr<Node>> FindPathLinear(int startX, int startZ, int endX, int endZ);
  // FindPath, then each node's parent is the next one of the path (the last's none); returns the
  // first node, none for an empty path.
  std::shared_ptr<Node> NodePath(int startX, int startZ, int endX, int endZ);

  static int GetDistance(const Node& a, const Node& b);

 private:
  Node& At(int x, int z) const { return *grid_[static_cast<size_t>(x) * maxZ_ + z]; }
  Node& Checked(int x, int z, const char* what) const;
  // Calls fn(neighbour) in neighbour order for the walkable neighbours without corner cutting.
  template <class Fn>
  void ForNeighbours(const Node& n, Fn&& fn);
  std::vector<std::shared_ptr<Node>> Retrace(Node& start, Node& target) const;
  template <bool kHeap>
  std::vector<std::shared_ptr<Node>> Search(Node& start, Node& target);
  static bool Less(const Node* a, const Node* b);
  void HeapPush(Node* n);
  Node* HeapPop();
  void HeapUp(size_t i);
  void HeapDown(size_t i);
  void HeapSet(size_t i, Node* n);
  Node* ListPop();

  int maxX_, maxZ_;
  std::vector<std::shared_ptr<Node>> grid_;
  uint32_t search_ = 0;
  std::vector<Node*> heap_;
  std::vector<Node*> list_;
};

}  // namespace Vorkelgame
