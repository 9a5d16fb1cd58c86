/*
 * Runs ServiceStore jobs on one worker thread: post queues a job under the mutex and wakes it,
 * loop takes jobs in order and opens the store when first needed, and the destructor sets
 * stopping, drops waiting jobs and joins.
 */
#include "service/storethread.h"

#include "service/servicestore.h"

namespace service {

// The thread starts here; m_thread is declared last, so the mutex, queue and flag exist before
// loop runs.
StoreThread::StoreThread(Open open)
    : m_thread([this, open = std::move(open)] { loop(open); })
{
}

StoreThread::~StoreThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void StoreThread::post(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void StoreThread::loop(const Open& open)
{
    // Local to the thread, so the connection is opened and destroyed on it.
    std::unique_ptr<ServiceStore> store;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Checked before the queue, so no queued job runs once stopping is set.
            if (m_stopping)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        if (!store || !store->isOpen()) {
            // Opened at the first job, and again at the next one while it cannot be.
            store = open();
            if (!store->isOpen())
                qWarning("lantuo-server: phone alerts: cannot open the database: %s", qPrintable(store->errorText()));
        }
        job(*store);
    }
}

} // namespace service
