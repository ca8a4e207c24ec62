/*
 * Composes finished sprites into pictures for looking at: a labelled grid of thumbnails, and
 * boards drawn at full cell size. The episode form of the board fills a sample stage from a fixed
 * layout, hands it to the stage form, then lays cars and the fork bubble over the result. Sprites
 * are found in the asset list by resource path, so the list must be completely built first; on a
 * board, a path that isn't there is skipped. An unknown episode id gives an empty image.
 */
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <cstdio>

#include "game/rules/Constants.h"
#include "tools/assetgen/BitmapFont.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/RoadArt.h"
#include "tools/assetgen/Theme.h"

namespace assetgen {

namespace {

// A cell is 144 + 12 + 27 = 183 pixels high: 4 above the thumbnail, 4 between it and the label,
// three 9-pixel lines, and 4 left over.
constexpr int kThumb = 144, kCellW = 176, kLabelLines = 3, kCellH = kThumb + 12 + kLabelLines * 9;
constexpr int kColumns = 12;
constexpr int kTitleHeight = 28;

// The two greys make transparent parts of a sprite visible; a plain white ground would hide pale
// edges.
void Checker(Image& img, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.Blend(x0 + x, y0 + y, ((x / 8 + y / 8) % 2) ? Hex(0xD5D8DE) : Hex(0xF0F2F5), 1.0f);
}

// Breaks after a slash where it can and drops whatever is left after kLabelLines lines.
std::vector<std::string> Wrap(const std::string& path, size_t width) {
    std::vector<std::string> lines;
    std::string rest = path;
    while (!rest.empty() && lines.size() < size_t(kLabelLines)) {
        if (rest.size() <= width) {
            lines.push_back(rest);
            break;
        }
        // The slash may sit at index `width` itself, so a line can be one character over: at width
        // 28, "Art/Sprites/Car/Garage_Image/" stays whole with 29. With no usable slash the text
        // is cut hard at `width`.
        size_t cut = rest.rfind('/', width);
        cut = (cut == std::string::npos || cut == 0) ? width : cut + 1;
        lines.push_back(rest.substr(0, cut));
        rest = rest.substr(cut);
    }
    return lines;
}

}  // namespace

Image ContactSheet::Sprites(const AssetList& list) {
    const int n = int(list.sprites().size());
    // Rounds up, so 13 sprites take 2 rows; an empty list still gets a sheet one row high.
    const int rows = (n + kColumns - 1) / kColumns;
    Image sheet(kColumns * kCellW, std::max(1, rows) * kCellH);
    sheet.Fill(Hex(0xFFFFFF));
    int i = 0;
    for (const auto& [path, sprite] : list.sprites()) {
        int cx = (i % kColumns) * kCellW, cy = (i / kColumns) * kCellH;
        int tx = cx + (kCellW - kThumb) / 2, ty = cy + 4;
        Checker(sheet, tx, ty, kThumb, kThumb);
        const Image& img = sprite.image;
        // Small sprites keep their size, larger ones shrink by their longer side: 540 × 960 gets
        // 0.15 and becomes 81 × 144.
        float scale = std::min(1.0f, float(kThumb) / float(std::max(img.width(), img.height())));
        float w = img.width() * scale, h = img.height() * scale;
        sheet.Draw(img, tx + (kThumb - w) / 2, ty + (kThumb - h) / 2, scale);
        int ly = ty + kThumb + 4;
        for (const std::string& line : Wrap(path, size_t((kCellW - 4) / BitmapFont::kAdvance))) {
            BitmapFont::Draw(sheet, cx + 2, ly, line, Hex(0x222222));
            ly += 9;
        }
        ++i;
    }
    return sheet;
}

Image ContactSheet::Board(const AssetList& list, const std::string& episodeId) {
    // Row-major 5 × 7 layout, top row first; −999 empty, ≤ 0 scenery; the path from Start (below
    // the middle column) to End (above it) winds through curves, T-junctions and a crossroads.
    static const int layout[7][5] = {
        {0, 5, 1, 4, -1},   {-2, 2, -3, 2, 0},  {3, 9, 1, 10, 6}, {11, 15, 7, 12, 13},
        {-1, 2, 8, 14, -2}, {5, 6, -999, 3, 4}, {-3, 3, 1, 6, 0},
    };
    const Theme* t = Themes::Find(episodeId);
    if (!t) return {};
    StageBoard sample;
    sample.episodeId = episodeId;
    sample.title = "EPISODE " + t->id + " " + t->name;
    for (int i = 0; i < StageBoard::kCells; ++i) sample.shown[i] = layout[i / 5][i % 5];
    // Indices are row-major: 3 is the top row's fourth cell, 16 the fourth row's second. Both hold
    // road pieces, which the lock icon requires.
    sample.locked[3] = sample.locked[16] = true;
    sample.next[18] = 9;
    sample.next[31] = 13;
    Image out = Board(list, sample);
    // The car waits on the Start cell, the fork bubble beside it, at their in-game sizes.
    const int cell = RoadArt::kCellPixels;
    // Takes the sprite's centre in cells. One world unit is one cell, so a sprite at 200 pixels
    // per unit that is 100 pixels wide covers half a cell.
    auto world = [&](const char* path, float cx, float cy) {
        auto it = list.sprites().find(path);
        if (it == list.sprites().end()) return;
        const SpriteAsset& s = it->second;
        float k = float(cell) / s.pixelsPerUnit;
        out.Draw(s.image, cx * cell - s.image.width() * k / 2,
                 kTitleHeight + cy * cell - s.image.height() * k / 2, k);
    };
    world("Art/Sprites/Car/Car_01/Back", 2.5f, 8.5f);
    world("Art/Sprites/Car/Car_06/Back", 1.5f, 3.5f);
    world("Art/Sprites/UI/InGame/question_bubble", 3.0f, 8.0f);
    return out;
}

Image ContactSheet::Board(const AssetList& list, const StageBoard& stage) {
    const Theme* t = Themes::Find(stage.episodeId);
    if (!t) return {};
    const int cell = RoadArt::kCellPixels, top = kTitleHeight;
    // Nine rows: End, the seven rows of the stage, and Start, all below the title strip.
    Image out(5 * cell, 9 * cell + top);
    out.Fill(Hex(0x20232B));
    BitmapFont::Draw(out, 8, 6, stage.title, Hex(0xFFFFFF), 2);
    auto find = [&](const std::string& p) -> const Image* {
        auto it = list.sprites().find(p);
        return it == list.sprites().end() ? nullptr : &it->second.image;
    };
    const std::string base = "Art/Sprites/Road/episode_" + t->id + "/";
    // The empty code is tested before scenery because it is negative too. Scenery codes wrap round
    // the theme's variants (with four of them, -5 shows variant 1), so a theme needs at least one.
    auto put = [&](int code, int col, int row) {
        const Image* img = nullptr;
        int turns = 0;
        if (code == roadmend::Constants::EMPTY_TILE)
            img = find("Art/Sprites/Road/square");
        else if (code <= 0)
            img = find(base + "tile_0_" + std::to_string(-code % int(t->scenery.size())));
        else if (roadmend::Constants::IsRoad(code)) {
            // Only the base shapes have pictures; the code's rotation becomes quarter turns
            // counter-clockwise.
            img = find(base + "tile_" + std::to_string(roadmend::Constants::BaseTile(code)));
            turns = roadmend::Constants::BaseRotate(code) / 90;
        }
        if (img) out.Draw(*img, float(col * cell), float(top + row * cell), 1.0f, turns);
    };
    // Corner icons where the game puts them: lock top-left, next piece top-right (icon centres at
    // 0.15 and 0.85 of the cell, 0.85 up).
    auto icon = [&](const std::string& path, int col, int row, float fx) {
        const Image* img = find(path);
        if (!img) return;
        // Scaled by width to 0.28 of a cell, so an icon centred at 0.15 starts 0.01 inside the
        // cell's edge. Rows run downwards here, which turns 0.85 up into 0.15 down.
        float size = cell * 0.28f, s = size / float(img->width());
        out.Draw(*img, col * cell + fx * cell - size / 2,
                 top + row * cell + 0.15f * cell - size / 2, s);
    };
    put(2, 2, 0);  // End
    for (int i = 0; i < StageBoard::kCells; ++i) {
        const int col = i % 5, row = i / 5 + 1;
        put(stage.shown[i], col, row);
        if (stage.locked[i] && stage.shown[i] > 0) icon("Art/Sprites/lock", col, row, 0.15f);
        if (roadmend::Constants::IsRoad(stage.next[i])) {
            char path[64];
            // Two digits at least, to match the names the generator gives the previews.
            std::snprintf(path, sizeof path, "Art/Sprites/Preview/preview_%02d", stage.next[i]);
            icon("Art/Sprites/Preview/preview_base", col, row, 0.85f);
            icon(path, col, row, 0.85f);
        }
    }
    put(2, 2, 8);  // Start
    return out;
}

}  // namespace assetgen
