#include "castle_price_design.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ks {

std::vector<std::vector<int>> CastleShares(const std::vector<int>& levelEmeralds, int castles) {
    std::vector<std::vector<int>> shares(static_cast<size_t>(std::max(0, castles)));
    for (size_t i = 0; i < levelEmeralds.size() && !shares.empty(); ++i) {
        const size_t k = std::min(shares.size() - 1, i / CastlePriceDesign::kLevelsPerCastle);
        shares[k].push_back(levelEmeralds[i]);
    }
    return shares;
}

std::vector<int> CastleTotals(const std::vector<std::vector<int>>& shares,
                              const CastlePriceDesign& design) {
    std::vector<int> totals(shares.size(), 0);
    if (shares.empty()) return totals;
    // What may have been spent in all by the end of each castle's levels.
    std::vector<int> budget(shares.size());
    long long sum = design.startingEmeralds;
    for (size_t k = 0; k < shares.size(); ++k) {
        for (int e : shares[k]) sum += std::max(0, e);
        budget[k] = static_cast<int>(std::floor(static_cast<double>(sum) * design.share));
    }
    // Totals on a straight rising line a + b * k: the first castle as dear as its own levels
    // allow, then the steepest rise every later running sum still affords.
    double a = budget[0], b = 1e9;
    for (size_t k = 1; k < budget.size(); ++k) {
        const double n = static_cast<double>(k + 1);
        b = std::min(b, (budget[k] - n * a) / (n * (n - 1) / 2));
    }
    if (budget.size() == 1) b = 0;
    if (b < 1 && budget.size() > 1) {
        // Too little to rise from there: start lower and rise by one emerald a castle.
        b = 1;
        for (size_t k = 0; k < budget.size(); ++k) {
            const double n = static_cast<double>(k + 1);
            a = std::min(a, (budget[k] - n * (n - 1) / 2) / n);
        }
    }
    for (size_t k = 0; k < totals.size(); ++k)
        totals[k] = std::max(1, static_cast<int>(std::floor(a + b * static_cast<double>(k))));
    return totals;
}

std::vector<int> PartPrices(const std::vector<CastlePricePart>& parts, int total, int firstPrice) {
    std::vector<int> prices(parts.size(), 1);
    if (parts.empty()) return prices;
    total = std::max(total, static_cast<int>(parts.size()));
    // Size counts, but within bounds: a part's frame can be far larger than what it paints
    // (glows, things scattered over the picture).
    std::vector<double> sizes;
    for (const CastlePricePart& p : parts) sizes.push_back(std::sqrt(std::max(1.0, p.area)));
    std::vector<double> sorted = sizes;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    std::vector<double> weight(parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
        weight[i] = (1 + 0.45 * (parts[i].phase - 1)) * std::clamp(sizes[i] / median, 0.6, 1.6);
    // The cheapest part of the first layer, which may be given a fixed price.
    size_t first = parts.size();
    if (firstPrice > 0) {
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].phase == 1 && (first == parts.size() || weight[i] < weight[first]))
                first = i;
    }
    int fixed = 0;
    if (first < parts.size()) {
        prices[first] = firstPrice;
        fixed = firstPrice;
    }
    double sum = 0;
    for (size_t i = 0; i < parts.size(); ++i)
        if (i != first) sum += weight[i];
    const int rest = total - fixed;
    int assigned = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i == first) continue;
        prices[i] = std::max(1, static_cast<int>(std::lround(rest * weight[i] / sum)));
        assigned += prices[i];
    }
    // Rounding leaves the sum a little off: take it from or give it to the dearest parts.
    std::vector<size_t> order;
    for (size_t i = 0; i < parts.size(); ++i)
        if (i != first) order.push_back(i);
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return weight[a] > weight[b]; });
    for (size_t n = 0; assigned != rest && !order.empty(); ++n) {
        const size_t i = order[n % order.size()];
        if (assigned < rest) {
            ++prices[i];
            ++assigned;
        } else if (prices[i] > 1) {
            --prices[i];
            --assigned;
        } else if (n > 4 * order.size()) {
            break;  // every part is at 1 already
        }
    }
    return prices;
}

}  // namespace ks
