#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace service {

class ServiceStore;

// A ServiceStore connection of its own on a thread of its own: opened, used and closed there,
// since a connection may only be used on the thread that opened it. Jobs run one after another
// in the order they were posted; the poster never waits for them.
class StoreThread final {
public:
    using Open = std::function<std::unique_ptr<ServiceStore>()>;
    using Job = std::function<void(ServiceStore&)>;

    explicit StoreThread(Open open);
    // Lets the job in hand end (stopping() tells it to end early), drops the others and closes
    // the connection.
    ~StoreThread();
    StoreThread(const StoreThread&) = delete;
    StoreThread& operator=(const StoreThread&) = delete;

    void post(Job job);
    // True once the owner is going: a long job stops between its steps.
    bool stopping() const { return m_stopping.load(); }

private:
    void loop(const Open& open);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace service
