// The keys of the ribbon's key tips: the ones the texts name, and one of its own for every other target.
#include <gtest/gtest.h>

#include "shell/ribbon_key_tips.h"

namespace {

using NsRibbon::Target;

TEST(RibbonKeys, TextsNameTheirKeysAndEveryTargetGetsOneOfItsOwn)
{
    EXPECT_EQ(NsRibbonKeyTips::KeyOf("Style\nT"), "T");
    EXPECT_EQ(NsRibbonKeyTips::KeyOf("\na"), "A");
    EXPECT_EQ(NsRibbonKeyTips::KeyOf("&Named Entities"), "N");
    EXPECT_EQ(NsRibbonKeyTips::KeyOf("E&xit"), "X");
    EXPECT_EQ(NsRibbonKeyTips::KeyOf("Mint && Citrus"), "");
    EXPECT_EQ(NsRibbonKeyTips::KeyOf("Plain"), "");

    std::vector<Target> targets(6);
    const char* names[] = {"Summarize File", "Style", "Structure Sort", "Sss", "", "Search"};
    for (size_t i = 0; i < targets.size(); ++i)
        targets[i].name = names[i];
    targets[1].keyTip = "S";  // a given key stays, and no other target takes it
    NsRibbonKeyTips::AssignKeys(targets);
    EXPECT_EQ(targets[0].keyTip, "F");  // the second word's initial, the first being taken
    EXPECT_EQ(targets[1].keyTip, "S");
    EXPECT_EQ(targets[2].keyTip, "T");  // no free initial: a letter of the name
    EXPECT_EQ(targets[3].keyTip, "1");  // no free letter of its own: a digit
    EXPECT_EQ(targets[4].keyTip, "2");
    EXPECT_EQ(targets[5].keyTip, "E");
}

}  // namespace
