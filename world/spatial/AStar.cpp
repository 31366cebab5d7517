/*
 * Finds paths on a grid whose cells are numbered x * maxZ + z, one index shared by the node block,
 * the walkable bitmap and the search arrays. FindPath checks both ends and runs SearchHeap, which
 * works on flat arrays and hands its results to the nodes through WriteBack. FindPathLinear runs
 * SearchLinear, which writes into the nodes as it goes and reads the path back with Retrace. The
 * scratch state belongs to the AStar object, so one object can run only one search at a time.
 */
#include "world/spatial/AStar.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Vorkelgame {
namespace {

// SearchHeap visits neighbours in this same order through its ascending bits. The order decides
// ties, so changing it here alone would let the two searches return different paths.
constexpr int kOffsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

}  // namespace

AStar::AStar(int maxx, int maxz) : maxX_(maxx), maxZ_(maxz) {
  // Dividing the cell limit avoids overflowing the product: with maxz = 1024, maxx may be at most
  // 65536. Zero is accepted and gives a grid without cells.
  if (maxx < 0 || maxz < 0 || (maxz > 0 && maxx > (1 << 26) / std::max(maxz, 1)))
    throw std::invalid_argument("AStar grid size out of range: " + std::to_string(maxx) + " x " + std::to_string(maxz));
  const size_t cells = static_cast<size_t>(maxx) * maxz;
  block_ = std::make_shared<Node[]>(cells);
  // The word count is rounded up, so 65 cells take 2 words. All bits set means every cell starts
  // walkable.
  walk_.assign((cells + 63) / 64, ~uint64_t{0});
  grid_.reserve(cells);
  for (int x = 0; x < maxx; ++x)
    for (int z = 0; z < maxz; ++z) {
      Node& n = At(x, z);
      n.x = x;
      n.z = z;
      n.grid_ = this;
      // Each pointer shares ownership of the whole block, so one node held elsewhere keeps all the
      // nodes' memory alive.
      grid_.emplace_back(block_, &n);
    }
}

AStar::~AStar() {
  for (size_t i = 0; i < grid_.size(); ++i) {
    // The flag must be copied before grid_ is cleared in each node, because from then on
    // isWalkable reads the node's own field instead of the bitmap.
    block_[i].walkable_ = Bit(walk_, i);
    block_[i].grid_ = nullptr;
  }
}

Node& AStar::Checked(int x, int z, const char* what) const {
  if (x < 0 || z < 0 || x >= maxX_ || z >= maxZ_)
    throw std::out_of_range(std::string(what) + ": cell (" + std::to_string(x) + ", " + std::to_string(z) +
                            ") is outside the " + std::to_string(maxX_) + " x " + std::to_string(maxZ_) + " grid");
  return At(x, z);
}

void AStar::SetCell(int x, int z, bool walk) { Checked(x, z, "SetCell").set_isWalkable(walk); }
bool AStar::GetCellWalkable(int x, int z) const { return Checked(x, z, "GetCellWalkable").isWalkable(); }

// Clears the blocked cells and the costs but leaves parent links alone. Zeroing gCost matters to
// later searches, since a start cell enters with the costs it holds.
void AStar::ResetGrid() {
  std::fill(walk_.begin(), walk_.end(), ~uint64_t{0});
  for (size_t i = 0; i < grid_.size(); ++i) block_[i].gCost = block_[i].hCost = 0;
}

std::shared_ptr<Node> AStar::GetNode(int x, int z) const {
  if (x < 0 || z < 0 || x >= maxX_ || z >= maxZ_) return nullptr;
  return grid_[Index(x, z)];
}

int AStar::GetDistance(const Node& a, const Node& b) {
  const int dx = std::abs(a.x - b.x), dz = std::abs(a.z - b.z);
  // The shorter side is covered by diagonals and the rest by straight steps: for 5 by 2 that is 2
  // * 14 + 3 * 10 = 58, the same as 10 * 5 + 4 * 2.
  return dz < dx ? 10 * dx + 4 * dz : 10 * dz + 4 * dx;
}

