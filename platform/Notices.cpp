/*
 * Sends each notice to the sink set for the process, or writes it as a warning line when none is
 * set.
 */
#include "platform/Notices.h"

#include <mutex>
#include <utility>

#include "platform/Finding.h"
#include "platform/StandardStreams.h"

namespace colvane {

namespace {
struct Sink {
    std::mutex mutex;
    NoticeSink sink;
};
Sink& TheSink() {
    static Sink sink;
    return sink;
}
}  // namespace

void SetNoticeSink(NoticeSink sink) {
    Sink& s = TheSink();
    const std::lock_guard<std::mutex> hold(s.mutex);
    s.sink = std::move(sink);
}

void Notice(const std::string& file, const std::string& text) {
    Sink& s = TheSink();
    // Held while the sink runs, so notices come one at a time; a sink must not call Notice or
    // SetNoticeSink itself.
    const std::lock_guard<std::mutex> hold(s.mutex);
    if (s.sink) {
        s.sink(file, text);
    } else {
        WriteErrorLine(FindingMessage(file, 0, Finding::Severity::Warning, text));
    }
}

}  // namespace colvane
