#pragma once
// Re-walks the outline vertices of a union of axis-aligned rectangles into closed rectilinear
// paths: from the top-most, right-most free vertex along alternating horizontal and vertical
// edges to the nearest vertex, backtracking to the last branching vertex when it runs into a used
// one. Warnings and the error of a failed walk go through the log front end.
//
// A walk that keeps backtracking without end is cut off after a bounded number of steps and
// reported as a failure of the walk (the paths so far are returned).
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Drennel {

using IntPoint = std::pair<long long, long long>;
using IntPath = std::vector<IntPoint>;

enum class Toward { East = 0, South = 1, West = 2, North = 3 };
enum class LineTrend { horizontal = 0, vertical = 1 };

const char* ToName(Toward t);
const char* ToName(LineTrend t);

class Node {
 public:
  Node(int id_, IntPoint data_) : id(id_), data(data_) {}

  int id;
  bool isVisited = false;
  bool isBranch = false;
  LineTrend trend = LineTrend::horizontal;
  IntPoint data;
  Toward m_toward = Toward::West;

  float x() const { return static_cast<float>(data.first); }
  float y() const { return static_cast<float>(data.second); }
  Toward toward() const { return m_toward; }
  void set_toward(Toward t) { m_toward = t; }
  // Facing North or East, the directions of growing coordinate.
  bool IsFront() const { return m_toward == Toward::North || m_toward == Toward::East; }
  bool Compare(const Node& other) const { return id == other.id; }
  void Reverse() { m_toward = static_cast<Toward>((static_cast<int>(m_toward) + 2) % 4); }
  std::string ToString() const;
};

class Area {
 public:
  explicit Area(IntPoint p);
  float minX, minY, maxX, maxY;
  float midX = -1, midY = -1;  // -1: not computed yet

  void Update(IntPoint p);
  float MidX();
  float MidY();
  // On one of the four box lines.
  bool Check(IntPoint p) const;
  // Sets the node's facing from the box line matching its trend; false on neither line.
  bool GetToward(Node& node) const;
  std::string ToString();
};

class PolygonStack {
 public:
  // Returns false (and leaves `out` empty) when the vertices cannot be closed into paths.
  bool Resort(const std::vector<IntPath>& solution, std::vector<IntPath>& out);
  // Each path's stack emptied top first (last vertex back to the start).
  std::vector<IntPath> GetSolution();
  Node* GetStartNode();
  Node* GetNextNode(const Node& node);
  void SetNodeBranch(Node& node);
  int IsBranch(const Node& node) const;
  bool IsCross(const std::vector<Node*>& nodes, const Node& prev, const Node& next) const;
  void Destroy();

  std::vector<Node*> branches;
  std::vector<std::vector<Node*>> paths;
  std::vector<std::unique_ptr<Node>> pool;
  std::unique_ptr<Area> area;

 private:
  bool Walk(std::vector<IntPath>& out);
  void FailNoNext(const Node& node, int processed);
};

}  // namespace Drennel
