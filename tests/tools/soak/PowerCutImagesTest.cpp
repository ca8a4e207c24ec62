// The power-loss images: what was synced is always there, a later write is in some images
// dropped, in some whole and in some torn, and a name no folder sync covered is sometimes gone.
#include <gtest/gtest.h>

#include "tools/soak/PowerCutImages.h"

using soak::FileOp;
using Kind = FileOp::Kind;

namespace {

TEST(PowerCutImagesTest, ChangesAfterTheLastSyncAreDroppedWholeOrTorn) {
    const std::string synced(2 * soak::PowerCutImages::SECTOR, 'a');
    const std::string later(2 * soak::PowerCutImages::SECTOR, 'b');
    const std::vector<std::string> files = {"/d/store", "/d/log"};
    const std::vector<FileOp> ops = {
        {Kind::Create, 0},
        {Kind::Write, 0, 0, synced},
        {Kind::Sync, 0},
        {Kind::FolderSync, -1},
        {Kind::Write, 0, 0, later},
        {Kind::Create, 1},
        {Kind::Write, 1, 0, "x"},
        {Kind::Sync, 1},
    };
    int dropped = 0, whole = 0, torn = 0, logGone = 0, logThere = 0;
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        soak::PowerCutImages images(ops, files);
        // Before the last write the store holds the synced bytes only, whatever the draw.
        EXPECT_EQ(images.ImageAt(4, random).at("/d/store"), synced);
        const auto image = images.ImageAt(ops.size(), random);
        const std::string& store = image.at("/d/store");
        ASSERT_EQ(store.size(), synced.size());
        if (store == synced)
            ++dropped;
        else if (store == later)
            ++whole;
        else
            ++torn;
        // The log was synced, but its name came after the last folder sync.
        if (image.count("/d/log")) {
            EXPECT_EQ(image.at("/d/log"), "x");
            ++logThere;
        } else {
            ++logGone;
        }
    }
    EXPECT_GT(dropped, 0);
    EXPECT_GT(whole, 0);
    EXPECT_GT(torn, 0);
    EXPECT_GT(logGone, 0);
    EXPECT_GT(logThere, 0);
}

}  // namespace
