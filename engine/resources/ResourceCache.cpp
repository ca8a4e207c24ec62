/*
 * Serves assets from one map keyed by kind and path, loading on the calling thread or on a single
 * worker. An asynchronous load becomes a Job that Work decodes, while a posted Handover looks for
 * the finished job and gives it to Finish on the main thread. Both routes end in Store, which
 * settles which copy is shared. The asset map has no lock, so the worker must stay away from it;
 * _mutex covers just the queue and the stop flag, and each job guards its own finished flag.
 */
#include "engine/resources/ResourceCache.h"

#include "engine/animation/AnimatorController.h"
#include "engine/core/Backend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/WorkerThreads.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/Sprite.h"
#include "engine/world/RuntimeLocal.h"

namespace engine {

struct ResourceCache::Job {
    Job(AssetKind k, std::string p, AssetLoader l)
        : kind(k), path(std::move(p)), loader(std::move(l)) {}
    AssetKind kind;
    std::string path;
    AssetLoader loader;
    LoadResult result;
    // Filled by Decode in the order found and moved into the cache by Finish.
    std::vector<std::pair<AssetDependency, LoadResult>> dependencies;

    std::mutex mutex;
    std::condition_variable finishedSignal;
    bool finished = false;

    // The predicate covers a job that finished before the wait began as well as spurious wake-ups.
    void Wait() {
        std::unique_lock lock(mutex);
        finishedSignal.wait(lock, [&] { return finished; });
    }
    bool isFinished() {
        std::lock_guard lock(mutex);
        return finished;
    }
    // Call it after the results are written: a thread that sees the flag under the same mutex also
    // sees those writes, which is why the other fields need no lock.
    void MarkFinished() {
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        finishedSignal.notify_all();
    }
};

// Runs on the main thread through Runtime::Post; a fixed-step run waits for the worker so that
// the hand-over always lands on the frame after the request, a real-time run looks again next
// frame.
struct ResourceCache::Handover {
    std::weak_ptr<ResourceCache> cache;
    std::shared_ptr<Job> job;
    std::shared_ptr<ResourceRequest> request;

    void operator()() const {
        // The weak pointer lets a posted hand-over outlive the cache; the request then completes
        // with null, so code polling done() does not wait forever.
        auto c = cache.lock();
        if (!c) {
            request->Complete(nullptr);
            return;
        }
        Runtime& rt = Runtime::Current();
        // Without worker threads the job is decoded here, so the check below finds it finished.
        if (!kWorkerThreads && !job->isFinished()) {
            Decode(*job);
            job->MarkFinished();
        }
        if (!job->isFinished()) {
            // A run without a backend blocks too. The copy posted again keeps the job and request
            // alive.
            if (!rt.options().useFixedStep && rt.backend()) {
                rt.Post(*this);
                return;
            }
            job->Wait();
        }
        c->Finish(*job, *request);
    }
};

// The flag is set under the mutex so the worker cannot miss it between testing and sleeping. The
// job being decoded is completed before the join returns; jobs still queued are dropped, and their
// hand-overs find the cache gone.
ResourceCache::~ResourceCache() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

std::shared_ptr<ResourceCache> ResourceCache::Current() {
    return RuntimeLocal<ResourceCache>::Get(FramePhase::Posts);
}

// Reads the current runtime on the main thread; each job carries the loader made here, so the
// worker needs no runtime lookup.
AssetLoader ResourceCache::Loader() const {
    Runtime& rt = Runtime::Current();
    return AssetLoader(rt.resourcesDir(), rt.backend() ? rt.backend()->imageDecoder() : nullptr);
}

std::shared_ptr<Asset> ResourceCache::Load(AssetKind kind, const std::string& path) {
    // A hit may be a null left by an earlier miss, so a missing path is not looked for again until
    // Clear.
    if (auto it = _assets.find({kind, path}); it != _assets.end()) return it->second;
    LoadResult r = Loader().Load(kind, path);
    return Store(kind, path, r);
}

std::shared_ptr<Asset> ResourceCache::Store(AssetKind kind, const std::string& path,
                                            LoadResult& r) {
    // Creates the entry even for a miss. The reference stays valid through the insertions below
    // because std::map does not move its elements.
    auto& slot = _assets[{kind, path}];
    if (slot) return slot;  // the first loaded copy stays the one everybody shares
    if (!r.asset) {
        Report(path, r);
        return nullptr;
    }
    // A sprite and a texture loaded from the same path share one Texture: a cached one replaces
    // the sprite's own, otherwise the sprite's becomes the cached one.
    if (auto sprite = std::dynamic_pointer_cast<Sprite>(r.asset)) {
        auto& tex = _assets[{AssetKind::Texture, path}];
        if (auto cached = std::dynamic_pointer_cast<Texture>(tex))
            sprite->texture = cached;
        else
            tex = sprite->texture;
    }
    slot = r.asset;
    // Also files the asset under its real kind, so an Any load that yields a sprite serves later
    // Sprite loads of that path.
    if (kind == AssetKind::Any) {
        auto& typed = _assets[{r.asset->kind(), path}];
        if (!typed) typed = r.asset;
    }
    return slot;
}

void ResourceCache::Report(const std::string& path, const LoadResult& r) {
    // Keyed by path alone, so a path that fails under two kinds is logged once.
    if (!_reported.insert(path).second) return;
    if (r.missing)
        Log::Warning("Resources: nothing at \"" + path + "\" (looked for " + r.looked + ")");
    else
        Log::Error("Resources: " + r.error);
}

std::shared_ptr<ResourceRequest> ResourceCache::LoadAsync(AssetKind kind, const std::string& path) {
    auto request = std::make_shared<ResourceRequest>(path, kind);
    Runtime& rt = Runtime::Current();
    if (auto it = _assets.find({kind, path}); it != _assets.end()) {
        // Even a hit is posted, so the caller gets the request back before it is done.
        rt.Post([request, asset = it->second] { request->Complete(asset); });
        return request;
    }
    // A second request made before the first is handed over gets its own job; Store then keeps the
    // first result.
    auto job = std::make_shared<Job>(kind, path, Loader());
    StartWorker();
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(job);
    }
    _wake.notify_one();
    rt.Post(Handover{weak_from_this(), job, request});
    return request;
}

