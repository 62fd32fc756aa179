#include "definition/DefinitionStream.h"

#include <cerrno>
#include <cstring>

namespace colvane {

namespace {
constexpr std::size_t kChunk = 1 << 16;
}

DefinitionStream::DefinitionStream(std::string bytes) : memory_(true), buffer_(std::move(bytes)) { Rewind(); }

DefinitionStream::~DefinitionStream() { Close(); }

bool DefinitionStream::Open(const std::string& path) {
    Close();
    error_.clear();
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        error_ = std::strerror(errno);
        return false;
    }
    buffer_.resize(kChunk);
    Rewind();
    return true;
}

void DefinitionStream::Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    if (!memory_) buffer_.clear();
    pos_ = end_ = nullptr;
}

void DefinitionStream::Rewind() {
    ended_ = false;
    endedBySubstitute_ = false;
    if (memory_) {
        pos_ = buffer_.data();
        end_ = pos_ + buffer_.size();
        return;
    }
    pos_ = end_ = buffer_.data();
    if (file_ != nullptr) {
        std::clearerr(file_);
        std::rewind(file_);
    }
}

bool DefinitionStream::Refill() {
    if (memory_ || file_ == nullptr || ended_) {
        ended_ = true;
        return false;
    }
    // A read error ends the data like the end of the file.
    const std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (n == 0) {
        ended_ = true;
        return false;
    }
    pos_ = buffer_.data();
    end_ = pos_ + n;
    return true;
}

}  // namespace colvane
