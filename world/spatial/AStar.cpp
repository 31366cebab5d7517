#include "world/spatial/AStar.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Vorkelgame {
namespace {

constexpr int kOffsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

}  // namespace

AStar::AStar(int maxx, int maxz) : maxX_(maxx), maxZ_(maxz) {
  if (maxx < 0 || maxz < 0 || (maxz > 0 && maxx > (1 << 26) / std::max(maxz, 1)))
    throw std::invalid_argument("AStar grid size out of range: " + std::to_string(maxx) + " x " + std::to_string(maxz));
  grid_.reserve(static_cast<size_t>(maxx) * maxz);
  for (int x = 0; x < maxx; ++x)
    for (int z = 0; z < maxz; ++z) {
      grid_.push_back(std::make_shared<Node>(x, z));
      grid_.back()->grid_ = this;
    }
}

Node& AStar::Checked(int x, int z, const char* what) const {
  if (x < 0 || z < 0 || x >= maxX_ || z >= maxZ_)
    throw std::out_of_range(std::string(what) + ": cell (" + std::to_string(x) + ", " + std::to_string(z) +
                            ") is outside the " + std::to_string(maxX_) + " x " + std::to_string(maxZ_) + " grid");
  return At(x, z);
}

void AStar::SetCell(int x, int z, bool walk) { Checked(x, z, "SetCell").isWalkable = walk; }
bool AStar::GetCellWalkable(int x, int z) const { return Checked(x, z, "GetCellWalkable").isWalkable; }

void AStar::ResetGrid() {
  for (auto& n : grid_) {
    n->isWalkable = true;
    n->gCost = n->hCost = 0;
  }
}

std::shared_ptr<Node> AStar::GetNode(int x, int z) const {
  if (x < 0 || z < 0 || x >= maxX_ || z >= maxZ_) return nullptr;
  return grid_[static_cast<size_t>(x) * maxZ_ + z];
}

int AStar::GetDistance(const Node& a, const Node& b) {
  const int dx = std::abs(a.x - b.x), dz = std::abs(a.z - b.z);
  return dz < dx ? 10 * dx + 4 * dz : 10 * dz + 4 * dx;
}

template <class Fn>
void AStar::ForNeighbours(const Node& n, Fn&& fn) {
  auto walkable = [this](int x, int z) { return x >= 0 && z >= 0 && x < maxX_ && z < maxZ_ && At(x, z).isWalkable; };
  for (const auto& o : kOffsets) {
    const int x = n.x + o[0], z = n.z + o[1];
    if (!walkable(x, z)) continue;
    if (o[0] != 0 && o[1] != 0 && !(walkable(n.x + o[0], n.z) && walkable(n.x, n.z + o[1]))) continue;
    fn(At(x, z));
  }
}

bool AStar::Less(const Node* a, const Node* b) {
  if (a->fCost() != b->fCost()) return a->fCost() < b->fCost();
  if (a->hCost != b->hCost) return a->hCost < b->hCost;
  return a->order < b->order;
}

std::vector<std::shared_ptr<Node>> AStar::Retrace(Node& start, Node& target) const {
  std::vector<std::shared_ptr<Node>> path;
  for (Node* n = &target; n != &start;) {
    path.push_back(grid_[static_cast<size_t>(n->x) * maxZ_ + n->z]);
    std::shared_ptr<Node> p = n->parentNode.lock();
    if (!p || path.size() > grid_.size()) break;
    n = p.get();
  }
  std::reverse(path.begin(), path.end());
  return path;
}

void AStar::HeapSet(size_t i, Node* n) {
  heap_[i] = n;
  n->heapIndex = static_cast<int>(i);
}

void AStar::HeapUp(size_t i) {
  Node* n = heap_[i];
  while (i > 0) {
    const size_t parent = (i - 1) / 2;
    if (!Less(n, heap_[parent])) break;
    HeapSet(i, heap_[parent]);
    i = parent;
  }
  HeapSet(i, n);
}

void AStar::HeapDown(size_t i) {
  Node* n = heap_[i];
  const size_t size = heap_.size();
  for (;;) {
    size_t child = 2 * i + 1;
    if (child >= size) break;
    if (child + 1 < size && Less(heap_[child + 1], heap_[child])) ++child;
    if (!Less(heap_[child], n)) break;
    HeapSet(i, heap_[child]);
    i = child;
  }
  HeapSet(i, n);
}

void AStar::HeapPush(Node* n) {
  heap_.push_back(n);
  HeapUp(heap_.size() - 1);
}

Node* AStar::HeapPop() {
  Node* top = heap_.front();
  Node* last = heap_.back();
  heap_.pop_back();
  if (!heap_.empty()) {
    HeapSet(0, last);
    HeapDown(0);
  }
  top->heapIndex = -1;
  return top;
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
  list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(best));
  return n;
}

template <bool kHeap>
std::vector<std::shared_ptr<Node>> AStar::Search(Node& start, Node& target) {
  ++search_;
  uint32_t order = 0;
  heap_.clear();
  list_.clear();
  auto open = [&](Node* n) {
    n->openMark = search_;
    n->order = order++;
    if constexpr (kHeap) HeapPush(n);
    else list_.push_back(n);
  };
  open(&start);
  while (kHeap ? !heap_.empty() : !list_.empty()) {
    Node* current = kHeap ? HeapPop() : ListPop();
    current->closedMark = search_;
    if (current == &target) return Retrace(start, target);
    const std::shared_ptr<Node>& currentRef = grid_[static_cast<size_t>(current->x) * maxZ_ + current->z];
    ForNeighbours(*current, [&](Node& nb) {
      if (nb.closedMark == search_) return;
      const float newCost = current->gCost + static_cast<float>(GetDistance(*current, nb));
      const bool inOpen = nb.openMark == search_;
      if (newCost < nb.gCost || !inOpen) {
        nb.gCost = newCost;
        nb.hCost = static_cast<float>(GetDistance(nb, target));
        nb.parentNode = currentRef;
        if (!inOpen) open(&nb);
        else if constexpr (kHeap) HeapUp(static_cast<size_t>(nb.heapIndex));
      }
    });
  }
  return {};
}

std::vector<std::shared_ptr<Node>> AStar::FindPath(int startX, int startZ, int endX, int endZ) {
  Node& s = Checked(startX, startZ, "FindPath");
  Node& e = Checked(endX, endZ, "FindPath");
  return Search<true>(s, e);
}

std::vector<std::shared_ptr<Node>> AStar::FindPath(const Node& start, const Node& end) {
  return FindPath(start.x, start.z, end.x, end.z);
}

std::vector<std::shared_ptr<Node>> AStar::FindPathLinear(int startX, int startZ, int endX, int endZ) {
  Node& s = Checked(startX, startZ, "FindPath");
  Node& e = Checked(endX, endZ, "FindPath");
  return Search<false>(s, e);
}

std::shared_ptr<Node> AStar::NodePath(int startX, int startZ, int endX, int endZ) {
  std::vector<std::shared_ptr<Node>> path = FindPath(startX, startZ, endX, endZ);
  if (path.empty()) return nullptr;
  for (size_t i = 0; i + 1 < path.size(); ++i) path[i]->parentNode = path[i + 1];
  path.back()->parentNode.reset();
  return path.front();
}

}  // namespace Vorkelgame
