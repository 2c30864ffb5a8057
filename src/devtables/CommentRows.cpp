/*
 * Flattens the comment groups into view rows that hold only two list indices, so the rows must be
 * built again once groups or entries are inserted, removed or reordered.
 */
#include "devtables/CommentRows.h"

#include "devtables/CMemCom.h"
#include "model/CMemLib.h"

QList<CommentRow> CommentRowsFor(const CMemCom& comments, quint8 filter, const CMemLib& memLib) {
    QList<CommentRow> rows;
    const QList<CommentGroup>& groups = comments.GetGroups();
    for (int g = 0; g < groups.size(); ++g) {
        const CommentGroup& group = groups[g];
        const bool shown =
            filter == CMemCom::kAllKinds ? !memLib.IsSystemKind(group.kind) : group.kind == filter;
        if (!shown) continue;
        for (int e = 0; e < group.entries.size(); ++e)
            rows.append({g, e});
    }
    return rows;
}
