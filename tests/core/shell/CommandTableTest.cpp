/*
 * Checks CommandTable, which maps command ids to a handler and an optional enabling function.
 * State() asks the registered enabling first and falls back to GateCommand, while Execute() runs
 * the handler and reports whether there was one. Handler and enabling are independent: either can
 * be registered without the other.
 */
#include <gtest/gtest.h>

#include "shell/CommandId.h"
#include "shell/CommandTable.h"

namespace {

GatingFacts OpenProject() {
    GatingFacts facts;
    facts.open = true;
    return facts;
}

TEST(CommandTable, UnregisteredCommandsAreGatedByTheRulesAndDoNothing) {
    const CommandTable table;
    for (const GatingFacts& facts : {GatingFacts{}, OpenProject()}) {
        // The expected state is taken from GateCommand itself, so this test holds when the rules
        // change.
        for (int id : {kIdFileClose, kIdFileSave, kIdCompileAll, kIdEditUndo, kIdNoHandler})
            EXPECT_EQ(table.State(id, facts), GateCommand(id, facts)) << id;
    }
    EXPECT_FALSE(table.HasHandler(kIdFileNew));
    EXPECT_FALSE(table.Execute(kIdFileNew));
}

TEST(CommandTable, RegisteredHandlerRunsAndItsEnablingWinsOverTheRules) {
    CommandTable table;
    QList<int> ran;
    table.Register(kIdFileClose, [&ran] { ran.append(kIdFileClose); });
    table.Register(
        kIdEditUndo, [&ran] { ran.append(kIdEditUndo); },
        [](const GatingFacts& facts) {
            // The tick fields are set too, to show that the whole state comes from this function
            // and not just `enabled`.
            return CommandState{facts.open, true, true};
        });

    // Without an enabling of its own, the rules decide.
    EXPECT_EQ(table.State(kIdFileClose, GatingFacts{}), GateCommand(kIdFileClose, GatingFacts{}));
    EXPECT_EQ(table.State(kIdFileClose, OpenProject()), GateCommand(kIdFileClose, OpenProject()));
    EXPECT_EQ(table.State(kIdEditUndo, OpenProject()), (CommandState{true, true, true}));
    EXPECT_EQ(table.State(kIdEditUndo, GatingFacts{}), (CommandState{false, true, true}));

    EXPECT_TRUE(table.Execute(kIdEditUndo));
    EXPECT_TRUE(table.Execute(kIdFileClose));
    EXPECT_EQ(ran, (QList<int>{kIdEditUndo, kIdFileClose}));
    // Undo ran first but is listed second, so the list does not follow the order of execution.
    EXPECT_EQ(table.RegisteredIds(), (QList<int>{kIdFileClose, kIdEditUndo}));
}

TEST(CommandTable, EnablingWithoutHandlerLeavesTheCommandDoingNothing) {
    CommandTable table;
    table.Register(kIdFileNew, {}, [](const GatingFacts&) { return CommandState{false}; });
    EXPECT_FALSE(table.State(kIdFileNew, OpenProject()).enabled);
    EXPECT_FALSE(table.HasHandler(kIdFileNew));
    EXPECT_FALSE(table.Execute(kIdFileNew));
}

TEST(CommandTableDeathTest, RegisteringOneCommandTwiceStopsTheProgram) {
    // The statement runs in a child process, which must die with this text in its error output.
    EXPECT_DEATH(
        {
            CommandTable table;
            table.Register(kIdAbout, [] {});
            table.Register(kIdAbout, [] {});
        },
        "57664");
}

}  // namespace
