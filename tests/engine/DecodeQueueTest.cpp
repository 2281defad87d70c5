#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/DecodeQueue.h"
#include "engine/Texture.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The placeholder codec is a pure function of its bytes; this one also counts
// how many decodes run at once, to see the work is spread.
class ConcurrentCodec : public enginetest::PlaceholderCodec {
public:
    std::optional<engine::Image> decode(const Bytes& bytes) override {
        const int now = ++running_;
        int seen = widest_.load();
        while (now > seen && !widest_.compare_exchange_weak(seen, now)) {
        }
        auto image = PlaceholderCodec::decode(bytes);
        // The first decode waits until another one starts, so workers that run
        // side by side overlap however the threads are scheduled; a queue that
        // decodes one at a time lets it give up after a while.
        if (now == 1 && !firstWaited_.exchange(true)) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (running_.load() < 2 && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::yield();
            }
        }
        --running_;
        return image;
    }
    bool threadSafe() const override { return true; }
    int widest() const { return widest_; }

private:
    std::atomic<int> running_{0};
    std::atomic<int> widest_{0};
    std::atomic<bool> firstWaited_{false};
};

Bytes bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(DecodeQueueTest, DecodesEverythingOnTheWorkersAndFinishesBeforeStopping) {
    ConcurrentCodec codec;
    std::vector<std::shared_ptr<engine::PendingImage>> pending;
    {
        engine::DecodeQueue queue(codec, 3);
        for (int i = 0; i < 40; ++i) {
            const std::string bytes =
                i % 10 == 9 ? "not a picture" : enginetest::PlaceholderCodec::encode(i + 1, 2);
            pending.push_back(queue.submit(bytesOf(bytes)));
        }
        // Half are collected while the queue runs, the rest after it stopped.
        for (int i = 0; i < 20; ++i) {
            const auto image = pending[i]->take();
            ASSERT_EQ(image.has_value(), i % 10 != 9) << i;
            if (image) {
                EXPECT_EQ(image->width, i + 1);
            }
            EXPECT_FALSE(pending[i]->take()) << "handed out once";
        }
    }
    for (int i = 20; i < 40; ++i) {
        EXPECT_TRUE(pending[i]->done()) << i;
        const auto image = pending[i]->take();
        ASSERT_EQ(image.has_value(), i % 10 != 9) << i;
        if (image) {
            EXPECT_EQ(image->width, i + 1);
        }
    }
    EXPECT_GT(codec.widest(), 1) << "decodes ran one at a time";
    EXPECT_LE(codec.widest(), 3);
}

// Decodes (spinning, so that it costs CPU time) only once the gate opens, so a
// caller of take() surely waits.
class GatedCodec : public ConcurrentCodec {
public:
    std::optional<engine::Image> decode(const Bytes& bytes) override {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
        lock.unlock();
        return ConcurrentCodec::decode(bytes);
    }
    bool threadSafe() const override { return true; }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

TEST(DecodeQueueTest, CountsDecodesTheirTimeAndTheWaits) {
    GatedCodec codec;
    engine::DecodeQueue queue(codec, 1);
    EXPECT_EQ(queue.stats().decoded, 0u);
    auto a = queue.submit(bytesOf(enginetest::PlaceholderCodec::encode(64, 64)));
    auto b = queue.submit(bytesOf(enginetest::PlaceholderCodec::encode(64, 64)));
    EXPECT_FALSE(a->done());
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        codec.open();
    });
    ASSERT_TRUE(b->take());
    ASSERT_TRUE(a->take());
    opener.join();
    const engine::DecodeStats stats = queue.stats();
    EXPECT_EQ(stats.decoded, 2u);
    EXPECT_GT(a->cpuSeconds(), 0);
    EXPECT_GT(b->cpuSeconds(), 0);
    EXPECT_GE(stats.waitSeconds, 0.025) << "take() waited for the gate";
}

// Decodes the way the browser does: the work leaves the program and the
// result comes back later, from the host's event loop.
class OutsideCodec : public enginetest::PlaceholderCodec {
public:
    bool decodesAsynchronously() const override { return true; }
    void decodeAsync(Bytes bytes, DecodeDone done) override {
        waiting.push_back({std::move(bytes), std::move(done)});
    }
    void finishAll() {
        auto jobs = std::move(waiting);
        waiting.clear();
        for (auto& [bytes, done] : jobs) done(decode(bytes));
    }
    std::vector<std::pair<Bytes, DecodeDone>> waiting;
};

