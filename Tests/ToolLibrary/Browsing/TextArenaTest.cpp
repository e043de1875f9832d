/*
 * Checks that texts put into an arena read back unchanged, both those kept singly and those shared
 * under a key, and that sharing stops at a limit without losing what is already there.
 */
#include "ToolLibrary/Interface/Private/Browsing/TextArena.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vorn::Testing {
namespace {

using namespace ToolLibraries;

TEST(TextArena, GivesBackEveryTextWhereverItsBlockEnds)
{
    // Sizes about those of its first blocks, and texts larger than several of them.
    TextArena arena;
    std::vector<std::pair<TextArena::Ref, std::string>> kept;
    char letter = 'a';
    for (const std::size_t size : {0, 1, 250, 255, 256, 300, 5000, 3, 70000, 127, 128, 10}) {
        std::string text(size, letter++);
        // The move is only a cast here: the string is moved when the pair is built, after keep has
        // returned.
        kept.emplace_back(arena.keep(text), std::move(text));
    }
    for (const auto& [ref, text] : kept) {
        EXPECT_EQ(arena.read(ref), text) << text.size();
    }
}

TEST(TextArena, SharesOneTextForEachKeyWhileItHasRoom)
{
    TextArena arena;
    int made = 0;
    const auto share = [&](const std::string& key) {
        return arena.share(key, [&] {
            ++made;
            return "text of " + key;
        });
    };
    ASSERT_EQ(share("vendor"), share("vendor"));
    EXPECT_EQ(arena.shared(*share("vendor")), "text of vendor");
    EXPECT_EQ(made, 1);

    // "vendor" took number 0, so these keys fill the rest up to MOST_SHARED - 1, numbered in order
    // of first use.
    for (std::size_t key = 1; key < TextArena::MOST_SHARED; ++key) {
        EXPECT_EQ(share(std::to_string(key)), key);
    }
    EXPECT_EQ(share("one more"), std::nullopt);
    EXPECT_EQ(arena.shared(*share("62")), "text of 62");
}

} // namespace
} // namespace Vorn::Testing
