// mahjong-solve-rates: how often a random deal of each layout can be cleared. Authors run
// it after changing layouts; the test suite only tries a handful of deals.
//
//   mahjong-solve-rates <source folder> [deals per layout] [node limit] [first] [last]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/random.h"
#include "mahjong/mahjong_layout.h"
#include "mahjong/mahjong_solver.h"
#include "mahjong_levels_converter.h"

namespace {

// Outcome of all deals of one layout. The three counters add up to the number of deals, and read
// stays false until the source has parsed, which lets the report tell an unreadable file from a
// layout where nothing was cleared.
struct Rates {
    int solved = 0, unsolvable = 0, gaveUp = 0;
    std::vector<int64_t> solvedNodes;
    double seconds = 0;
    bool read = false;
};

// Builds the board and solver once and reuses them for every deal, so a deal costs only the
// shuffle and the search. Its results are local and returned by value, as main runs it on several
// threads at once.
Rates Measure(const std::filesystem::path& file, int layout, int deals, int64_t limit) {
    Rates rates;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<ks::MahjongLayoutTile> tiles;
    if (!in || !ks::MahjongLevelsConverter::ParseSource(text.str(), tiles, nullptr)) return rates;
    rates.read = true;
    const ks::MahjongLayout board(tiles);
    ks::MahjongSolver solver(board);
    solver.nodeLimit = limit;
    const auto start = std::chrono::steady_clock::now();
    // The seed depends only on layout and deal, so a rerun uses the same seeds whichever thread
    // takes the layout: layout 3, deal 7 gets 1003007.
    for (int d = 0; d < deals; ++d) {
        // Other seeds than the test suite's, so the two measure different deals.
        ks::Random random(static_cast<uint64_t>(1000000 + 1000 * layout + d));
        const auto result = solver.Solve(ks::MahjongLayout::DealKinds(random));
        switch (result.outcome) {
            case ks::MahjongSolveOutcome::SOLVED:
                ++rates.solved;
                rates.solvedNodes.push_back(result.nodes);
                break;
            case ks::MahjongSolveOutcome::UNSOLVABLE:
                ++rates.unsolvable;
                break;
            case ks::MahjongSolveOutcome::GAVE_UP:
                ++rates.gaveUp;
                break;
        }
    }
    rates.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The report takes the median from the middle and the maximum from the back, so it needs this
    // order.
    std::sort(rates.solvedNodes.begin(), rates.solvedNodes.end());
    return rates;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: mahjong-solve-rates <source folder> [deals] [node limit] [first] "
                     "[last]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int deals = argc > 2 ? std::atoi(argv[2]) : 200;
    const int64_t limit = argc > 3 ? std::atoll(argv[3]) : 200000;
    const int first = argc > 4 ? std::atoi(argv[4]) : 1;
    const int last = argc > 5 ? std::atoi(argv[5]) : 50;
    // One slot per layout, sized before a thread starts: workers write to different elements
    // without a lock, and the vector never moves under them. A reversed range gives no slots.
    std::vector<Rates> all(static_cast<size_t>(std::max(0, last - first + 1)));
    std::atomic<int> next{first};
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the count is unknown; one worker must still run.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned w = 0; w < threads; ++w)
        workers.emplace_back([&] {
            // The atomic step gives each number to exactly one worker. With first 11, layout 13
            // lands in slot 2.
            for (int n = next++; n <= last; n = next++)
                all[static_cast<size_t>(n - first)] =
                    Measure(folder / ks::MahjongLevelsConverter::SourceName(n), n, deals, limit);
        });
    // Every slot must be written before the table reads it.
    for (auto& w : workers) w.join();
    std::printf("layout  cleared  no-way  gave-up  cleared%%  nodes(median/max)  seconds\n");
    int totalSolved = 0, total = 0;
    bool ok = true;
    for (int n = first; n <= last; ++n) {
        const Rates& r = all[static_cast<size_t>(n - first)];
        if (!r.read) {
            std::printf("%6d  cannot be read\n", n);
            ok = false;
            continue;
        }
        // Counts only cleared deals. For an even count this is the upper of the two middle values:
        // of 4, the third.
        const int64_t median = r.solvedNodes.empty() ? 0 : r.solvedNodes[r.solvedNodes.size() / 2];
        const int64_t most = r.solvedNodes.empty() ? 0 : r.solvedNodes.back();
        std::printf("%6d  %7d  %6d  %7d  %7.1f  %8lld/%-8lld  %7.1f\n", n, r.solved, r.unsolvable,
                    r.gaveUp, 100.0 * r.solved / std::max(1, deals), static_cast<long long>(median),
                    static_cast<long long>(most), r.seconds);
        totalSolved += r.solved;
        total += deals;
    }
    std::printf("all     %7d of %d deals cleared (%.1f%%)\n", totalSolved, total,
                100.0 * totalSolved / std::max(1, total));
    // Only unreadable layouts fail the run; a poor clearing rate does not.
    return ok ? 0 : 1;
}
