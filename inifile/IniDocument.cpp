#include "inifile/IniDocument.h"

#include <cerrno>
#include <cstdio>

#include "platform/ReplacingFile.h"

namespace colvane {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::string FoldIniName(std::string_view name) {
    std::string folded(name);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(folded[i]);
        if (c >= 0x81 && c <= 0xFE) {
            ++i;  // the trail byte may be a letter; it is part of a Korean character
        } else if (c >= 'A' && c <= 'Z') {
            folded[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

bool IniDocument::Load(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (errno == ENOENT) {
            LoadBytes({});
            return true;
        }
        error = SystemErrorText(errno);
        return false;
    }
    std::string bytes;
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "read error";
        return false;
    }
    LoadBytes(std::move(bytes));
    return true;
}

void IniDocument::LoadBytes(std::string bytes) {
    text_ = std::move(bytes);
    lines_.clear();
    sections_.clear();
    head_ = tail_ = kNone;
    changed_ = false;
    style_ = "\r\n";
    Parse();
}

std::string_view IniDocument::TextOf(const Line& line) const {
    return line.owned ? std::string_view(line.own) : std::string_view(text_).substr(line.begin, line.size);
}

void IniDocument::Parse() {
    const std::string_view text(text_);
    bool styleKnown = false;
    Section* current = nullptr;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t lf = text.find('\n', pos);
        Line line;
        line.begin = pos;
        if (lf == std::string_view::npos) {
            line.size = text.size() - pos;
            line.eol = "";
            pos = text.size();
        } else {
            const bool crlf = lf > pos && text[lf - 1] == '\r';
            line.size = lf - pos - (crlf ? 1 : 0);
            line.eol = crlf ? std::string_view("\r\n") : std::string_view("\n");
            if (!styleKnown) {
                style_ = line.eol;
                styleKnown = true;
            }
            pos = lf + 1;
        }
        const auto index = static_cast<std::int32_t>(lines_.size());
        if (tail_ != kNone) lines_[static_cast<std::size_t>(tail_)].next = index;
        if (head_ == kNone) head_ = index;
        tail_ = index;
        lines_.push_back(line);

        std::string_view content = text.substr(line.begin, line.size);
        if (line.begin == 0 && content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
        const std::string_view trimmed = TrimBlanks(content);
        if (!trimmed.empty() && trimmed.front() == '[') {
            const std::size_t close = trimmed.find(']');
            const std::string_view name = TrimBlanks(trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            auto [it, inserted] = sections_.try_emplace(FoldIniName(name));
            // Only the first of two equal sections is ever found.
            current = inserted ? &it->second : nullptr;
            if (current != nullptr) current->header = index;
        } else if (!trimmed.empty() && trimmed.front() == ';') {
            // a comment is never matched
        } else if (current != nullptr) {
            const std::size_t eq = content.find('=');
            if (eq != std::string_view::npos) {
                const std::string_view key = TrimBlanks(content.substr(0, eq));
                current->keys.try_emplace(FoldIniName(key), Key{index, std::string(key)});
                current->lastEntry = index;
            }
        }
    }
}

void IniDocument::EndLastLine() {
    if (tail_ == kNone) return;
    Line& last = lines_[static_cast<std::size_t>(tail_)];
    if (last.eol.empty()) last.eol = style_;
}

std::int32_t IniDocument::InsertAfter(std::int32_t after, std::string text) {
    const auto index = static_cast<std::int32_t>(lines_.size());
    Line line;
    line.own = std::move(text);
    line.owned = true;
    line.eol = style_;
    if (after == kNone) {
        // appended at the end of the file
        EndLastLine();
        if (tail_ != kNone) lines_[static_cast<std::size_t>(tail_)].next = index;
        if (head_ == kNone) head_ = index;
        tail_ = index;
    } else {
        Line& anchor = lines_[static_cast<std::size_t>(after)];
        if (anchor.eol.empty()) anchor.eol = style_;
        line.next = anchor.next;
        anchor.next = index;
        if (tail_ == after) tail_ = index;
    }
    lines_.push_back(std::move(line));
    changed_ = true;
    return index;
}

void IniDocument::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    auto [it, inserted] = sections_.try_emplace(FoldIniName(section));
    Section& s = it->second;
    if (inserted) {
        std::string header = "[";
        header.append(section);
        header.push_back(']');
        s.header = InsertAfter(kNone, std::move(header));
    }
    std::string entry;
    const auto found = s.keys.find(FoldIniName(key));
    if (found != s.keys.end()) {
        entry = found->second.name;
        entry.push_back('=');
        entry.append(value);
        Line& line = lines_[static_cast<std::size_t>(found->second.line)];
        if (TextOf(line) != entry) {
            line.own = std::move(entry);
            line.owned = true;
            changed_ = true;
        }
        return;
    }
    entry.assign(key);
    entry.push_back('=');
    entry.append(value);
    const std::int32_t index = InsertAfter(s.lastEntry != kNone ? s.lastEntry : s.header, std::move(entry));
    s.keys.try_emplace(FoldIniName(key), Key{index, std::string(key)});
    s.lastEntry = index;
}

std::optional<std::string> IniDocument::ReadString(std::string_view section, std::string_view key) const {
    const auto s = sections_.find(FoldIniName(section));
    if (s == sections_.end()) return std::nullopt;
    const auto k = s->second.keys.find(FoldIniName(key));
    if (k == s->second.keys.end()) return std::nullopt;
    const std::string_view line = TextOf(lines_[static_cast<std::size_t>(k->second.line)]);
    return std::string(line.substr(line.find('=') + 1));
}

std::string IniDocument::Bytes() const {
    std::string out;
    out.reserve(text_.size() + 64);
    for (std::int32_t i = head_; i != kNone; i = lines_[static_cast<std::size_t>(i)].next) {
        const Line& line = lines_[static_cast<std::size_t>(i)];
        out.append(TextOf(line));
        out.append(line.eol);
    }
    return out;
}

bool IniDocument::Save(const std::string& path, std::string& error) {
    if (!changed_) return true;
    ReplacingFile file;
    if (!file.Open(path)) {
        error = file.error();
        return false;
    }
    std::string chunk;
    for (std::int32_t i = head_; i != kNone; i = lines_[static_cast<std::size_t>(i)].next) {
        const Line& line = lines_[static_cast<std::size_t>(i)];
        chunk.append(TextOf(line));
        chunk.append(line.eol);
        if (chunk.size() >= (1 << 16)) {
            file.Write(chunk);
            chunk.clear();
        }
    }
    file.Write(chunk);
    if (!file.Commit()) {
        error = file.error();
        return false;
    }
    changed_ = false;
    return true;
}

}  // namespace colvane
