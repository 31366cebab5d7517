#pragma once
// Generic region quadtree of values with one rectangle each. Branches, leaves and the temporary
// lists used while splitting are recycled through pools shared by every tree of one value type,
// so inserting, moving, deleting and searching every frame creates none of them once the pools
// are warm. Main thread only (the pools are unguarded).
//
// Bounds of the insertion rule: a branch at depth kMaxDepth (the root being depth 0) never
// splits, so coinciding or zero-size rectangles, and a split count of 0 or 1, end in a finite
// tree. Inserting a value that is already stored moves it to the new rectangle (like Update); a
// value never sits in two leaf lists.
#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "world/spatial/Quad.h"

namespace QuadTree {

template <class T>
class QuadTree {
 public:
  static constexpr int kMaxDepth = 16;
  class Branch;

  class Leaf {
   public:
    Branch* Branch_ = nullptr;  // the branch whose Leaves holds it; null while pooled
    T Value{};
    Quad Quad_;
  };

  class Branch {
   public:
    QuadTree* Tree = nullptr;
    Branch* Parent = nullptr;
    std::array<Quad, 4> Quads{};
    std::array<Branch*, 4> Branches{};
    std::vector<Leaf*> Leaves;
    bool Split = false;
    int Depth = 0;

    void Insert(Leaf* leaf) {
      if (Split) {
        for (int i = 0; i < 4; ++i) {
          if (!Quads[i].Contains(leaf->Quad_)) continue;
          if (!Branches[i]) Branches[i] = CreateBranch(Tree, this, Quads[i]);
          Branches[i]->Insert(leaf);
          return;
        }
        Add(leaf);
        return;
      }
      Add(leaf);
      if (static_cast<int>(Leaves.size()) < Tree->splitCount || Depth >= kMaxDepth) return;
      std::vector<Leaf*>* temp = TakeTempList();
      temp->assign(Leaves.begin(), Leaves.end());
      Leaves.clear();
      Split = true;
      for (Leaf* l : *temp) Insert(l);
      temp->clear();
      Pools().temp.push_back(temp);
    }

    // Appends the values of the leaves overlapping `quad`, this branch's first, then children
    // 0 to 3. A child whose quadrant the query does not overlap holds no match and is skipped.
    void SearchQuad(const Quad& quad, std::vector<T>& values) const {
      for (const Leaf* l : Leaves)
        if (quad.Intersects(l->Quad_)) values.push_back(l->Value);
      for (int i = 0; i < 4; ++i)
        if (Branches[i] && quad.Intersects(Quads[i])) Branches[i]->SearchQuad(quad, values);
    }
    void SearchPoint(float x, float y, std::vector<T>& values) const {
      for (const Leaf* l : Leaves)
        if (l->Quad_.Contains(x, y)) values.push_back(l->Value);
      for (int i = 0; i < 4; ++i)
        if (Branches[i] && Quads[i].Contains(x, y)) Branches[i]->SearchPoint(x, y, values);
    }
    // Returns the children and leaves to the pools; the quadrants stay.
    void Clear() {
      Split = false;
      Tree = nullptr;
      Parent = nullptr;
      for (Branch*& b : Branches) {
        if (!b) continue;
        Pools().branches.push_back(b);
        b->Clear();
        b = nullptr;
      }
      for (Leaf* l : Leaves) {
        Pools().leaves.push_back(l);
        l->Branch_ = nullptr;
        l->Value = T{};
      }
      Leaves.clear();
    }

   private:
    void Add(Leaf* leaf) {
      Leaves.push_back(leaf);
      leaf->Branch_ = this;
    }
  };

  int splitCount;
  Branch* root;
  std::unordered_map<T, Leaf*> leafLookup;

  QuadTree(int splitCount_, const Quad& region) : splitCount(splitCount_), root(CreateBranch(this, nullptr, region)) {}
  QuadTree(int splitCount_, float x, float y, float width, float height)
      : QuadTree(splitCount_, Quad(x, y, x + width, y + height)) {}
  ~QuadTree() {
    Clear();
    Pools().branches.push_back(root);
  }
  QuadTree(const QuadTree&) = delete;
  QuadTree& operator=(const QuadTree&) = delete;

  void Insert(const T& value, const Quad& quad) {
    if (leafLookup.count(value)) {
      Update(value, quad.MinX, quad.MinY, quad.MaxX - quad.MinX, quad.MaxY - quad.MinY);
      return;
    }
    Leaf* leaf = CreateLeaf(value, quad);
    leafLookup.emplace(value, leaf);
    root->Insert(leaf);
  }
  void Insert(const T& value, float x, float y, float width, float height) {
    Insert(value, Quad(x, y, x + width, y + height));
  }

  bool SearchArea(const Quad& quad, std::vector<T>& values) const {
    values.clear();
    root->SearchQuad(quad, values);
    return !values.empty();
  }
  bool SearchArea(const Quad& quad, std::unique_ptr<std::vector<T>>& values) const {
    if (!values) values = std::make_unique<std::vector<T>>();
    return SearchArea(quad, *values);
  }
  bool SearchArea(float x, float y, float width, float height, std::vector<T>& values) const {
    return SearchArea(Quad(x, y, x + width, y + height), values);
  }
  bool SearchArea(float x, float y, float width, float height, std::unique_ptr<std::vector<T>>& values) const {
    return SearchArea(Quad(x, y, x + width, y + height), values);
  }
  bool SearchPoint(float x, float y, std::vector<T>& values) const {
    values.clear();
    root->SearchPoint(x, y, values);
    return !values.empty();
  }
  bool SearchPoint(float x, float y, std::unique_ptr<std::vector<T>>& values) const {
    if (!values) values = std::make_unique<std::vector<T>>();
    return SearchPoint(x, y, *values);
  }

