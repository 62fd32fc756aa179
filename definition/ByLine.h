#pragma once
// Findings put in line order, those of one line in the order they were found. Sorted over
// positions with std::sort: std::stable_sort's buffer trips the sanitizer build's allocation
// check with this standard library.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace colvane {

// T has a `line`.
template <class T>
void SortByLine(std::vector<T>& findings) {
    std::vector<std::size_t> order(findings.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return findings[a].line != findings[b].line ? findings[a].line < findings[b].line : a < b;
    });
    std::vector<T> sorted;
    sorted.reserve(order.size());
    for (const std::size_t i : order) sorted.push_back(std::move(findings[i]));
    findings = std::move(sorted);
}

}  // namespace colvane
