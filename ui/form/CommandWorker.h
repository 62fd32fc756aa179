#pragma once
// Runs one long command at a time on a worker thread, so the window keeps painting and
// answering. While the job runs it owns what it touches; its end, with the error it threw if
// any, is handed to the window's thread after every call the job posted there before it.
#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace colvane {

class CommandWorker {
public:
    // post runs a call on the window's thread, in the order posted; it may be called from any thread.
    using Poster = std::function<void(std::function<void()>)>;
    explicit CommandWorker(Poster post) : post_(std::move(post)) {}
    ~CommandWorker() { StopAndWait(); }
    CommandWorker(const CommandWorker&) = delete;
    CommandWorker& operator=(const CommandWorker&) = delete;

    // Window's thread only; refused (false) while a job runs.
    bool Start(std::function<void()> job, std::function<void(std::exception_ptr)> finished);
    // True from Start until the run's end reaches the window's thread: false within finished.
    bool Running() const { return thread_.joinable(); }

    // The job reads this flag and ends early once it is set.
    const std::atomic<bool>* StopFlag() const { return &stop_; }
    void RequestStop() { stop_.store(true); }
    // For the window's end: the job is told to stop and waited for; finished is not called.
    void StopAndWait();

    // Runs call on the window's thread, in the order posted. For the job's log lines and progress.
    void Post(std::function<void()> call) const { post_(std::move(call)); }

private:
    Poster post_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    unsigned run_ = 0;  // window's thread only
};

}  // namespace colvane
