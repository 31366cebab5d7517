#pragma once
// Shortest eight-way grid paths around blocked cells: 10 per straight step, 14 per diagonal, no
// corner cutting. The open list is a four-way heap ordered by (fCost, hCost, order of first entry
// into the open list), which picks the same node as a linear scan of an insertion-ordered list for
// the lowest (fCost, hCost) and so gives the same paths and costs. A heap entry carries the costs
// it was pushed with; a node whose cost falls is pushed again and its older entry skipped once the
// node is closed. The search reads only flat arrays (the cells' walkable flags as a bitmap, its own
// marks and costs), and the nodes, which live in one block, take their costs and parents when it
// ends. Nodes keep their costs and parent links between searches.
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

  // A grid cell's flag is kept by its grid (true for a new node).
  bool isWalkable() const;
  void set_isWalkable(bool walk);
  float fCost() const { return gCost + hCost; }
  std::shared_ptr<Node> parent() const { return parentNode.lock(); }
  // The grid the node is a cell of (null for a node made on its own, or once its grid is gone).
  const void* grid() const { return grid_; }

 private:
  friend class AStar;
  AStar* grid_ = nullptr;
  bool walkable_ = true;                  // the flag of a node that is no grid's cell
  // Marks of the linear reference search.
  uint32_t openMark = 0, closedMark = 0;  // search number that opened / closed the node
  uint32_t order = 0;                     // order of first entry into that search's open list
};

class AStar {
 public:
  // Throws std::invalid_argument for a negative or too large size.
  AStar(int maxx, int maxz);
  // Nodes that are still held outlive the grid as nodes of their own, keeping their flags.
  ~AStar();
  AStar(const AStar&) = delete;
  AStar& operator=(const AStar&) = delete;

  int maxX() const { return maxX_; }
  int maxZ() const { return maxZ_; }
  // Cells outside the grid throw std::out_of_range.
  void SetCell(int x, int z, bool walk);
  bool GetCellWalkable(int x, int z) const;
  // cell(x, z) != 0 blocks the cell.
  template <class CellValue>
  void SetGrid(CellValue&& cell) {
    for (int x = 0; x < maxX_; ++x)
      for (int z = 0; z < maxZ_; ++z) SetBit(walk_, Index(x, z), cell(x, z) == 0);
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
  friend class Node;
  size_t Index(int x, int z) const { return static_cast<size_t>(x) * maxZ_ + z; }
  size_t Index(const Node& n) const { return static_cast<size_t>(&n - block_.get()); }
  Node& At(int x, int z) const { return block_[Index(x, z)]; }
  Node& Checked(int x, int z, const char* what) const;
  static bool Bit(const std::vector<uint64_t>& bits, size_t i) { return (bits[i / 64] >> (i % 64)) & 1; }
  static void SetBit(std::vector<uint64_t>& bits, size_t i, bool on) {
    if (on) bits[i / 64] |= uint64_t{1} << (i % 64);
    else bits[i / 64] &= ~(uint64_t{1} << (i % 64));
  }
  // Bits i, i + 1 and i + 2 of a bitmap (0 past its end).
  static unsigned Window(const std::vector<uint64_t>& bits, size_t i) {
    const size_t w = i >> 6, shift = i & 63;
    uint64_t v = bits[w] >> shift;
    if (shift > 61 && w + 1 < bits.size()) v |= bits[w + 1] << (64 - shift);
    return static_cast<unsigned>(v & 7u);
  }
  bool Walkable(int x, int z) const { return x >= 0 && z >= 0 && x < maxX_ && z < maxZ_ && Bit(walk_, Index(x, z)); }
  // Calls fn(neighbour) in neighbour order for the walkable neighbours without corner cutting.
  template <class Fn>
  void ForNeighbours(const Node& n, Fn&& fn);
  std::vector<std::shared_ptr<Node>> Retrace(Node& start, Node& target) const;
  std::vector<std::shared_ptr<Node>> SearchHeap(Node& start, Node& target);
  std::vector<std::shared_ptr<Node>> SearchLinear(Node& start, Node& target);
  Node* ListPop();

  // An opened cell with the costs its node had when it was pushed: (fCost, hCost) as one key that
  // orders as the two floats do, then the order of the cell's first entry into the open list.
  struct Entry {
    uint64_t key;
    uint32_t order;
    uint32_t cell;
    unsigned __int128 rank() const { return static_cast<unsigned __int128>(key) << 32 | order; }
    bool operator<(const Entry& b) const { return rank() < b.rank(); }
  };
  // The four-way min-heap of entries (half the levels of a binary heap).
  void HeapPush(uint32_t cell, uint32_t order, float g, float h);
  Entry HeapPop();

  // Gives the nodes of the cells the heap search opened (but the start) their costs and parents, in
  // cell order so the writes walk memory forwards, and clears the search's bitmaps.
  void WriteBack(uint32_t startCell, const Node& target);

  int maxX_, maxZ_;
  std::shared_ptr<Node[]> block_;  // every cell's node; grid_ holds aliases into it
  std::vector<std::shared_ptr<Node>> grid_;
  std::vector<uint64_t> walk_;  // each cell's walkable flag, one bit per cell
  uint32_t search_ = 0;  // numbers the linear searches (the marks of the nodes)
  // The heap search's state, made on the first one: bitmaps of the cells it opened and closed, and
  // each opened cell's cost, parent cell and order of first entry.
  struct Opened {
    float g;
    int32_t parent;
    uint32_t order;
  };
  std::vector<uint64_t> openedBits_, closedBits_;
  std::vector<Opened> opened_;
  std::vector<Entry> heap_;
  std::vector<Node*> list_;
};

inline bool Node::isWalkable() const { return grid_ ? AStar::Bit(grid_->walk_, grid_->Index(*this)) : walkable_; }

inline void Node::set_isWalkable(bool walk) {
  if (grid_) AStar::SetBit(grid_->walk_, grid_->Index(*this), walk);
  else walkable_ = walk;
}

}  // namespace Vorkelgame
