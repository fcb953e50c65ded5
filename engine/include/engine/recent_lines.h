#pragma once
// A record of text lines that keeps only the latest ones, so that a long run (a tap storm, a script
// of millions of frames) records in bounded memory. It holds at least the latest `limit` lines and
// at most twice that: the oldest half goes at once when the record is full, which keeps adding cheap.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class RecentLines {
public:
    static constexpr std::size_t kDefaultLimit = 10000;

    explicit RecentLines(std::size_t limit = kDefaultLimit) : limit_(limit > 0 ? limit : 1) {}

    void push(std::string line) {
        if (lines_.size() >= 2 * limit_) {
            lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(limit_));
            dropped_ += limit_;
        }
        lines_.push_back(std::move(line));
    }
    // The lines kept, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    // How many older lines were let go.
    std::uint64_t dropped() const { return dropped_; }
    std::size_t limit() const { return limit_; }
    void clear() { lines_.clear(); }

private:
    std::size_t limit_;
    std::vector<std::string> lines_;
    std::uint64_t dropped_ = 0;
};

}  // namespace engine
