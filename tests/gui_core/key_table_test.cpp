// The program's key table and the main frame's accelerators made from it: the keys a menu or a tip names are
// the keys bound, with their variants, and no key is bound twice.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <wx/defs.h>

#include "platform/wx/command_keys.h"
#include "res/command_keys.h"

namespace {

using Binding = std::tuple<int, int, int>;  // flags, key code, command

// A tuple brings the ordering and equality that the sets below need to hold and compare
// accelerators.
Binding BindingOf(const wxAcceleratorEntry& entry)
{
    return {entry.GetFlags(), entry.GetKeyCode(), entry.GetCommand()};
}

TEST(KeyTable, TheFrameBindsEveryFrameRowWithItsVariantsAndNothingElse)
{
    // Multisets keep duplicates, so an accelerator made twice from one row makes the comparison
    // fail, where a plain set would hide it.
    std::multiset<Binding> bound;
    for (const wxAcceleratorEntry& entry : NsCommandKeys::FrameAccelerators())
        bound.insert(BindingOf(entry));
    std::multiset<Binding> wanted;
    for (const QKeys::CommandKey& key : QKeys::kCommandKeys) {
        // Rows of another scope are left out here, so binding one of them in the frame shows up as
        // an extra entry.
        if (key.scope == QKeys::Scope::Frame)
            wanted.insert(BindingOf(NsCommandKeys::EntryOf(key)));
    }
    EXPECT_EQ(bound, wanted);

    // The keys users press, as the toolkit reports them.
    const std::vector<Binding> pressed = {
        {wxACCEL_CTRL, 'O', QCmd::ID_SUMMARIZE_FILE},
        {wxACCEL_CTRL, 'N', QCmd::ID_FILE_NEW},
        {wxACCEL_CTRL, 'U', QCmd::ID_SUMMARIZE_URL},
        {wxACCEL_NORMAL, WXK_F1, QCmd::ID_HELP},
        {wxACCEL_CTRL, '=', QCmd::ID_VIEW_ZOOM_IN},
        {wxACCEL_CTRL | wxACCEL_SHIFT, '=', QCmd::ID_VIEW_ZOOM_IN},
        {wxACCEL_CTRL, WXK_NUMPAD_ADD, QCmd::ID_VIEW_ZOOM_IN},
        {wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, QCmd::ID_VIEW_ZOOM_OUT},
        {wxACCEL_CTRL, WXK_NUMPAD0, QCmd::ID_VIEW_ZOOM_RESET},
    };
    // These literal keys do not depend on the table, so they catch a wrong row that the comparison
    // above would find equal on both sides. Zoom in must be there three times: Ctrl with '=',
    // Ctrl+Shift with '=', and Ctrl with the keypad plus.
    for (const Binding& key : pressed)
        EXPECT_EQ(bound.count(key), 1u) << std::get<1>(key) << " for " << std::get<2>(key);
    // The page's own keys stay the page's.
    for (const Binding& entry : bound)
        EXPECT_NE(std::get<2>(entry), QCmd::ID_EDIT_FIND);
}

TEST(KeyTable, EveryCommandShowsOneKeyAndNoKeyServesTwoCommands)
{
    std::set<int> commands;
    std::set<int> shown;
    std::set<std::pair<int, int>> keys;
    for (const QKeys::CommandKey& key : QKeys::kCommandKeys) {
        commands.insert(key.command);
        if (key.shown) {
            // The insert fails for a second shown row of the same command, which gives at most one
            // shown key. Comparing the two sets at the end adds that each command has at least
            // one.
            EXPECT_TRUE(shown.insert(key.command).second) << "two shown keys for " << key.command;
        }
        // Keys are compared as the toolkit's flags and code, after conversion, so two rows that
        // differ in the table but give the same accelerator still clash. Rows of every scope take
        // part.
        const auto [flags, code, command] = BindingOf(NsCommandKeys::EntryOf(key));
        EXPECT_TRUE(keys.insert({flags, code}).second) << QKeys::KeyText(key) << " bound twice";
        (void)command;
    }
    EXPECT_EQ(commands, shown);
}

TEST(KeyTable, MenusAndTipsNameTheShownKey)
{
    // A command without a key gives empty text, as for the clipboard. Zoom in reads "Ctrl++",
    // although '=' is among the codes bound for it.
    const struct {
        int command;
        const char* text;
    } cases[] = {
        {QCmd::ID_SUMMARIZE_FILE, "Ctrl+O"}, {QCmd::ID_FILE_NEW, "Ctrl+N"},      {QCmd::ID_HELP, "F1"},
        {QCmd::ID_VIEW_ZOOM_IN, "Ctrl++"},   {QCmd::ID_VIEW_ZOOM_OUT, "Ctrl+-"}, {QCmd::ID_VIEW_ZOOM_RESET, "Ctrl+0"},
        {QCmd::ID_EDIT_FIND, "Ctrl+F"},      {QCmd::ID_SUMMARIZE_CLIPBOARD, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QKeys::KeyText(c.command), c.text) << c.command;
    // This row is built by hand with command 0 and is not a shown one, so its text can only come
    // from its own modifiers and key. The keypad plus reads "Num +", which sets it apart from the
    // main one.
    EXPECT_EQ(QKeys::KeyText(QKeys::CommandKey{0, QKeys::kCtrl | QKeys::kShift, QKeys::kNumpadAdd, false,
                                                QKeys::Scope::Frame}),
              "Ctrl+Shift+Num +");
}

}  // namespace
