#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/render/art/raster.h"

namespace brambleton {

class ImageSource;

/// Rasterises images one after another on a thread of its own.
class RasterWorker {
public:
    /// The future may be dropped without waiting. Once `wanted` has expired, a request that the thread has not begun
    /// is passed over, and its future holds a raster of a single pixel.
    std::future<Raster> Request(std::shared_ptr<const ImageSource> source, IVec2 size,
                                std::weak_ptr<const void> wanted);

    /// Where `raster` is painted and opaque, found first; false if `wanted` had expired, and it was passed over.
    std::future<bool> RequestGather(std::shared_ptr<RasterInBands> raster, std::shared_ptr<const ImageSource> source,
                                    std::weak_ptr<const void> wanted);

    /// One band of `raster`, once it is gathered. Once `wanted` has expired, a band not begun is passed over, empty.
    std::future<RasterInBands::Band> RequestBand(std::shared_ptr<RasterInBands> raster,
                                                 std::shared_ptr<const ImageSource> source, int index,
                                                 std::weak_ptr<const void> wanted);

private:
    template <typename Result>
    std::future<Result> Queue(std::packaged_task<Result()> task);
    void Work(std::stop_token stop);

    std::mutex mutex;
    std::condition_variable_any wake;
    std::deque<std::packaged_task<void()>> jobs;
    std::jthread thread;
};

}  // namespace brambleton
