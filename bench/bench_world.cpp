// World-map geometry: the quadtree search against a linear scan of the same rectangles, a culling
// frame (one camera query and 200 element moves) with its allocation count, and A* on a maze with
// the binary-heap open list against the same search over a linear open list. Each measured figure
// also times its baseline in the same run and reports `ratio` = measured time / baseline time, as every benchmark does.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/camera/CameraManager.h"
#include "world/spatial/AStar.h"
#include "world/spatial/QuadTree.h"
#include "world/spatial/QuadTreeManager.h"

#include "AllocationCounter.h"

using benchsupport::gAllocations;

namespace {

using QuadTree::Quad;
using Clock = std::chrono::steady_clock;

// Shared input for the benchmarks: 10000 small rectangles and 256 larger query areas. The fixed
// seed repeats the same set on each run of a build, so timings stay comparable.
struct Scene {
  std::vector<Quad> rects;
  std::vector<Quad> queries;
  Scene() {
    std::mt19937 rng(5);
    // A corner is below 990 and a side at most 10, so rectangles stay within the 0 to 1000 square
    // the tree covers. Queries stay inside too, at 900 + 100.
    std::uniform_real_distribution<float> pos(0, 990), size(1, 10), q(0, 900), qs(20, 100);
    for (int i = 0; i < 10000; ++i) {
      const float x = pos(rng), y = pos(rng);
      rects.emplace_back(x, y, x + size(rng), y + size(rng));
    }
    for (int i = 0; i < 256; ++i) {
      const float x = q(rng), y = q(rng);
      queries.emplace_back(x, y, x + qs(rng), y + qs(rng));
    }
  }
};

// Built on first use and then shared read-only; code that moves rectangles has to work on a copy.
const Scene& TheScene() {
  static const Scene s;
  return s;
}

// Clears the caller's buffer but keeps its capacity, so repeated queries stop allocating once it
// has grown.
size_t LinearScan(const Scene& s, const Quad& q, std::vector<int>& out) {
  out.clear();
  for (size_t i = 0; i < s.rects.size(); ++i)
    if (q.Intersects(s.rects[i])) out.push_back(static_cast<int>(i));
  return out.size();
}

// Mean time of one call, loop overhead included. calls must be above zero, and fn receives the
// index 0 to calls - 1 so it can vary its input.
template <class Fn>
double NanosPerCall(int calls, Fn&& fn) {
  const auto t0 = Clock::now();
  for (int i = 0; i < calls; ++i) fn(i);
  return std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / calls;
}

void BM_LinearScanQuery(benchmark::State& state) {
  const Scene& s = TheScene();
  std::vector<int> out;
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(LinearScan(s, s.queries[i++ % s.queries.size()], out));
}
BENCHMARK(BM_LinearScanQuery);

void BM_QuadTreeQuery(benchmark::State& state) {
  const Scene& s = TheScene();
  QuadTree::QuadTree<int> tree(8, 0, 0, 1000, 1000);
  // Building the tree stays outside the timed loop; the index doubles as the stored value,
  // matching what LinearScan returns.
  for (size_t i = 0; i < s.rects.size(); ++i) tree.Insert(static_cast<int>(i), s.rects[i]);
  std::vector<int> out;
  size_t i = 0;
  const auto t0 = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(tree.SearchArea(s.queries[i++ % s.queries.size()], out));
  // The clock is read before the library's iteration count is used as divisor, and the count is
  // final once the loop has ended.
  const double treeNs = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() /
                        static_cast<double>(state.iterations());
  // 512 calls go twice through the 256 queries, so the baseline averages over the whole set.
  const double linearNs = NanosPerCall(512, [&](int k) { benchmark::DoNotOptimize(LinearScan(s, s.queries[k % 256], out)); });
  state.counters["ratio"] = treeNs / linearNs;
}
BENCHMARK(BM_QuadTreeQuery);

// One frame of the world map: 200 elements move, then the camera query runs.
void BM_CullingFrame(benchmark::State& state) {
  using Vorkelgame::Core::QuadTree::Runtime::QuadTreeManager;
  const Scene& s = TheScene();
  auto* go = engine::GameObject::Create("Main Camera");
  auto* cam = go->AddComponent<engine::Camera>();
  go->transform()->set_position({500, 60, 500});
  go->transform()->set_eulerAngles({90, 0, 0});
  Vorkelgame::CameraManager::Instance().RegistCamera(Vorkelgame::CameraManager::ECameraType::Main, cam);
  QuadTreeManager& m = QuadTreeManager::Instance();
  m.Init(8, 0, 1, 0, 500, 0, 500, 1000, 1000, 4, 0, 4);
  for (size_t i = 0; i < s.rects.size(); ++i) {
    const Quad& r = s.rects[i];
    // Elements are given by centre and size: a rectangle from (10, 20) to (14, 26) becomes centre
    // (12, 23), size 4 by 6. The rectangle's Y becomes world Z.
    m.AddElement(static_cast<int>(i), (r.MinX + r.MaxX) / 2, 0, (r.MinY + r.MaxY) / 2, r.MaxX - r.MinX, r.MaxY - r.MinY);
  }
  int frame = 0;
  auto runFrame = [&] {
    for (int k = 0; k < 200; ++k) {
      // Each frame moves the next 200 ids and wraps after 50 frames. In frame 51, k = 3 gives id
      // 10203 % 10000 = 203, which takes the centre of rectangle 203 * 7 + 3 = 1424.
      const int id = (frame * 200 + k) % 10000;
      const Quad& r = s.rects[(id * 7 + frame % 4) % 10000];  // moves that repeat every 200 frames
      m.UpdateElement(id, (r.MinX + r.MaxX) / 2, 0, (r.MinY + r.MaxY) / 2, 4, 4);
    }
    benchmark::DoNotOptimize(m.SearchElementByMainCamera().size());
    ++frame;
  };
  // Warm-up goes through the repeating moves before counting starts, so growth of containers in
  // the first frames does not show up as allocations per frame.
  for (int warm = 0; warm < 400; ++warm) runFrame();
  // Taken after the warm-up and before the loop; the difference divided by the iterations is the
  // per-frame figure.
  const long before = gAllocations.load();
  const auto t0 = Clock::now();
  for (auto _ : state) runFrame();
  const double frameNs = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() /
                         static_cast<double>(state.iterations());
  state.counters["allocations_per_frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
  // Baseline: the same frame over a flat array: 200 rectangles overwritten, then every element scanned.
  Scene flat = s;
  std::vector<int> out;
  // Read while the manager still holds the camera's area, so the scan searches the same region;
  // Clear and Destroy come later.
  const Quad area = m.CameraVisualArea();
  const double scanNs = NanosPerCall(64, [&](int f) {
    for (int k = 0; k < 200; ++k) {
      const int id = (f * 200 + k) % 10000;
      const Quad& r = s.rects[(id * 7 + f % 4) % 10000];
      const float cx = (r.MinX + r.MaxX) / 2, cz = (r.MinY + r.MaxY) / 2;
      // Half extents of 2 reproduce the 4 by 4 size passed to UpdateElement, and the id and source
      // formulas match runFrame.
      flat.rects[id] = Quad(cx - 2, cz - 2, cx + 2, cz + 2);
    }
    benchmark::DoNotOptimize(LinearScan(flat, area, out));
  });
  state.counters["ratio"] = frameNs / scanNs;
  m.Clear();
  QuadTreeManager::Destroy();
  Vorkelgame::CameraManager::Destroy();
}
BENCHMARK(BM_CullingFrame);

// A 512 x 512 maze (walls on even cells) with some walls knocked out so paths can branch.
Vorkelgame::AStar& Maze() {
  // The maze is carved once and kept for the rest of the process, so both searches run on
  // identical cells and carving is not timed.
  static Vorkelgame::AStar* maze = [] {
    const int n = 512;
    auto* a = new Vorkelgame::AStar(n, n);
    for (int x = 0; x < n; ++x)
      for (int z = 0; z < n; ++z) a->SetCell(x, z, false);
    std::mt19937 rng(9);
    // Depth-first carving with an explicit stack, which avoids recursion as deep as the longest
    // corridor. Starting at (1, 1) and moving by two keeps the carved nodes on odd coordinates.
    std::vector<std::pair<int, int>> stack{{1, 1}};
    a->SetCell(1, 1, true);
    const int dirs[4][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
    while (!stack.empty()) {
      auto [x, z] = stack.back();
      std::vector<int> open;
      for (int d = 0; d < 4; ++d) {
        const int nx = x + dirs[d][0], nz = z + dirs[d][1];
        // The bounds leave the outer cells as walls. From 509 a step would reach 511, which fails
        // nx < 511, so 509 is the highest node and serves as the goal.
        if (nx > 0 && nz > 0 && nx < n - 1 && nz < n - 1 && !a->GetCellWalkable(nx, nz)) open.push_back(d);
      }
      if (open.empty()) {
        // A node with no uncarved neighbour is dropped, and carving resumes from the one before it
        // until the stack is empty.
        stack.pop_back();
        continue;
      }
      const int d = open[rng() % open.size()];
      // Opens the wall halfway and then the target: from (1, 1) in direction 0, cells (2, 1) and
      // (3, 1) become walkable.
      a->SetCell(x + dirs[d][0] / 2, z + dirs[d][1] / 2, true);
      a->SetCell(x + dirs[d][0], z + dirs[d][1], true);
      stack.emplace_back(x + dirs[d][0], z + dirs[d][1]);
    }
    std::uniform_int_distribution<int> cell(1, n - 2);
    // 21845 random openings inside the border. Repeated or already open cells change nothing, so
    // fewer walls than that disappear.
    for (int i = 0; i < n * n / 12; ++i) a->SetCell(cell(rng), cell(rng), true);
    return a;
  }();
  return *maze;
}

void BM_AStarMazeLinearList(benchmark::State& state) {
  Vorkelgame::AStar& a = Maze();
  for (auto _ : state) benchmark::DoNotOptimize(a.FindPathLinear(1, 1, 509, 509).size());
}
BENCHMARK(BM_AStarMazeLinearList)->Unit(benchmark::kMillisecond);

void BM_AStarMazeHeap(benchmark::State& state) {
  Vorkelgame::AStar& a = Maze();
  size_t steps = 0;
  const auto t0 = Clock::now();
  // Keeps the size of the last path for the steps counter; start and goal are the same in each
  // iteration.
  for (auto _ : state) benchmark::DoNotOptimize(steps = a.FindPath(1, 1, 509, 509).size());
  const double heapNs = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() /
                        static_cast<double>(state.iterations());
  // Two runs are enough for a baseline in the millisecond range and keep the slower search from
  // dominating the benchmark's duration.
  const double linearNs = NanosPerCall(2, [&](int) { benchmark::DoNotOptimize(a.FindPathLinear(1, 1, 509, 509).size()); });
  state.counters["ratio"] = heapNs / linearNs;
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_AStarMazeHeap)->Unit(benchmark::kMillisecond);

}  // namespace

