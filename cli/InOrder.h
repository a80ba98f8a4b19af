#pragma once
// Work spread over a few threads whose results are used in a fixed order.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace qv::cli {

// Calls produce(i) for i = 0 .. count-1 on up to `threads` worker threads,
// which take the indices one by one from a shared counter, and consume(i,
// result) on the calling thread in the order of i, each as soon as its result
// and all earlier ones are there. So what consume sees never depends on how
// the threads were scheduled. With one thread or one index, everything runs on
// the calling thread.
//
// produce must not throw. If consume throws, the workers take no new indices,
// and the exception propagates once they have finished the ones they hold.
template <typename Result, typename Produce, typename Consume>
void ForEachInOrder(std::size_t count, unsigned threads, Produce produce, Consume consume) {
    if (threads <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            Result result = produce(i);
            consume(i, result);
        }
        return;
    }

    struct Slot {
        Result result{};
        std::atomic<bool> ready{false};
    };
    const auto slots = std::make_unique<Slot[]>(count);
    std::atomic<std::size_t> next{0};
    auto work = [&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= count) return;
            slots[i].result = produce(i);
            slots[i].ready.store(true, std::memory_order_release);
            slots[i].ready.notify_one();
        }
    };
    // Declared after what they use: on every path they are stopped and
    // joined before the slots go away.
    std::vector<std::jthread> workers;
    const std::size_t workerCount = std::min<std::size_t>(threads, count);
    workers.reserve(workerCount);
    for (std::size_t w = 0; w < workerCount; ++w) workers.emplace_back(work);

    for (std::size_t i = 0; i < count; ++i) {
        slots[i].ready.wait(false, std::memory_order_acquire);
        // Moved out, so that its memory goes as soon as it has been used.
        Result result = std::move(slots[i].result);
        consume(i, result);
    }
}

}  // namespace qv::cli
