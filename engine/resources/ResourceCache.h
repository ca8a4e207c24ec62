#pragma once
// The resource cache of one runtime: assets by kind and path (misses included, so each is logged
// once), and the worker thread that decodes asynchronous loads. Main thread only, except the
// worker.

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/resources/Asset.h"
#include "engine/resources/AssetLoader.h"
#include "engine/resources/ResourceRequest.h"

namespace engine {

class Runtime;

class ResourceCache : public std::enable_shared_from_this<ResourceCache> {
  public:
    ResourceCache() = default;
    ~ResourceCache();
    ResourceCache(const ResourceCache&) = delete;

    // The cache of the current runtime.
    static std::shared_ptr<ResourceCache> Current();

    std::shared_ptr<Asset> Load(AssetKind kind, const std::string& path);
    std::shared_ptr<ResourceRequest> LoadAsync(AssetKind kind, const std::string& path);
    void Clear();
    void Step(Runtime&) {}

  private:
    struct Job;
    struct Handover;
    using Key = std::pair<AssetKind, std::string>;

    AssetLoader Loader() const;
    // Caches a result (keeping an asset already cached under the key) and reports a miss once.
    std::shared_ptr<Asset> Store(AssetKind kind, const std::string& path, LoadResult& result);
    void Report(const std::string& path, const LoadResult& result);
    void Finish(Job& job, ResourceRequest& request);
    void StartWorker();
    void Work();
    static void Decode(Job& job);

    std::map<Key, std::shared_ptr<Asset>> _assets;
    std::set<std::string> _reported;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<Job>> _queue;
    bool _stop = false;
    std::thread _worker;
};

}  // namespace engine