  bool FindCollisions(const T& value, std::vector<T>& values) const {
    values.clear();
    auto it = leafLookup.find(value);
    if (it == leafLookup.end()) return false;
    const Leaf* leaf = it->second;
    const Branch* b = leaf->Branch_;
    for (const Leaf* o : b->Leaves)
      if (o != leaf && leaf->Quad_.Intersects(o->Quad_)) values.push_back(o->Value);
    if (b->Split)
      for (int i = 0; i < 4; ++i)
        if (b->Branches[i] && leaf->Quad_.Intersects(b->Quads[i])) b->Branches[i]->SearchQuad(leaf->Quad_, values);
    for (const Branch* p = b->Parent; p; p = p->Parent)
      for (const Leaf* o : p->Leaves)
        if (leaf->Quad_.Intersects(o->Quad_)) values.push_back(o->Value);
    return !values.empty();
  }
  bool FindCollisions(const T& value, std::unique_ptr<std::vector<T>>& values) const {
    if (!values) {
      values = std::make_unique<std::vector<T>>();
      values->reserve(leafLookup.size());
    }
    return FindCollisions(value, *values);
  }

  Quad Update(const T& value, float xMin, float yMin, float width, float height) {
    auto it = leafLookup.find(value);
    if (it == leafLookup.end()) return Quad::Min;
    Leaf* leaf = it->second;
    leaf->Quad_ = Quad(xMin, yMin, xMin + width, yMin + height);
    Detach(leaf);
    root->Insert(leaf);
    return leaf->Quad_;
  }

  Quad Delete(const T& value) {
    auto it = leafLookup.find(value);
    if (it == leafLookup.end()) return Quad::Min;
    Leaf* leaf = it->second;
    leafLookup.erase(it);
    Detach(leaf);
    leaf->Value = T{};
    Pools().leaves.push_back(leaf);
    return leaf->Quad_;
  }

  void Clear() {
    root->Clear();
    root->Tree = this;
    leafLookup.clear();
  }

  int CountBranches() const { return Count(root); }
  int Count() const { return static_cast<int>(leafLookup.size()); }

  static Branch* CreateBranch(QuadTree* tree, Branch* parent, const Quad& quad) {
    Branch* b;
    if (!Pools().branches.empty()) {
      b = Pools().branches.back();
      Pools().branches.pop_back();
    } else {
      b = new Branch();
      ++Pools().branchesMade;
    }
    b->Tree = tree;
    b->Parent = parent;
    b->Split = false;
    b->Depth = parent ? parent->Depth + 1 : 0;
    const float midX = quad.MinX + (quad.MaxX - quad.MinX) * 0.5f;
    const float midY = quad.MinY + (quad.MaxY - quad.MinY) * 0.5f;
    b->Quads[0] = Quad(quad.MinX, quad.MinY, midX, midY);
    b->Quads[1] = Quad(midX, quad.MinY, quad.MaxX, midY);
    b->Quads[2] = Quad(midX, midY, quad.MaxX, quad.MaxY);
    b->Quads[3] = Quad(quad.MinX, midY, midX, quad.MaxY);
    return b;
  }
  static Leaf* CreateLeaf(const T& value, const Quad& quad) {
    Leaf* l;
    if (!Pools().leaves.empty()) {
      l = Pools().leaves.back();
      Pools().leaves.pop_back();
    } else {
      l = new Leaf();
      ++Pools().leavesMade;
    }
    l->Value = value;
    l->Quad_ = quad;
    return l;
  }

  // Drops every pooled branch, leaf and list.
  static void ClearPools() { Pools().Drop(); }
  static int BranchPoolCount() { return static_cast<int>(Pools().branches.size()); }
  static int LeafPoolCount() { return static_cast<int>(Pools().leaves.size()); }
  static int TempPoolCount() { return static_cast<int>(Pools().temp.size()); }
  // Objects made because a pool was empty, since the program started.
  static long BranchesMade() { return Pools().branchesMade; }
  static long LeavesMade() { return Pools().leavesMade; }
  static long ListsMade() { return Pools().listsMade; }

 private:
  struct PoolSet {
    std::vector<Branch*> branches;
    std::vector<Leaf*> leaves;
    std::vector<std::vector<Leaf*>*> temp;
    long branchesMade = 0, leavesMade = 0, listsMade = 0;
    void Drop() {
      for (Branch* b : branches) delete b;
      for (Leaf* l : leaves) delete l;
      for (auto* t : temp) delete t;
      branches = {};
      leaves = {};
      temp = {};
    }
    ~PoolSet() { Drop(); }
  };
  static PoolSet& Pools() {
    static PoolSet pools;
    return pools;
  }
  static std::vector<Leaf*>* TakeTempList() {
    if (Pools().temp.empty()) {
      ++Pools().listsMade;
      return new std::vector<Leaf*>();
    }
    std::vector<Leaf*>* t = Pools().temp.back();
    Pools().temp.pop_back();
    return t;
  }
  static void Detach(Leaf* leaf) {
    auto& list = leaf->Branch_->Leaves;
    list.erase(std::find(list.begin(), list.end(), leaf));
    leaf->Branch_ = nullptr;
  }
  static int Count(const Branch* b) {
    int n = 1;
    for (const Branch* c : b->Branches)
      if (c) n += Count(c);
    return n;
  }
};

}  // namespace QuadTree