template <class Fn>
void AStar::ForNeighbours(const Node& n, Fn&& fn) {
  for (const auto& o : kOffsets) {
    const int x = n.x + o[0], z = n.z + o[1];
    if (!Walkable(x, z)) continue;
    if (o[0] != 0 && o[1] != 0 && !(Walkable(n.x + o[0], n.z) && Walkable(n.x, n.z + o[1]))) continue;
    fn(At(x, z));
  }
}

std::vector<std::shared_ptr<Node>> AStar::Retrace(Node& start, Node& target) const {
  std::vector<std::shared_ptr<Node>> path;
  for (Node* n = &target; n != &start;) {
    path.push_back(grid_[Index(*n)]);
    std::shared_ptr<Node> p = n->parentNode.lock();
    // A parent a script set may be no cell of this grid: the walk ends there.
    if (!p || p->grid_ != this || path.size() > grid_.size()) break;
    n = p.get();
  }
  std::reverse(path.begin(), path.end());
  return path;
}

namespace {

// The bits of a float as an unsigned key that orders as the floats do.
uint64_t Ordered(float v) {
  uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  // Setting the top bit lifts positive values above all negative ones, and inverting negatives
  // makes larger magnitudes sort lower: 1.0f becomes 0xBF800000 and -1.0f becomes 0x407FFFFF.
  return b & 0x80000000u ? ~b : b | 0x80000000u;
}

// Must stay equal to GetDistance: the search ranks cells with this one, while WriteBack stores
// hCost from the other.
int Distance(int ax, int az, int bx, int bz) {
  const int dx = std::abs(ax - bx), dz = std::abs(az - bz);
  return dz < dx ? 10 * dx + 4 * dz : 10 * dz + 4 * dx;
}

}  // namespace

[[gnu::always_inline]] inline void AStar::HeapPush(uint32_t cell, uint32_t order, float g, float h) {
  const Entry e{Ordered(g + h) << 32 | Ordered(h), order, cell};
  size_t i = heap_.size();
  heap_.push_back(e);
  while (i > 0) {
    // Children of entry i sit at 4 * i + 1 to 4 * i + 4, so entries 5 to 8 share parent 1. Parents
    // move down into the gap and the new entry is written once at the end.
    const size_t parent = (i - 1) / 4;
    if (!(e < heap_[parent])) break;
    heap_[i] = heap_[parent];
    i = parent;
  }
  heap_[i] = e;
}

// The heap must not be empty. The last entry is taken off and sinks from the root until no child
// ranks below it.
[[gnu::always_inline]] inline AStar::Entry AStar::HeapPop() {
  const Entry top = heap_.front();
  const Entry last = heap_.back();
  heap_.pop_back();
  const size_t n = heap_.size();
  if (n == 0) return top;
  size_t i = 0;
  for (;;) {
    const size_t first = 4 * i + 1;
    if (first >= n) break;
    // One wide comparison per child and selects, not branches: a sift's comparisons are not predictable.
    size_t best = first;
    unsigned __int128 bestRank = heap_[first].rank();
    const size_t end = std::min(first + 4, n);
    for (size_t c = first + 1; c < end; ++c) {
      const unsigned __int128 r = heap_[c].rank();
      const bool less = r < bestRank;
      best = less ? c : best;
      bestRank = less ? r : bestRank;
    }
    if (!(bestRank < last.rank())) break;
    heap_[i] = heap_[best];
    i = best;
  }
  heap_[i] = last;
  return top;
}

void AStar::WriteBack(uint32_t startCell, const Node& target) {
  for (size_t w = 0; w < openedBits_.size(); ++w) {
    uint64_t bits = openedBits_[w];
    if (!bits) continue;
    openedBits_[w] = 0;
    // Closed cells are always opened ones too, so visiting only the words with opened bits clears
    // both bitmaps.
    closedBits_[w] = 0;
    while (bits) {
      const auto cell = static_cast<uint32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(bits)));
      bits &= bits - 1;
      // The start keeps its own costs and parent; its recorded parent is -1, which is no index
      // into grid_.
      if (cell == startCell) continue;
      Node& n = block_[cell];
      n.gCost = opened_[cell].g;
      n.hCost = static_cast<float>(GetDistance(n, target));
      n.parentNode = grid_[static_cast<size_t>(opened_[cell].parent)];
    }
  }
}