// Counts uploads; a texture id is handed out only for real pixels.
class UploadCounter : public enginetest::NullRenderer {
public:
    UploadCounter() : NullRenderer(64, 64) {}
    engine::TextureId createTexture(const engine::Image& image) override {
        ++uploads;
        return image.empty() ? 0 : static_cast<engine::TextureId>(uploads);
    }
    bool texturesCanBeLost() const override { return lossy; }
    int uploads = 0;
    bool lossy = false;
};

TEST(DecodeQueueTest, PicturesDecodedOutsideDrawNothingUntilTheyComeBackAndNeverBlock) {
    OutsideCodec codec;
    UploadCounter renderer;
    engine::DecodeQueue queue(codec, 2);
    auto good = queue.submit(bytesOf(enginetest::PlaceholderCodec::encode(8, 4)));
    auto bad = queue.submit(bytesOf("not a picture"));
    EXPECT_EQ(queue.asyncPending(), 2u);
    EXPECT_FALSE(good->canWait());

    engine::Texture texture("a.png", 8, 4, good);
    engine::Texture broken("b.png", 8, 4, bad);
    // Asking before the pixels are back neither blocks nor gives up on them.
    EXPECT_FALSE(good->take());
    EXPECT_EQ(texture.idFor(renderer), 0u);
    texture.finishDecoding();
    EXPECT_FALSE(texture.isDecoded());
    EXPECT_EQ(renderer.uploads, 0);

    testsupport::LogRecorder logs;
    codec.finishAll();
    EXPECT_EQ(queue.asyncPending(), 0u);
    EXPECT_EQ(queue.stats().decoded, 2u);
    EXPECT_TRUE(texture.isDecoded());
    EXPECT_NE(texture.idFor(renderer), 0u);
    EXPECT_EQ(renderer.uploads, 1);
    EXPECT_EQ(broken.idFor(renderer), 0u);
    EXPECT_EQ(logs.count("\"b.png\" does not decode"), 1);
}

TEST(DecodeQueueTest, AnOutsideDecodeThatComesBackLateFindsNothingToFill) {
    OutsideCodec codec;
    {
        engine::DecodeQueue queue(codec, 1);
        queue.submit(bytesOf(enginetest::PlaceholderCodec::encode(2, 2)));  // released at once
        auto kept = queue.submit(bytesOf(enginetest::PlaceholderCodec::encode(2, 2)));
    }
    // After the queue and both pictures are gone: the sanitizer build sees any touch of them.
    codec.finishAll();
    EXPECT_TRUE(codec.waiting.empty());
}

TEST(DecodeQueueTest, PicturesDecodedInTheBackgroundAreMadeAgainAfterALostContext) {
    OutsideCodec codec;
    UploadCounter renderer;
    renderer.lossy = true;
    engine::DecodeQueue queue(codec, 1);
    const Bytes bytes = bytesOf(enginetest::PlaceholderCodec::encode(4, 4));
    // Kept pixels: uploaded again straight after the loss.
    engine::Texture kept("kept.png", 4, 4, queue.submit(bytes));
    // Pixels let go after the upload: asked of the outside decoder again.
    engine::Texture asked("asked.png", 4, 4, queue.submit(bytes));
    asked.setPendingSource([&] { return queue.submit(bytes); });
    codec.finishAll();
    ASSERT_NE(kept.idFor(renderer), 0u);
    ASSERT_NE(asked.idFor(renderer), 0u);
    EXPECT_EQ(renderer.uploads, 2);

    engine::Texture::forgetUploadsTo(renderer);
    EXPECT_NE(kept.idFor(renderer), 0u);
    EXPECT_EQ(renderer.uploads, 3) << "the kept pixels went up again";
    EXPECT_EQ(asked.idFor(renderer), 0u) << "nothing to draw until the pixels are back";
    EXPECT_EQ(codec.waiting.size(), 1u);
    codec.finishAll();
    EXPECT_NE(asked.idFor(renderer), 0u);
    EXPECT_EQ(renderer.uploads, 4);
}

}  // namespace
