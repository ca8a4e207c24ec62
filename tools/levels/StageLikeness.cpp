/*
 * Compares each stage of a document with the ones before it and reports repeats. Boards are
 * compared first for identical cells and locks, then for shared road shapes; the solved routes
 * come from a StageCurve, which should be made from the same document. Earlier stages are searched
 * in order, so a report names the first match.
 */
#include "tools/levels/StageLikeness.h"

#include <map>

#include "game/rules/Constants.h"
#include "game/rules/StaticDocument.h"

namespace roadmend::levels {

namespace {

// Scenery and empty cells are all one shape: the player sees no road there.
int ShapeOf(int code) {
    // 0 means no road, and HasRoad depends on that.
    return Constants::IsRoad(code) ? Constants::BaseTile(code) : 0;
}

// Compares the pieces of one cell position by position, so a cell with one more queued piece is
// different even if the first pieces agree.
bool SameShapes(const std::vector<int>& a, const std::vector<int>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ShapeOf(a[i]) != ShapeOf(b[i])) return false;
    return true;
}

bool HasRoad(const std::vector<int>& pieces) {
    for (int code : pieces)
        if (ShapeOf(code)) return true;
    return false;
}

}  // namespace

std::string StageRepeat::Text() const {
    const std::string of = "stage " + std::to_string(other);
    switch (kind) {
        case Kind::SameBoard:
            return "the same board as " + of;
        case Kind::SameRoute:
            return "drives the same road as " + of;
        case Kind::MostlyShared:
            return "shares most of its board with " + of + ": " + std::to_string(sharedCells) +
                   " of the " + std::to_string(roadCells) +
                   " cells with road on either show pieces of the same shapes";
    }
    return {};
}

void StageLikeness::Overlap(const LevelRecord& a, const LevelRecord& b, int& shared, int& road) {
    shared = road = 0;
    for (size_t i = 0; i < LevelRecord::kCells; ++i) {
        // Passing over cells that have no road on both boards keeps shared and road about road
        // only. Road on one board alone raises road but never shared.
        if (!HasRoad(a.pieces[i]) && !HasRoad(b.pieces[i])) continue;
        ++road;
        if (SameShapes(a.pieces[i], b.pieces[i])) ++shared;
    }
}

std::vector<StageRepeat> StageLikeness::Of(const StaticDocument& doc, const StageCurve& curve) {
    std::vector<StageRepeat> repeats;
    std::map<std::vector<int>, int> firstOnRoute;
    std::map<int, const CurvePoint*> points;
    for (const CurvePoint& p : curve.points()) points[p.stage] = &p;
    // Holds pointers into the document, in the order visited, so the document must not change
    // during the search.
    std::vector<const LevelRecord*> earlier;
    for (const auto& [stage, record] : doc.levels()) {
        bool same = false;
        for (const LevelRecord* e : earlier) {
            if (e->tiles == record.tiles && e->fixed == record.fixed) {
                repeats.push_back({StageRepeat::Kind::SameBoard, stage, e->stage, 0, 0});
                same = true;
                break;
            }
        }
        // An identical board would pass the test for shared cells too and be reported twice.
        if (!same)
            for (const LevelRecord* e : earlier) {
                int shared = 0, road = 0;
                Overlap(*e, record, shared, road);
                // Strictly more than half: 10 of 20 cells is no repeat, 11 of 20 is. Two boards
                // without road give 0 > 0 and don't match.
                if (2 * shared > road) {
                    repeats.push_back(
                        {StageRepeat::Kind::MostlyShared, stage, e->stage, shared, road});
                    break;
                }
            }
        // Repeats are added as well; a third copy is still reported against the first, which comes
        // earlier in the list.
        earlier.push_back(&record);
        const auto p = points.find(stage);
        if (p == points.end() || !p->second->solvable) continue;
        // emplace leaves an existing entry alone, so the map keeps the first stage for each route,
        // and `at` points to it when the route is not fresh.
        const auto [at, fresh] = firstOnRoute.emplace(p->second->route, stage);
        // An identical board already has its report. A mostly shared one can get a second report
        // here for its route.
        if (!fresh && !same)
            repeats.push_back({StageRepeat::Kind::SameRoute, stage, at->second, 0, 0});
    }
    return repeats;
}

}  // namespace roadmend::levels