std::vector<std::shared_ptr<Node>> AStar::SearchHeap(Node& start, Node& target) {
  const size_t cells = grid_.size();
  // The arrays are sized on the first search. Later ones find stale records in opened_, which
  // count only once the cell's opened bit is set.
  if (opened_.size() != cells) {
    openedBits_.assign((cells + 63) / 64, 0);
    closedBits_.assign(openedBits_.size(), 0);
    opened_.assign(cells, Opened{0.0f, -1, 0});
  }
  uint32_t order = 0;
  heap_.clear();
  const auto startCell = static_cast<uint32_t>(Index(start));
  const auto targetCell = static_cast<uint32_t>(Index(target));
  SetBit(openedBits_, startCell, true);
  opened_[startCell].order = order++;
  opened_[startCell].g = start.gCost;  // the start keeps the costs it has
  opened_[startCell].parent = -1;
  HeapPush(startCell, opened_[startCell].order, start.gCost, start.hCost);
  const auto columns = static_cast<uint32_t>(maxZ_);
  const int tx = static_cast<int>(targetCell / columns), tz = static_cast<int>(targetCell % columns);
  bool found = false;
  while (!heap_.empty()) {
    const uint32_t cell = HeapPop().cell;
    if (Bit(closedBits_, cell)) continue;  // an older entry of a node whose cost fell
    SetBit(closedBits_, cell, true);
    // The target is tested when it leaves the heap, not when it is first reached, because a
    // cheaper way to it may still turn up.
    if (cell == targetCell) {
      found = true;
      break;
    }
    // The cell's coordinates (its node's x and z) come from its index: no node is read.
    const int x = static_cast<int>(cell / columns), z = static_cast<int>(cell % columns);
    const float g = opened_[cell].g;
    // The 3 x 3 block around the cell, bit 3 * (dx + 1) + (dz + 1): its walkable and its closed cells.
    const unsigned colMask = (z > 0 ? 1u : 0u) | 2u | (z + 1 < maxZ_ ? 4u : 0u);
    auto block = [&](const std::vector<uint64_t>& bits) {
      unsigned out = 0;
      for (int dx = -1; dx <= 1; ++dx) {
        const int rx = x + dx;
        if (rx < 0 || rx >= maxX_) continue;
        const size_t at = Index(rx, z);
        // At z = 0 there is no cell before this one in the row, so the window starts at the cell
        // itself and shifts up to keep the bit layout.
        const unsigned row = z > 0 ? Window(bits, at - 1) : Window(bits, at) << 1;
        out |= (row & colMask) << (3 * (dx + 1));
      }
      return out;
    };
    const unsigned walkable = block(walk_);
    // Straight neighbours when walkable; diagonal ones when the two cells beside them are too.
    unsigned candidates = walkable & 0b010101010u;
    // Bit 0 is the diagonal (-1, -1); bits 1 and 3 are (-1, 0) and (0, -1), the two cells beside
    // it. The next three masks do the same for the other corners.
    if ((walkable & 0b000001011u) == 0b000001011u) candidates |= 1u << 0;
    if ((walkable & 0b000100110u) == 0b000100110u) candidates |= 1u << 2;
    if ((walkable & 0b011001000u) == 0b011001000u) candidates |= 1u << 6;
    if ((walkable & 0b110100000u) == 0b110100000u) candidates |= 1u << 8;
    candidates &= ~block(closedBits_);
    // Ascending bits are the neighbour order.
    while (candidates) {
      const int b = __builtin_ctz(candidates);
      candidates &= candidates - 1;
      // Undoes the block's bit numbering: bit 5 gives dx = 0 and dz = 1.
      const int dx = b / 3 - 1, dz = b % 3 - 1;
      const int nx = x + dx, nz = z + dz;
      const auto nc = static_cast<uint32_t>(Index(nx, nz));
      const float newCost = g + static_cast<float>(dx != 0 && dz != 0 ? 14 : 10);
      Opened& o = opened_[nc];
      if (Bit(openedBits_, nc)) {
        // An equal cost keeps the earlier parent. A lower one pushes a second entry with the
        // cell's original order, so ties are still settled by first entry.
        if (!(newCost < o.g)) continue;
      } else {
        SetBit(openedBits_, nc, true);
        o.order = order++;
      }
      o.g = newCost;
      o.parent = static_cast<int32_t>(cell);
      HeapPush(nc, o.order, newCost, static_cast<float>(Distance(nx, nz, tx, tz)));
    }
  }
  std::vector<std::shared_ptr<Node>> path;
  if (found)
    for (uint32_t cell = targetCell; cell != startCell; cell = static_cast<uint32_t>(opened_[cell].parent))
      path.push_back(grid_[cell]);
  std::reverse(path.begin(), path.end());
  // Needed after a failed search as well, since the next one relies on empty bitmaps.
  WriteBack(startCell, target);
  return path;
}

