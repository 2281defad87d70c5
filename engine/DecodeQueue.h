// Decodes pictures on worker threads, or hands them to a codec that decodes
// outside the program (the browser). A scene's set-up reads its files and
// goes on building while the pixels are decoded, in the fade before the scene
// is first drawn; the first draw waits only for what is not done yet. Pictures
// decoded outside cannot be waited for: the host's event loop finishes them,
// and a texture whose pixels are not back yet draws nothing until they are.
//
// Builds without threads (GLOOMBERRY_DECODE_THREADS 0, the browser's) have
// only the second way.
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
#include <vector>

#if !defined(GLOOMBERRY_DECODE_THREADS)
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define GLOOMBERRY_DECODE_THREADS 0
#else
#define GLOOMBERRY_DECODE_THREADS 1
#endif
#endif
#if GLOOMBERRY_DECODE_THREADS
#include <thread>
#endif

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
    // for the decode to finish. The image is handed out once. A picture
    // decoded outside the program cannot be waited for: before done() it
    // returns std::nullopt and keeps waiting for the picture.
    std::optional<Image> take();
    bool done() const;
    // Whether take() may block until the decode is done (worker threads).
    bool canWait() const { return canWait_; }
    // CPU time the worker spent decoding it (0 until done).
    double cpuSeconds() const;

private:
    friend class DecodeQueue;
    struct Shared;
    void finish(std::optional<Image> image, double cpuSeconds);

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    bool canWait_ = true;
    double cpuSeconds_ = 0;
    std::optional<Image> image_;
    std::shared_ptr<Shared> shared_;  // the queue's counters, which may outlive the queue
};

class DecodeQueue {
public:
    // The codec must outlive the queue, and be safe to call from several
    // threads at once unless it decodes asynchronously (then no thread starts).
    DecodeQueue(ImageCodec& codec, unsigned threads);
    // Finishes every picture already submitted, then stops the workers.
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // Queues the bytes; the workers start on the first call.
    std::shared_ptr<PendingImage> submit(std::vector<std::uint8_t> bytes);
    DecodeStats stats() const;

    // How many pictures handed to an outside decoder are not back yet.
    size_t asyncPending() const { return pendingAsync_; }

    // One fewer than the cores, at least one and at most two (1 without threads).
    static unsigned defaultThreads();

private:
    struct Job {
        std::vector<std::uint8_t> bytes;
        std::shared_ptr<PendingImage> pending;
    };
    void work();
    void submitAsync(const std::shared_ptr<PendingImage>& pending, std::vector<std::uint8_t> bytes);

    ImageCodec& codec_;
    unsigned threadCount_;
    std::shared_ptr<PendingImage::Shared> shared_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    size_t pendingAsync_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for late async completions
#if GLOOMBERRY_DECODE_THREADS
    std::vector<std::thread> workers_;
#endif
};

}  // namespace engine
