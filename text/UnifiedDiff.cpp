#include "text/UnifiedDiff.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace colvane {

namespace {

// Each line with its LF, if it has one.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t lf = text.find('\n', at);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

enum class Op : std::uint8_t { Keep, Remove, Add };

// Beyond this many differences the search would hold D^2 positions; the middle is then replaced whole.
constexpr std::ptrdiff_t kMostSearched = 2000;

// The edit script of a[0..n) into b[0..m), by Myers' greedy search, or nothing past the bound.
bool MyersScript(const std::string_view* a, std::ptrdiff_t n, const std::string_view* b, std::ptrdiff_t m,
                 std::vector<Op>& script) {
    const std::ptrdiff_t most = std::min(n + m, kMostSearched);
    const std::ptrdiff_t offset = most + 1;
    std::vector<std::ptrdiff_t> v(static_cast<std::size_t>(2 * most + 3), 0);
    std::vector<std::vector<std::ptrdiff_t>> trace;
    for (std::ptrdiff_t d = 0; d <= most; ++d) {
        trace.push_back(std::vector<std::ptrdiff_t>(v.begin() + (offset - d - 1), v.begin() + (offset + d + 2)));
        for (std::ptrdiff_t k = -d; k <= d; k += 2) {
            std::ptrdiff_t x;
            if (k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1])) {
                x = v[offset + k + 1];
            } else {
                x = v[offset + k - 1] + 1;
            }
            std::ptrdiff_t y = x - k;
            while (x < n && y < m && a[x] == b[y]) ++x, ++y;
            v[offset + k] = x;
            if (x < n || y < m) continue;
            // Walk back through the snapshots: each holds v before step d, for k in [-d-1, d+1].
            std::vector<Op> reversed;
            std::ptrdiff_t cx = n, cy = m;
            for (std::ptrdiff_t back = d; back > 0; --back) {
                const std::vector<std::ptrdiff_t>& before = trace[static_cast<std::size_t>(back)];
                const auto at = [&](std::ptrdiff_t kk) { return before[static_cast<std::size_t>(kk + back + 1)]; };
                const std::ptrdiff_t ck = cx - cy;
                const bool down = ck == -back || (ck != back && at(ck - 1) < at(ck + 1));
                const std::ptrdiff_t pk = down ? ck + 1 : ck - 1;
                const std::ptrdiff_t px = at(pk);
                const std::ptrdiff_t py = px - pk;
                while (cx > (down ? px : px + 1) && cy > (down ? py + 1 : py)) {
                    reversed.push_back(Op::Keep);
                    --cx, --cy;
                }
                reversed.push_back(down ? Op::Add : Op::Remove);
                if (down) --cy; else --cx;
            }
            while (cx > 0 && cy > 0) {
                reversed.push_back(Op::Keep);
                --cx, --cy;
            }
            script.insert(script.end(), reversed.rbegin(), reversed.rend());
            return true;
        }
    }
    return false;
}

void AppendRange(std::string& out, char sign, std::size_t start, std::size_t count) {
    out.push_back(sign);
    // An empty range names the line before it, as diff does.
    out += std::to_string(count == 0 ? start : start + 1);
    if (count != 1) out += "," + std::to_string(count);
}

void AppendLine(std::string& out, char sign, std::string_view line) {
    out.push_back(sign);
    out.append(line);
    if (line.empty() || line.back() != '\n') out.append("\n\\ No newline at end of file\n");
}

}  // namespace

std::string UnifiedDiff(std::string_view before, std::string_view after, std::string_view oldName,
                        std::string_view newName) {
    if (before == after) return {};
    const std::vector<std::string_view> a = SplitLines(before);
    const std::vector<std::string_view> b = SplitLines(after);

    // The common start and end are kept as they are; only the middle is searched.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;

    std::vector<Op> script(head, Op::Keep);
    const auto n = static_cast<std::ptrdiff_t>(a.size() - head - tail);
    const auto m = static_cast<std::ptrdiff_t>(b.size() - head - tail);
    if (!MyersScript(a.data() + head, n, b.data() + head, m, script)) {
        script.insert(script.end(), static_cast<std::size_t>(n), Op::Remove);
        script.insert(script.end(), static_cast<std::size_t>(m), Op::Add);
    }
    script.insert(script.end(), tail, Op::Keep);

    std::string out = "--- ";
    out.append(oldName);
    out.append("\n+++ ");
    out.append(newName);
    out.push_back('\n');

    constexpr std::size_t kContext = 3;
    // Positions in a and b at each step of the script.
    std::vector<std::size_t> ai(script.size() + 1), bi(script.size() + 1);
    for (std::size_t s = 0; s < script.size(); ++s) {
        ai[s + 1] = ai[s] + (script[s] != Op::Add);
        bi[s + 1] = bi[s] + (script[s] != Op::Remove);
    }
    std::size_t s = 0;
    while (s < script.size()) {
        if (script[s] == Op::Keep) {
            ++s;
            continue;
        }
        // A hunk: from kContext keeps before the first change to kContext keeps after the last
        // change that is not more than 2 * kContext keeps from the next.
        const std::size_t start = s >= kContext ? s - kContext : 0;
        std::size_t end = s;
        for (;;) {
            while (end < script.size() && script[end] != Op::Keep) ++end;
            std::size_t next = end;
            while (next < script.size() && script[next] == Op::Keep) ++next;
            if (next < script.size() && next - end <= 2 * kContext) {
                end = next;
                continue;
            }
            end = std::min(end + kContext, script.size());
            break;
        }
        out += "@@ ";
        AppendRange(out, '-', ai[start], ai[end] - ai[start]);
        out.push_back(' ');
        AppendRange(out, '+', bi[start], bi[end] - bi[start]);
        out += " @@\n";
        for (std::size_t i = start; i < end; ++i) {
            switch (script[i]) {
                case Op::Keep: AppendLine(out, ' ', a[ai[i]]); break;
                case Op::Remove: AppendLine(out, '-', a[ai[i]]); break;
                case Op::Add: AppendLine(out, '+', b[bi[i]]); break;
            }
        }
        s = end;
    }
    return out;
}

}  // namespace colvane
