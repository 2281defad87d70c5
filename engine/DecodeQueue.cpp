/*
 * Each submitted picture becomes a PendingImage, which submit() returns at once and a decode fills
 * in later through finish(). The decode runs either on a worker, which takes jobs from the front
 * of a locked queue, or in the codec, which calls back when it is done. Whoever holds the
 * PendingImage collects the pixels with take(). The counters sit in a shared block that the queue
 * and its pictures own together, so a picture can still add its waiting time after the queue is
 * gone.
 */
#include "engine/DecodeQueue.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine {

struct PendingImage::Shared {
    std::mutex mutex;
    DecodeStats stats;
};

namespace {

[[maybe_unused]] double threadCpuSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
#else
    return 0;
#endif
}

}  // namespace

std::optional<Image> PendingImage::take() {
    std::unique_lock lock(mutex_);
    if (!done_ && !canWait_) return std::nullopt;
    // The wait lets go of mutex_ while it sleeps, so finish() can get in. Only a caller that
    // really blocked adds to waitSeconds.
    if (!done_) {
        const auto t0 = std::chrono::steady_clock::now();
        finished_.wait(lock, [this] { return done_; });
        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - t0;
        if (shared_) {
            std::lock_guard statsLock(shared_->mutex);
            shared_->stats.waitSeconds += waited.count();
        }
    }
    // A plain move would leave image_ engaged with a moved-from picture; the exchange empties it,
    // so a second take() returns std::nullopt.
    return std::exchange(image_, std::nullopt);
}

bool PendingImage::done() const {
    std::lock_guard lock(mutex_);
    return done_;
}

double PendingImage::cpuSeconds() const {
    std::lock_guard lock(mutex_);
    return cpuSeconds_;
}

void PendingImage::finish(std::optional<Image> image, double cpuSeconds) {
    {
        std::lock_guard lock(mutex_);
        image_ = std::move(image);
        cpuSeconds_ = cpuSeconds;
        done_ = true;
    }
    // Notified after the lock is released, so a woken take() does not run straight into a held
    // mutex.
    finished_.notify_all();
}

DecodeQueue::DecodeQueue(ImageCodec& codec, unsigned threads)
    : codec_(codec),
      threadCount_(std::max(1u, threads)),
      shared_(std::make_shared<PendingImage::Shared>()) {}

DecodeQueue::~DecodeQueue() {
    *alive_ = false;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
#if GLOOMBERRY_DECODE_THREADS
    // Joined without holding mutex_, which the workers need to drain the remaining jobs.
    for (std::thread& t : workers_) t.join();
#endif
}

void DecodeQueue::submitAsync(const std::shared_ptr<PendingImage>& pending,
                              std::vector<std::uint8_t> bytes) {
    pending->canWait_ = false;
    // Counted before the codec is called, so a completion that runs inside decodeAsync() cannot
    // take the count below zero.
    ++pendingAsync_;
    std::weak_ptr<PendingImage> target = pending;
    codec_.decodeAsync(std::move(bytes),
                       [this, target, alive = alive_](std::optional<Image> image) {
                           if (image && image->empty()) image.reset();
                           if (*alive) {
                               --pendingAsync_;
                               std::lock_guard lock(shared_->mutex);
                               ++shared_->stats.decoded;
                           }
                           // A texture released before its pixels came back wants nothing.
                           if (auto p = target.lock()) p->finish(std::move(image), 0);
                       });
}

std::shared_ptr<PendingImage> DecodeQueue::submit(std::vector<std::uint8_t> bytes) {
    auto pending = std::make_shared<PendingImage>();
    pending->shared_ = shared_;
    if (codec_.decodesAsynchronously() || !GLOOMBERRY_DECODE_THREADS) {
        submitAsync(pending, std::move(bytes));
        return pending;
    }
#if GLOOMBERRY_DECODE_THREADS
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(bytes), pending});
        // New workers block on mutex_ until this scope ends, and then find the job already queued.
        if (workers_.empty()) {
            for (unsigned i = 0; i < threadCount_; ++i) workers_.emplace_back([this] { work(); });
        }
    }
    queued_.notify_one();
#endif
    return pending;
}

DecodeStats DecodeQueue::stats() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->stats;
}

unsigned DecodeQueue::defaultThreads() {
#if !GLOOMBERRY_DECODE_THREADS
    return 1;
#else
    // A scene's pictures take a fraction of a fade's first half on one core;
    // a second worker covers slower phones. More only add threads that start cold.
    const unsigned cores = std::thread::hardware_concurrency();
    // With 4 cores, 3 is clamped to 2; with 2 cores it is 1; an unknown count, reported as 0, also
    // gives 1.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 2u);
#endif
}

#if GLOOMBERRY_DECODE_THREADS
void DecodeQueue::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping still finishes the queue: a texture may be waiting for any of them.
            if (jobs_.empty()) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        const double t0 = threadCpuSeconds();
        // Decoded with no lock held, so other workers and submit() can use the queue meanwhile.
        std::optional<Image> image = codec_.decode(job.bytes);
        if (image && image->empty()) image.reset();
        const double spent = threadCpuSeconds() - t0;
        {
            std::lock_guard lock(shared_->mutex);
            // Counted before finish(), so whoever has taken the picture also finds it in stats().
            ++shared_->stats.decoded;
        }
        job.pending->finish(std::move(image), spent);
    }
    codec_.threadEnding();
}

#endif

}  // namespace engine