// The first node of the list with the lowest (fCost, hCost); the others keep their order.
Node* AStar::ListPop() {
  size_t best = 0;
  for (size_t i = 1; i < list_.size(); ++i) {
    const Node* a = list_[i];
    const Node* b = list_[best];
    if (a->fCost() < b->fCost() || (a->fCost() == b->fCost() && a->hCost < b->hCost)) best = i;
  }
  Node* n = list_[best];
  // Erasing keeps the insertion order that settles ties; swapping in the last element would break
  // it.
  list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(best));
  return n;
}

std::vector<std::shared_ptr<Node>> AStar::SearchLinear(Node& start, Node& target) {
  // A new number makes all marks from earlier linear searches stale without touching the nodes.
  ++search_;
  uint32_t order = 0;
  list_.clear();
  auto open = [&](Node* n) {
    n->openMark = search_;
    n->order = order++;
    list_.push_back(n);
  };
  open(&start);
  while (!list_.empty()) {
    Node* current = ListPop();
    current->closedMark = search_;
    if (current == &target) return Retrace(start, target);
    const std::shared_ptr<Node>& currentRef = grid_[Index(*current)];
    ForNeighbours(*current, [&](Node& nb) {
      if (nb.closedMark == search_) return;
      const float newCost = current->gCost + static_cast<float>(GetDistance(*current, nb));
      const bool inOpen = nb.openMark == search_;
      // A node not yet opened in this search may hold a cost from an earlier one, so its gCost is
      // compared only to decide on nodes already open.
      if (newCost < nb.gCost || !inOpen) {
        nb.gCost = newCost;
        nb.hCost = static_cast<float>(GetDistance(nb, target));
        nb.parentNode = currentRef;
        if (!inOpen) open(&nb);
      }
    });
  }
  return {};
}

std::vector<std::shared_ptr<Node>> AStar::FindPath(int startX, int startZ, int endX, int endZ) {
  Node& s = Checked(startX, startZ, "FindPath");
  Node& e = Checked(endX, endZ, "FindPath");
  return SearchHeap(s, e);
}

// Only the coordinates are used, so the nodes need not be cells of this grid.
std::vector<std::shared_ptr<Node>> AStar::FindPath(const Node& start, const Node& end) {
  return FindPath(start.x, start.z, end.x, end.z);
}

std::vector<std::shared_ptr<Node>> AStar::FindPathLinear(int startX, int startZ, int endX, int endZ) {
  Node& s = Checked(startX, startZ, "FindPath");
  Node& e = Checked(endX, endZ, "FindPath");
  return SearchLinear(s, e);
}

std::shared_ptr<Node> AStar::NodePath(int startX, int startZ, int endX, int endZ) {
  std::vector<std::shared_ptr<Node>> path = FindPath(startX, startZ, endX, endZ);
  if (path.empty()) return nullptr;
  // The search left parents pointing back towards the start; here they are turned forwards, so a
  // path A B C reads A to B to C. The last link is cleared because it would otherwise lead back to
  // B.
  for (size_t i = 0; i + 1 < path.size(); ++i) path[i]->parentNode = path[i + 1];
  path.back()->parentNode.reset();
  return path.front();
}

}  // namespace Vorkelgame
