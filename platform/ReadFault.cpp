/*
 * Holds at most one read fault for the whole process: a new ReadFault replaces the last, and
 * destroying either clears it.
 */
#include "platform/ReadFault.h"

namespace colvane {

namespace {
struct Fault {
    std::string path;
    std::size_t afterBytes = 0;
};
std::optional<Fault>& Active() {
    static std::optional<Fault> fault;
    return fault;
}
}  // namespace

ReadFault::ReadFault(std::string path, std::size_t afterBytes) { Active() = Fault{std::move(path), afterBytes}; }

ReadFault::~ReadFault() { Active().reset(); }

std::optional<std::size_t> InjectedReadLimit(const std::string& path) {
    // Compared as spelled: another spelling of the same file gets no limit.
    if (!Active() || Active()->path != path) return std::nullopt;
    return Active()->afterBytes;
}

}  // namespace colvane
