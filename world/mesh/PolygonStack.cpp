/*
 * Rebuilds closed outlines from a loose set of vertices. Resort turns each point into a pooled
 * Node and grows the Area box around them; Walk then links nodes by asking SetNodeBranch for a
 * facing and GetNextNode for the nearest vertex that way. The pool owns the nodes while paths and
 * branches hold plain pointers into it, so those two must be emptied whenever the pool is.
 * GetSolution drains the walked paths into plain points.
 */
#include "world/mesh/PolygonStack.h"

#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "foundation/Logman.h"

namespace Drennel {

const char* ToName(Toward t) {
  switch (t) {
    case Toward::East: return "East";
    case Toward::South: return "South";
    case Toward::West: return "West";
    case Toward::North: return "North";
  }
  return "West";
}

const char* ToName(LineTrend t) { return t == LineTrend::vertical ? "vertical" : "horizontal"; }

std::string Node::ToString() const {
  return FormatOrText("id = {0}, x = {1}, y = {2}, trend = {3}, toward = {4}, isBranch = {5}, isVisited = {6}",
                      MakeLogArgs(id, x(), y(), ToName(trend), ToName(m_toward), isBranch, isVisited));
}

Area::Area(IntPoint p)
    : minX(static_cast<float>(p.first)),
      minY(static_cast<float>(p.second)),
      maxX(static_cast<float>(p.first)),
      maxY(static_cast<float>(p.second)) {}

void Area::Update(IntPoint p) {
  const float x = static_cast<float>(p.first), y = static_cast<float>(p.second);
  if (x < minX) minX = x;
  if (x > maxX) maxX = x;
  if (y < minY) minY = y;
  if (y > maxY) maxY = y;
}

// The middle is computed on first use and kept, and Update does not reset it, so the box must be
// complete before the first call. Resort adds every point before Walk starts.
float Area::MidX() {
  if (midX == -1) midX = (maxX + minX) * 0.5f;
  return midX;
}

float Area::MidY() {
  if (midY == -1) midY = (maxY + minY) * 0.5f;
  return midY;
}

bool Area::Check(IntPoint p) const {
  const float x = static_cast<float>(p.first), y = static_cast<float>(p.second);
  return x == minX || x == maxX || y == minY || y == maxY;
}

// A node on the box edge can only go inwards: in a box with x from 0 to 10, a horizontal node at x
// = 10 faces West. Exact float comparison works because both sides come from the same integers by
// the same conversion.
bool Area::GetToward(Node& node) const {
  if (node.trend == LineTrend::horizontal) {
    if (node.x() == maxX) node.m_toward = Toward::West;
    else if (node.x() == minX) node.m_toward = Toward::East;
    else return false;
  } else {
    if (node.y() == maxY) node.m_toward = Toward::South;
    else if (node.y() == minY) node.m_toward = Toward::North;
    else return false;
  }
  return true;
}

std::string Area::ToString() {
  return FormatOrText("Area Bound: left = {0}, right = {1}, top = {2}, down = {3}, center = ({4}:{5})",
                      MakeLogArgs(minX, maxX, maxY, minY, MidX(), MidY()));
}

namespace {

// Coordinate along the node's line and the fixed one across it.
long long Along(const Node& n) { return n.trend == LineTrend::vertical ? n.data.second : n.data.first; }
bool OnLine(const Node& n, const Node& o) {
  return n.trend == LineTrend::vertical ? o.data.first == n.data.first : o.data.second == n.data.second;
}
long long AlongOf(const Node& n, const Node& o) {
  return n.trend == LineTrend::vertical ? o.data.second : o.data.first;
}

}  // namespace

Node* PolygonStack::GetStartNode() {
  Node* best = nullptr;
  for (auto& n : pool) {
    if (n->isVisited) continue;
    if (!best || n->y() > best->y() || (n->y() == best->y() && n->x() > best->x())) best = n.get();
  }
  return best;
}

// Candidates lie on the node's line and strictly ahead of its facing: from x = 10 facing West,
// vertices at 7 and 3 have distances 3 and 7, so 7 wins. Visited nodes are candidates too, since
// Walk recognises a closed path or a collision by meeting one. At equal distance an unvisited node
// replaces a visited one.
Node* PolygonStack::GetNextNode(const Node& node) {
  Node* best = nullptr;
  long long bestDist = 0;
  const long long at = Along(node);
  for (auto& o : pool) {
    if (o.get() == &node || !OnLine(node, *o)) continue;
    const long long along = AlongOf(node, *o);
    const long long d = node.IsFront() ? along - at : at - along;
    if (d <= 0) continue;
    if (!best || d < bestDist || (d == bestDist && best->isVisited && !o->isVisited)) {
      best = o.get();
      bestDist = d;
    }
  }
  return best;
}

int PolygonStack::IsBranch(const Node& node) const {
  bool less = false, greater = false;
  const long long at = Along(node);
  for (const auto& o : pool) {
    if (o.get() == &node || !OnLine(node, *o)) continue;
    const long long along = AlongOf(node, *o);
    if (along < at) less = true;
    if (along > at) greater = true;
  }
  // Bit 1 stands for a vertex at a smaller coordinate and bit 2 for one at a larger, so 3 means
  // both ways are open.
  return (less ? 1 : 0) + (greater ? 2 : 0);
}

void PolygonStack::SetNodeBranch(Node& node) {
  if (area->GetToward(node)) return;
  const int b = IsBranch(node);
  if (b == 0) {
    Log::w("Could find next point!!! ");
    return;
  }
  node.isBranch = b == 3;
  const bool vertical = node.trend == LineTrend::vertical;
  // With both ways open the box middle picks one, and Walk can reverse it later. In a box from 0
  // to 10 on both axes, a horizontal node at (7, 3) faces East, but one at (7, 8) faces West.
  if (b == 3) {
    if (vertical) {
      node.m_toward = node.y() < area->MidY() || node.x() < area->MidX() ? Toward::South : Toward::North;
    } else {
      node.m_toward = node.x() < area->MidX() || node.y() > area->MidY() ? Toward::West : Toward::East;
    }
  } else if (b == 1) {
    node.m_toward = vertical ? Toward::South : Toward::West;
  } else {
    node.m_toward = vertical ? Toward::North : Toward::East;
  }
}

bool PolygonStack::IsCross(const std::vector<Node*>& nodes, const Node& prev, const Node& next) const {
  const long long a = Along(prev), b = AlongOf(prev, next);
  for (const Node* n : nodes) {
    if (!n || n == &prev || n == &next || !OnLine(prev, *n)) continue;
    const long long v = AlongOf(prev, *n);
    if (prev.IsFront() ? (v > a && v < b) : (v < a && v > b)) return true;
  }
  return false;
}

std::vector<IntPath> PolygonStack::GetSolution() {
  std::vector<IntPath> out;
  for (auto& path : paths) {
    IntPath p;
    while (!path.empty()) {
      p.push_back(path.back()->data);
      path.pop_back();
    }
    out.push_back(std::move(p));
  }
  return out;
}

void PolygonStack::FailNoNext(const Node& node, int processed) {
  Log::w("找不到下一个节点！！！ 上一节点：{0}，已处理节点：{1}", node.ToString(), processed);
  std::string dump;
  for (const auto& n : pool) dump += n->ToString() + "\n";
  // An exception from the write must stop here: if it reached the handler in Resort, this failed
  // walk would be reported as true.
  try {
    Log::write(dump);
  } catch (const std::exception& e) {
    Log::e(e.what());
  }
}

bool PolygonStack::Walk(std::vector<IntPath>& out) {
  const int size = static_cast<int>(pool.size());
  // Backtracking re-walks vertices; a walk longer than this does not end.
  const long long maxSteps = 16LL * size * size + 64;
  long long steps = 0;
  int processed = 0;
  LineTrend trend = LineTrend::horizontal;
  for (;;) {
    if (processed >= size) {
      out = GetSolution();
      return true;
    }
    if (size - processed < 4) {
      Log::w("顶点池剩下 {0} 个顶点，不足以完成包围", size - processed);
      return false;
    }
    paths.emplace_back();
    std::vector<Node*>& path = paths.back();
    Node* start = GetStartNode();
    start->trend = trend;
    start->isVisited = true;
    path.push_back(start);
    Node* next = GetNextNode(*start);
    ++processed;
    if (!next) {
      FailNoNext(*start, processed);
      return false;
    }
    while (!next->Compare(*start)) {
      if (++steps > maxSteps) throw std::runtime_error("the outline walk does not end");
      if (next->isVisited) {
        if (branches.empty()) break;
        next = branches.back();
        branches.pop_back();
        // Everything after the branch, and the branch itself, is released, which keeps processed
        // equal to the number of visited nodes. With path A B C D and branch B, the count drops
        // from 4 to 1, then B is added again facing the other way.
        for (;;) {
          Node* top = path.back();
          path.pop_back();
          top->isVisited = false;
          --processed;
          if (top == next) break;
        }
        next->Reverse();
        next->isBranch = false;
        // The released nodes had flipped the trend, so it goes back to the branch's own before the
        // next turn.
        trend = next->trend;
      } else {
        // Edges alternate between the axes. The new trend must be on the node before
        // SetNodeBranch, which reads it to choose the facing.
        trend = trend == LineTrend::horizontal ? LineTrend::vertical : LineTrend::horizontal;
        next->trend = trend;
        SetNodeBranch(*next);
        if (next->isBranch) branches.push_back(next);
      }
      next->isVisited = true;
      path.push_back(next);
      Node* current = next;
      next = GetNextNode(*current);
      ++processed;
      if (!next) {
        FailNoNext(*current, processed);
        return false;
      }
    }
    // Branches left over belong to the finished path; a later path must not backtrack into them.
    branches.clear();
  }
}

bool PolygonStack::Resort(const std::vector<IntPath>& solution, std::vector<IntPath>& out) {
  out.clear();
  paths.clear();
  branches.clear();
  pool.clear();
  area.reset();
  if (solution.empty() || solution.front().empty()) {
    Log::w("顶点池剩下 {0} 个顶点，不足以完成包围", 0);
    return false;
  }
  area = std::make_unique<Area>(solution.front().front());
  for (const IntPath& poly : solution)
    for (const IntPoint& p : poly) {
      area->Update(p);
      // The id is the node's index in the pool, hence unique even for points with equal
      // coordinates. Nodes are allocated one by one, so pointers to them survive growth of the
      // pool.
      pool.push_back(std::make_unique<Node>(static_cast<int>(pool.size()), p));
    }
  try {
    return Walk(out);
  } catch (const std::exception& e) {
    // The step limit in Walk ends here. The paths so far, including the one still open, are
    // returned with true, unlike a walk that returned false.
    Log::e(e.what());
    out = GetSolution();
    return true;
  }
}

void PolygonStack::Destroy() {
  branches.clear();
  paths.clear();
  pool.clear();
  area.reset();
}

}  // namespace Drennel
