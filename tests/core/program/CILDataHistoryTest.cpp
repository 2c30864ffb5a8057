/*
 * CILData keeps undo states that share unchanged lines, and these tests check that no edit leaks
 * into an earlier state. FullCopyModel does the same work with a full copy per state, and a long
 * random run applies each action to both and compares them through ExpectSame. The remaining tests
 * fix the step limit, the modified notifications and which data belongs to a shared line rather
 * than to one state. An edit takes no undo step by itself: PushSnapshot has to come before it.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>
#include <deque>

#include "program/CILData.h"

namespace {

QStringList Texts(const ILSnapshot& snapshot) {
    QStringList texts;
    snapshot.lines.ForEach([&](const ILLine& line) { texts.append(line.text); });
    return texts;
}

// The same program kept the plain way: every state a full copy of its lines.
struct FullCopyModel {
    struct State {
        QStringList lines{QString()};
        ILPosition anchor;
        ILPosition caret;
    };
    std::deque<State> history{State{}};
    size_t current = 0;

    State& Now() { return history[current]; }

    // Redo states go first, which makes the current state the last one and lets the copy land
    // right behind it. At the limit the oldest state is dropped and current moves down with it: at
    // 1024 it falls to 1023, and the push brings it back to 1024.
    void Push() {
        history.erase(history.begin() + qsizetype(current) + 1, history.end());
        if (current >= size_t(CILData::kMaxUndoSteps)) {
            history.pop_front();
            --current;
        }
        history.push_back(history[current]);
        ++current;
    }
    void InsertChar(QChar c) {
        State& s = Now();
        QString& line = s.lines[s.caret.line];
        if (c == u'\n') {
            // The tail is copied before the line is cut, and the line reference is not used after
            // the insert, which may move the list's elements.
            const QString tail = line.mid(s.caret.column);
            line.truncate(s.caret.column);
            s.lines.insert(s.caret.line + 1, tail);
            s.caret = {s.caret.line + 1, 0};
        } else {
            line.insert(s.caret.column, c);
            ++s.caret.column;
        }
        s.anchor = s.caret;
    }
    // Needs at least one string. Unlike InsertChar it leaves the anchor alone, and ExpectSame
    // compares anchors, so the difference matters.
    void InsertText(const QStringList& strings) {
        State& s = Now();
        QString& line = s.lines[s.caret.line];
        if (strings.size() == 1) {
            line.insert(s.caret.column, strings[0]);
            s.caret.column += qint32(strings[0].size());
            return;
        }
        const QString tail = line.mid(s.caret.column);
        line = line.left(s.caret.column) + strings[0];
        for (qsizetype i = 1; i < strings.size(); ++i)
            s.lines.insert(s.caret.line + i,
                           i + 1 == strings.size() ? strings[i] + tail : strings[i]);
        s.caret = {qint32(s.caret.line + strings.size() - 1), qint32(strings.back().size())};
    }
    void DeleteSelection() {
        State& s = Now();
        ILPosition a = s.anchor;
        ILPosition b = s.caret;
        if (a == b) return;
        // The caret may lie before the anchor, so the ends are put in text order first.
        if (b < a) std::swap(a, b);
        if (a.line == b.line) {
            s.lines[a.line].remove(a.column, b.column - a.column);
        } else {
            s.lines[a.line] = s.lines[a.line].left(a.column) + s.lines[b.line].mid(b.column);
            s.lines.remove(a.line + 1, b.line - a.line);
        }
        s.anchor = s.caret = a;
    }
};

ILPosition RandomPosition(QRandomGenerator& random, const QStringList& lines) {
    const qint32 line = qint32(random.bounded(qint64(lines.size())));
    // bounded excludes its limit, so the added 1 allows the position behind the last character and
    // gives column 0 on an empty line.
    return {line, qint32(random.bounded(qint64(lines[line].size()) + 1))};
}

// With allStates false only the current state is compared in full, which keeps the long run fast.
// A failed ASSERT leaves just this function, so the caller has to test HasFatalFailure itself.
void ExpectSame(const CILData& il, const FullCopyModel& model, bool allStates) {
    ASSERT_EQ(il.GetSnapshotCount(), qsizetype(model.history.size()));
    ASSERT_EQ(il.GetCurrentIndex(), qsizetype(model.current));
    for (size_t i = 0; i < model.history.size(); ++i) {
        if (!allStates && i != model.current) continue;
        SCOPED_TRACE(i);
        const ILSnapshot& snapshot = il.GetSnapshot(qsizetype(i));
        ASSERT_EQ(Texts(snapshot), model.history[i].lines);
        EXPECT_EQ(snapshot.caret, model.history[i].caret);
        EXPECT_EQ(snapshot.anchor, model.history[i].anchor);
    }
}

}  // namespace

TEST(CILDataHistory, KeepsAtMost1024UndoSteps) {
    CILData il;
    il.InitEmpty();
    // One push more than the limit: the first state and 1025 pushes make 1026 states, of which the
    // oldest is dropped.
    for (int i = 0; i < 1025; ++i) {
        il.PushSnapshot();
        il.InsertChar(QChar(u'a' + i % 26));
    }
    EXPECT_EQ(il.GetSnapshotCount(), 1025);
    int undone = 0;
    while (il.CanUndo()) {
        il.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 1024);
    // The oldest state left is the one after the first keystroke.
    EXPECT_EQ(il.GetLine(0).text, QStringLiteral("a"));
}

TEST(CILDataHistory, PushAfterUndoDropsRedoAndEndsMarkModified) {
    int modified = 0;
    CILData il;
    il.SetModifiedNotifier([&] { ++modified; });
    il.InitEmpty();
    il.Undo();  // at the first state: nothing moves, still modified
    il.Redo();
    EXPECT_EQ(modified, 2);
    EXPECT_EQ(il.GetCurrentIndex(), 0);
    for (QChar c : QStringLiteral("abc")) {
        il.PushSnapshot();
        il.InsertChar(c);
    }
    il.Undo();
    il.Undo();
    EXPECT_TRUE(il.CanRedo());
    // Both undos lead back to "a", so this push discards the states "ab" and "abc".
    il.PushSnapshot();
    il.InsertChar(u'x');
    EXPECT_FALSE(il.CanRedo());
    EXPECT_EQ(il.GetLine(0).text, QStringLiteral("ax"));
    il.Undo();
    EXPECT_EQ(il.GetLine(0).text, QStringLiteral("a"));
    // Two calls at the ends, three pushes, two undos, one push and one undo: nine in all.
    // InitEmpty and InsertChar do not notify.
    EXPECT_EQ(modified, 2 + 3 + 2 + 1 + 1);
}

TEST(CILDataHistory, EditsNeverChangeAnEarlierStateAgainstFullCopies) {
    // The fixed seed makes a failing step repeatable.
    QRandomGenerator random(20261217);
    CILData il;
    il.InitEmpty();
    FullCopyModel model;
    // A long program first, so that edits meet lines in many chunks.
    QStringList start;
    for (int i = 0; i < 1200; ++i)
        start.append(QStringLiteral("LD\tX%1").arg(i));
    il.InsertTextAtCaret(start);
    model.InsertText(start);
    const QString alphabet = QStringLiteral("LDANOR X0\t/");
    for (int step = 0; step < 1400; ++step) {
        SCOPED_TRACE(step);
        // Out of 100 values, 8 undo, 4 redo, 8 edit in place and 80 push before they edit.
        const quint32 action = random.bounded(100u);
        if (action < 8) {
            il.Undo();
            if (model.current > 0) --model.current;
        } else if (action < 12) {
            il.Redo();
            if (model.current + 1 < model.history.size()) ++model.current;
        } else {
            // Most edits take a step; some change the state in place.
            if (action >= 20) {
                il.PushSnapshot();
                model.Push();
            }
            // Taken after the push, because Push moves current to the new state; an earlier
            // reference would edit the state before it.
            FullCopyModel::State& s = model.Now();
            const ILPosition caret = RandomPosition(random, s.lines);
            il.SetCaret(caret);
            il.SetAnchor(caret);
            s.caret = s.anchor = caret;
            const quint32 edit = random.bounded(10u);
            if (edit < 5) {
                const QChar c = random.bounded(8u) == 0
                                    ? QChar(u'\n')
                                    : alphabet[random.bounded(qint64(alphabet.size()))];
                il.InsertChar(c);
                model.InsertChar(c);
            } else if (edit < 7) {
                QStringList strings;
                const int n = 1 + int(random.bounded(4u));
                for (int i = 0; i < n; ++i)
                    strings.append(QStringLiteral("s%1").arg(random.bounded(100u)));
                il.InsertTextAtCaret(strings);
                model.InsertText(strings);
            } else {
                ILPosition other = RandomPosition(random, s.lines);
                if (random.bounded(4u) != 0) {  // mostly short selections
                    // Stays within two lines of the caret, clamped to the program. The column was
                    // drawn for another line, so it is cut to this one's length next.
                    other.line = qBound<qint32>(0, caret.line + qint32(random.bounded(5u)) - 2,
                                                qint32(s.lines.size() - 1));
                    other.column = qMin<qint32>(other.column, qint32(s.lines[other.line].size()));
                }
                il.SetAnchor(other);
                s.anchor = other;
                (void)il.DeleteSelection();
                model.DeleteSelection();
            }
        }
        // All states are compared at every 50th step, since an edit that leaks into an old state
        // is invisible in the current one.
        ExpectSame(il, model, step % 50 == 0);
        if (HasFatalFailure()) return;
    }
    ExpectSame(il, model, true);
}

TEST(CILDataHistory, CopyOnWriteIsDecidedBySharing) {
    CILData il;
    il.InitEmpty();
    EXPECT_TRUE(il.IsLinePrivate(0));
    il.PushSnapshot();
    EXPECT_FALSE(il.IsLinePrivate(0));  // held by the state before as well
    // The push only shares the line; the first edit after it makes the copy, which leaves state 0
    // empty.
    il.InsertChar(u'L');
    EXPECT_TRUE(il.IsLinePrivate(0));
    EXPECT_EQ(il.GetSnapshot(0).lines.at(0).text, QString());
    il.Undo();
    // The older state holds its line alone again once the newer one is dropped.
    il.PushSnapshot();
    il.Undo();
    il.FreeAll();
    // Unlike InitEmpty, FreeAll leaves no state at all.
    EXPECT_FALSE(il.HasSnapshot());
}

TEST(CILDataHistory, BookmarksBelongToTheSharedLine) {
    CILData il;
    il.InitEmpty();
    il.PushSnapshot();
    // Writes to the shared line without copying it, so the mark appears in state 0 too and an undo
    // does not take it back.
    il.SetBookmark(0, true);
    EXPECT_TRUE(il.GetSnapshot(0).lines.at(0).flags & ILLine::kBookmark);
    il.InsertChar(u'x');  // the copy keeps the mark
    EXPECT_TRUE(il.GetLine(0).flags & ILLine::kBookmark);
}

TEST(CILDataHistory, PushEmptiesTheOperandsOfTheLastCheck) {
    CILData il;
    il.InitEmpty();
    il.InsertTextAtCaret({QStringLiteral("LD\tX0")});
    EXPECT_EQ(il.SplitLine(0), QStringLiteral("LD"));
    EXPECT_EQ(il.GetLine(0).operands.size(), 1);
    // The operands go although the text is unchanged, so a line has to be split again after a push
    // before they are read.
    il.PushSnapshot();
    EXPECT_TRUE(il.GetLine(0).operands.isEmpty());
}
