// The download selection's size rule: comments and monitor table together
// stay below 80000 bytes; programs and configuration always go.
#include <gtest/gtest.h>

#include "comm/DownloadSelection.h"

TEST(DownloadSelection, FlagsFollowTheSelectionRecord) {
    DownloadSelection selection;
    EXPECT_EQ(selection.Flags(), 0x07);
    selection.monitorTable = true;
    EXPECT_EQ(selection.Flags(), 0x0F);
    const DownloadSelection back = DownloadSelection::FromFlags(0x0A);
    EXPECT_FALSE(back.configuration);
    EXPECT_TRUE(back.program);
    EXPECT_FALSE(back.comments);
    EXPECT_TRUE(back.monitorTable);
}

TEST(DownloadSelection, SizeRuleAtItsLimits) {
    struct Case {
        const char* what;
        bool comments;
        bool monitor;
        quint32 commentBytes;
        quint32 monitorBytes;
        bool clickComments;  // else the monitor box
        bool accepted;
    };
    const Case cases[] = {
        {"comments alone below", true, false, 79999, 5000, true, true},
        {"comments alone at the limit", true, false, 80000, 0, true, false},
        {"both exactly at the limit", true, true, 40000, 40000, true, false},
        {"both at the limit, monitor clicked", true, true, 40000, 40000, false, false},
        {"monitor alone at the limit", false, true, 90000, 80000, false, false},
        {"monitor without comments below", false, true, 90000, 100, false, true},
        {"unchecking is always fine", false, false, 90000, 90000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DownloadSelection selection;
        selection.comments = c.comments;
        selection.monitorTable = c.monitor;
        const bool accepted = c.clickComments
                                  ? selection.AcceptComments(c.commentBytes, c.monitorBytes)
                                  : selection.AcceptMonitorTable(c.commentBytes, c.monitorBytes);
        EXPECT_EQ(accepted, c.accepted);
        if (!accepted) {
            EXPECT_FALSE(c.clickComments ? selection.comments : selection.monitorTable);
        }
    }

    DownloadSelection opened;
    opened.OnOpen(80000);
    EXPECT_TRUE(opened.comments);  // exactly the limit passes the opening test
    opened.OnOpen(80001);
    EXPECT_FALSE(opened.comments);
}
