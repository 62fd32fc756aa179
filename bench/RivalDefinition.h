#pragma once
// The rivals' reading of compare.py's definition, as bench/configparser_ini.py reads it: the
// title line skipped, CR dropped, cells split at commas and trimmed, plain decimal sizes; for
// each element its three entries (default, comment, type name) under Section, Section_EXPLAIN
// and Section_DIVISION.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace rival {

inline std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) text.remove_suffix(1);
    return text;
}

// Calls entry(section, key, value) for every entry the definition at `path` gives, in the
// order configparser_ini.py sets them. False when the file cannot be read.
template <class Entry>
bool ForEachEntry(const char* path, Entry&& entry) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    std::string text;
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
    std::fclose(file);
    std::size_t at = text.find('\n');
    if (at == std::string::npos) return true;
    ++at;
    std::vector<std::string_view> cells;
    std::string sections[3], key, explain;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        cells.clear();
        for (std::size_t from = 0;;) {
            const std::size_t comma = line.find(',', from);
            cells.push_back(Trimmed(line.substr(from, comma - from)));
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
        if (cells.size() < 9) continue;
        const std::string_view section = cells[1], type = cells[3], value = cells[6];
        const int dim1 = std::atoi(std::string(cells[4]).c_str());
        const int dim2 = std::atoi(std::string(cells[5]).c_str());
        sections[0].assign(section);
        sections[1].assign(section).append("_EXPLAIN");
        sections[2].assign(section).append("_DIVISION");
        const auto element = [&](const std::string& suffix) {
            key.assign(cells[2]).append(suffix);
            explain.assign(cells[7]).append(suffix);
            entry(sections[0], key, value);
            entry(sections[1], key, std::string_view(explain));
            entry(sections[2], key, type);
        };
        if (dim1 < 2) {
            element("");
        } else if (dim2 < 2) {
            for (int i = 0; i < dim1; ++i) element("_" + std::to_string(i));
        } else {
            for (int i = 0; i < dim1; ++i)
                for (int j = 0; j < dim2; ++j) element("_" + std::to_string(i) + "_" + std::to_string(j));
        }
    }
    return true;
}

}  // namespace rival
