#include "ui/form/CommandWorker.h"

namespace colvane {

bool CommandWorker::Start(std::function<void()> job, std::function<void(std::exception_ptr)> finished) {
    if (Running()) return false;
    stop_.store(false);
    const unsigned run = ++run_;
    thread_ = std::thread([this, run, job = std::move(job), finished = std::move(finished)]() mutable {
        std::exception_ptr error;
        try {
            job();
        } catch (...) {
            error = std::current_exception();
        }
        // Posted last, so it runs after the job's log lines and progress.
        Post([this, run, finished = std::move(finished), error] {
            if (run != run_ || !thread_.joinable()) return;  // StopAndWait has taken this run's end
            thread_.join();
            finished(error);
        });
    });
    return true;
}

void CommandWorker::StopAndWait() {
    if (!Running()) return;
    RequestStop();
    thread_.join();
}

}  // namespace colvane
