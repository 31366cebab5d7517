// The hex map toolkit against plain data structures, each pair alternated inside one benchmark so
// the `ratio` counter (toolkit time / baseline time) is measured under the same load:
// - reachability over a 256 x 256 road whose end is cut off, against a breadth-first search of the
//   same cells as a flat array of offset indices;
// - 1,000 node creations in sequence, against entering the same records into two hash maps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <unordered_map>
#include <vector>

#include "engine/core/Player.h"
#include "engine/scene/GameObject.h"
#include "mapeditor/hexmap/HexLayout.h"
#include "mapeditor/hexmap/MapDataContainer.h"

using namespace HexMapEditor;
using engine::Vector2Int;
using engine::Vector3Int;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSide = 256;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Flat-array breadth-first search over offset cells (even-q neighbours), the end unreachable.
bool FlatReach(const std::vector<char>& road, int start, int end, std::vector<int>& queue, std::vector<char>& seen) {
  static const int kEven[6][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {0, 1}};
  static const int kOdd[6][2] = {{1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}};
  std::fill(seen.begin(), seen.end(), 0);
  queue.clear();
  queue.push_back(start);
  seen[static_cast<size_t>(start)] = 1;
  for (size_t head = 0; head < queue.size(); ++head) {
    const int col = queue[head] % kSide, row = queue[head] / kSide;
    const auto& dirs = (col & 1) ? kOdd : kEven;
    for (const auto& d : dirs) {
      const int c = col + d[0], r = row + d[1];
      if (c < 0 || r < 0 || c >= kSide || r >= kSide) continue;
      const int i = r * kSide + c;
      if (seen[static_cast<size_t>(i)] || !road[static_cast<size_t>(i)]) continue;
      if (i == end) return true;
      seen[static_cast<size_t>(i)] = 1;
      queue.push_back(i);
    }
  }
  return false;
}

void BM_CanMoveToVsFlatSearch(benchmark::State& state) {
  a_MapSizeSet set;
  set.mapSize = kSide;
  set.origin = {0, 0};
  const a_Layout layout(set);
  CubeSet road;
  std::vector<char> flat(static_cast<size_t>(kSide) * kSide, 0);
  // Every cell but a wall around the far corner cell.
  const Vector2Int far(kSide - 1, kSide - 1);
  for (int c = 0; c < kSide; ++c)
    for (int r = 0; r < kSide; ++r) {
      const bool wall = (c >= kSide - 3 && r >= kSide - 3) && !(c == far.x && r == far.y);
      if (wall) continue;
      road.insert(layout.QddqToCube({c, r}));
      flat[static_cast<size_t>(r) * kSide + c] = 1;
    }
  const Vector3Int start = layout.QddqToCube({0, 0}), end = layout.QddqToCube(far);
  std::vector<int> queue;
  std::vector<char> seen(flat.size());
  double toolkit = 0, baseline = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(a_Layout::CanMoveTo(start, end, road));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(FlatReach(flat, 0, far.y * kSide + far.x, queue, seen));
    const auto t2 = Clock::now();
    toolkit += Seconds(t0, t1);
    baseline += Seconds(t1, t2);
  }
  state.counters["ratio"] = baseline > 0 ? toolkit / baseline : 0;
}
BENCHMARK(BM_CanMoveToVsFlatSearch)->Unit(benchmark::kMillisecond);

void BM_CreatVsTwoHashMaps(benchmark::State& state) {
  a_MapSizeSet set;
  set.mapSize = 40;
  set.origin = {0, 0};
  const a_Layout layout(set);
  engine::GameObject* tmpl = engine::GameObject::Create("model");
  a_MapDataContainer container(layout, nullptr, "Interaction", true);
  std::vector<a_MapNode> records;
  for (int i = 0; i < 1000; ++i) {
    a_MapNode n;
    n.type = a_MapNodeType::Interaction;
    n.pos = layout.QddqToCube({i % 40, i / 40});
    n.objArea = CubeList{};
    n.go = tmpl;
    records.push_back(n);
  }
  double toolkit = 0, baseline = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (const a_MapNode& r : records) benchmark::DoNotOptimize(container.Creat(r));
    const auto t1 = Clock::now();
    std::unordered_map<int, a_MapNode> byId;
    std::unordered_map<Vector3Int, int, engine::Vector3IntHash> byCell;
    int id = 1;
    for (const a_MapNode& r : records) {
      byId.emplace(id, r);
      byCell.emplace(r.pos, id);
      ++id;
    }
    benchmark::DoNotOptimize(byCell.size());
    const auto t2 = Clock::now();
    toolkit += Seconds(t0, t1);
    baseline += Seconds(t1, t2);
    state.PauseTiming();
    container.Clear();
    state.ResumeTiming();
  }
  state.counters["ratio"] = baseline > 0 ? toolkit / baseline : 0;
  engine::Player::Reset();
}
BENCHMARK(BM_CreatVsTwoHashMaps)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

