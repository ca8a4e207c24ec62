#include "engine/backend/sdl/ChangedAreas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace engine::sdl {

namespace {
// How far ahead matching looks for a call that was moved past others, inserted or removed.
constexpr size_t kLookAhead = 16;
// Two rectangles closer than this (pixels drawn for nothing if they were one) become one.
constexpr int64_t kMergeSlack = 64 * 64;
// More rectangles than this are joined, the nearest first.
constexpr size_t kMostRectangles = 16;
// Growing rectangles round calls that must be drawn whole settles in a few rounds.
constexpr int kMostRounds = 32;

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

int64_t Area(const SDL_Rect& r) {
    return Empty(r) ? 0 : static_cast<int64_t>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Overlapping rectangles must become one (a pixel is drawn once a frame); near ones had better.
bool BetterAsOne(const SDL_Rect& a, const SDL_Rect& b) {
    return SDL_HasIntersection(&a, &b) || Area(Union(a, b)) - Area(a) - Area(b) <= kMergeSlack;
}

// Joins rectangles until no two are better as one.
void MergeAll(std::vector<SDL_Rect>& rects) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size();) {
                if (BetterAsOne(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;  // the grown one may now meet those already passed
                } else {
                    ++j;
                }
            }
    }
}

// Joins the two rectangles whose union adds the fewest pixels.
void JoinCheapestPair(std::vector<SDL_Rect>& rects) {
    size_t bestI = 0, bestJ = 1;
    int64_t bestCost = INT64_MAX;
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const int64_t cost = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
            if (cost < bestCost) bestCost = cost, bestI = i, bestJ = j;
        }
    rects[bestI] = Union(rects[bestI], rects[bestJ]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
}

// Grows each rectangle round every call it cuts that must be drawn whole; true when any grew.
bool HoldWholeCalls(std::vector<SDL_Rect>& rects, const ShownCalls& drawn, const SDL_Rect& screen) {
    bool grew = false;
    for (const ShownCall& call : drawn) {
        if (call.cutsCleanly) continue;
        SDL_Rect reach;
        if (!SDL_IntersectRect(&call.reach, &screen, &reach)) continue;
        for (SDL_Rect& r : rects)
            if (SDL_HasIntersection(&r, &reach) && !Contains(r, reach)) {
                            r = Union(r, reach);
                grew = true;
            }
    }
    return grew;
}
}  // namespace

ChangedAreas::ChangedAreas(const ShownCalls& before, const ShownCalls& after) {
    size_t i = 0, j = 0;
    auto lost = [&](size_t n) {
        for (size_t k = 0; k < n; ++k) Add(before[i++].reach);
    };
    auto added = [&](size_t n) {
        for (size_t k = 0; k < n; ++k) Add(after[j++].reach);
    };
    while (i < before.size() && j < after.size()) {
        if (before[i] == after[j]) {
            ++i, ++j;
            continue;
        }
        // The nearest match ahead on either side; else both changed in place.
        size_t skipBefore = 0, skipAfter = 0;
        for (size_t k = 1; k <= kLookAhead && !skipBefore && !skipAfter; ++k) {
            if (i + k < before.size() && before[i + k] == after[j]) skipBefore = k;
            else if (j + k < after.size() && after[j + k] == before[i]) skipAfter = k;
        }
        if (skipBefore) {
            lost(skipBefore);
        } else if (skipAfter) {
            added(skipAfter);
        } else {
            lost(1);
            added(1);
        }
    }
    lost(before.size() - i);
    added(after.size() - j);
}

void ChangedAreas::Add(const SDL_Rect& area) {
    if (!Empty(area)) _areas.push_back(area);
}

std::optional<std::vector<SDL_Rect>> ChangedAreas::Rectangles(const ShownCalls& drawn,
                                                              const SDL_Rect& screen) const {
    std::vector<SDL_Rect> rects;
    for (const SDL_Rect& a : _areas) {
        SDL_Rect r;
        if (SDL_IntersectRect(&a, &screen, &r)) rects.push_back(r);
    }
    const int64_t most = static_cast<int64_t>(kMostOfTheScreen * Area(screen));
    auto total = [&rects] {
        int64_t sum = 0;
        for (const SDL_Rect& r : rects) sum += Area(r);
        return sum;
    };
    for (int round = 0;; ++round) {
        if (round == kMostRounds) return std::nullopt;
        MergeAll(rects);
        while (rects.size() > kMostRectangles) {
            JoinCheapestPair(rects);
            MergeAll(rects);
        }
        if (total() > most) return std::nullopt;  // disjoint now: the true area
        if (!HoldWholeCalls(rects, drawn, screen)) break;
    }
    return rects;
}

}  // namespace engine::sdl