void ResourceCache::Finish(Job& job, ResourceRequest& request) {
    // Dependencies go in first, so they are cached by the time the request reports done. Cached
    // misses count as present.
    for (auto& [dep, result] : job.dependencies)
        if (!_assets.count({dep.kind, dep.path})) Store(dep.kind, dep.path, result);
    request.Complete(Store(job.kind, job.path, job.result));
}

void ResourceCache::Clear() {
    _assets.clear();
    _reported.clear();
}

void ResourceCache::StartWorker() {
    if (!kWorkerThreads) return;  // the hand-over decodes on the main loop
    // The thread starts with the first asynchronous load and serves the later ones too.
    if (!_worker.joinable()) _worker = std::thread([this] { Work(); });
}

void ResourceCache::Work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(_mutex);
            // Stop is tested before the queue, so shutting down does not drain waiting jobs.
            _wake.wait(lock, [&] { return _stop || !_queue.empty(); });
            if (_stop) return;
            job = std::move(_queue.front());
            _queue.pop_front();
        }
        // Decoding runs outside the lock, so LoadAsync can queue more work meanwhile.
        Decode(*job);
        job->MarkFinished();
    }
}

// Touches only the job, so it can run on either thread. For a prefab naming controller C and
// sprite A, where C names A and B, the list grows from C, A to C, A, B and A is read once.
void ResourceCache::Decode(Job& job) {
    job.result = job.loader.Load(job.kind, job.path);
    // What a prefab names (and the sprites its controllers name) is decoded here too, so showing
    // it later costs no file reads on the main thread.
    std::vector<AssetDependency> todo;
    auto add = [&](const std::vector<AssetDependency>& deps) {
        for (auto& d : deps) {
            bool seen = false;
            for (auto& t : todo) seen |= t.kind == d.kind && t.path == d.path;
            if (!seen) todo.push_back(d);
        }
    };
    if (auto prefab = std::dynamic_pointer_cast<Prefab>(job.result.asset))
        add(prefab->dependencies);
    if (auto ctrl = std::dynamic_pointer_cast<AnimatorController>(job.result.asset))
        add(ctrl->dependencies);
    for (size_t i = 0; i < todo.size(); ++i) {
        // A copy, because add may grow the list and move its elements while this one is still
        // needed.
        AssetDependency dep = todo[i];
        LoadResult r = job.loader.Load(dep.kind, dep.path);
        if (auto ctrl = std::dynamic_pointer_cast<AnimatorController>(r.asset))
            add(ctrl->dependencies);
        job.dependencies.emplace_back(dep, std::move(r));
    }
}

}  // namespace engine
