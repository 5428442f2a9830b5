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

private:
    void Work(std::stop_token stop);

    std::mutex mutex;
    std::condition_variable_any wake;
    std::deque<std::packaged_task<Raster()>> jobs;
    std::jthread thread;
};

}  // namespace brambleton
