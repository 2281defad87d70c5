// Decodes pictures on worker threads. A scene's set-up reads its files and
// goes on building while the pixels are decoded, in the fade before the scene
// is first drawn; the first draw waits only for what is not done yet.
//
//     DecodeQueue queue(codec, DecodeQueue::defaultThreads());
//     std::shared_ptr<PendingImage> pending = queue.submit(std::move(bytes));
//     std::optional<Image> image = pending->take();  // blocks until decoded
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/Image.h"
#include "engine/platform/ImageCodec.h"

namespace engine {

// What the queue has done so far (for the benchmarks).
struct DecodeStats {
    std::uint64_t decoded = 0;
    double waitSeconds = 0;  // time callers of take() spent blocked
};

class PendingImage {
public:
    // The decoded picture, or std::nullopt if the bytes did not decode; waits
    // for the decode to finish. The image is handed out once.
    std::optional<Image> take();
    bool done() const;
    // CPU time the worker spent decoding it (0 until done).
    double cpuSeconds() const;

private:
    friend class DecodeQueue;
    struct Shared;
    void finish(std::optional<Image> image, double cpuSeconds);

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    double cpuSeconds_ = 0;
    std::optional<Image> image_;
    std::shared_ptr<Shared> shared_;  // the queue's counters, which may outlive the queue
};

class DecodeQueue {
public:
    // The codec must be safe to call from several threads at once and outlive the queue.
    DecodeQueue(ImageCodec& codec, unsigned threads);
    // Finishes every picture already submitted, then stops the workers.
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // Queues the bytes; the workers start on the first call.
    std::shared_ptr<PendingImage> submit(std::vector<std::uint8_t> bytes);
    DecodeStats stats() const;

    // One fewer than the cores, at least one and at most two.
    static unsigned defaultThreads();

private:
    struct Job {
        std::vector<std::uint8_t> bytes;
        std::shared_ptr<PendingImage> pending;
    };
    void work();

    ImageCodec& codec_;
    unsigned threadCount_;
    std::shared_ptr<PendingImage::Shared> shared_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
