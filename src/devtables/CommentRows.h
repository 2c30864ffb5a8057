#pragma once

#include <QList>
#include <QtGlobal>

class CMemCom;
class CMemLib;

// A row of the comment view: the group and the entry in it.
struct CommentRow {
    int group = 0;
    int entry = 0;

    bool operator==(const CommentRow&) const = default;
};

// The rows the comment view shows for a kind filter: for all kinds the
// entries of every non-system group, group after group; for a kind the
// entries of its group (a system kind's fixed comments included).
QList<CommentRow> CommentRowsFor(const CMemCom& comments, quint8 filter, const CMemLib& memLib);
