/*
 * Checks a program unit from its titles and codes, through password protection and the properties
 * dialog, to its binary record and exported file. Most record tests take one path: SampleProgram
 * builds a program, StoreProgram turns it into bytes, the test patches them at computed offsets,
 * and LoadProgram or a read callback feeds them back through the same Serialize. The offsets
 * follow the field order of the record, so a change of layout has to be made in them too.
 * Successful loads are compared by fields and by storing again; failed ones must leave the target
 * as it was.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "RecordTestSupport.h"
#include "TestSupport.h"
#include "common/Md5Digest.h"
#include "model/CInsLib.h"
#include "model/DevTypeInfo.h"
#include "program/CProgram.h"
#include "program/ProgramTexts.h"

namespace {

// Folder and flags are the same for each model made here, so models in these tests differ in name
// and codes alone.
DevTypeInfo Model(const char* name, quint16 code1, quint16 code2) {
    DevTypeInfo model;
    model.name = QString::fromUtf8(name);
    model.folder = QStringLiteral("FA");
    model.code1 = code1;
    model.code2 = code2;
    model.flags = 1;
    return model;
}

// The project side of each load. A record that carries its own model is accepted for codes 3 and 7
// even under another name: ZK100-B with 3 and 7 loads, QX200 with 3 and 8 does not.
const DevTypeInfo kProject = Model("ZK100", 3, 7);
const CInsLib kInsLib;

// An instruction-list function block with a password, variables and text.
std::unique_ptr<CProgram> SampleProgram() {
    auto program = std::make_unique<CProgram>();
    program->name = QStringLiteral("功能块");
    program->number = 7;
    program->kind = PK_FUNCTION_BLOCK;
    program->language = PL_IL;
    program->comment = QStringLiteral("counts parts");
    program->SetPassword(QStringLiteral("secret"));
    QString error;
    // A new table names these two EL1 and L1, which are the operands of the instruction lines
    // below.
    EXPECT_TRUE(program->GetVarList().AddVar(VC_INPUT, &error));
    EXPECT_TRUE(program->GetVarList().AddVar(VC_INTERNAL, &error));
    program->GetIL().InsertTextAtCaret({QStringLiteral("LD\tEL1"), QStringLiteral("OUT\tL1")});
    return program;
}

// The same Serialize call stores and loads; the direction comes from the archive.
QByteArray StoreProgram(CProgram& program) {
    return RecordTest::Store([&](Archive& ar) { program.Serialize(ar, kProject, kInsLib); });
}

bool LoadProgram(const QByteArray& bytes, CProgram& program, QString* error = nullptr) {
    bool all = false;
    const bool ok = RecordTest::Load(
        bytes, [&](Archive& ar) { program.Serialize(ar, kProject, kInsLib); }, error, &all);
    // A successful load must also use up the whole record, since leftover bytes would mean that
    // reader and writer disagree on the layout. After a failed load the rest does not matter.
    EXPECT_TRUE(!ok || all) << "bytes left behind";
    return ok;
}

// Bytes of the password-text field in a 0x23 record: right after the digest.
qsizetype PasswordTextAt(const CProgram& program) {
    // Two bytes of version, then the digest as an encoded string. Taking its length from the
    // encoder keeps the offset right for a digest of any length.
    return 2 + Archive::EncodeString(program.protection.digest).size();
}

QByteArray DevTypeRecord(DevTypeInfo model) {
    return RecordTest::Store([&](Archive& ar) { model.Serialize(ar); });
}

QStringList Lines(const CProgram& program) {
    QStringList texts;
    program.GetIL().GetCurrentLines().lines.ForEach(
        [&](const ILLine& line) { texts.append(line.text); });
    return texts;
}

}  // namespace

TEST(CProgram, NamesTitlesAndCodes) {
    CProgram program;
    EXPECT_EQ(program.timerPeriod, 5);
    EXPECT_FALSE(program.IsLocked());
    program.name = QStringLiteral("Motor");
    program.number = 3;
    // All cases use number 3, so its share of the id can be seen: 0x20 + 3 for a main program,
    // 0x80 + 3 for a function block, 0x40 + 3 for an interrupt. The item codes rank the kinds
    // differently, rising by 0x100000 from main to function block to interrupt.
    const struct {
        ProgramKind kind;
        const char* title;
        quint16 id;
        quint32 code;
    } cases[] = {
        {PK_MAIN, "MPG3: Motor", 0x23, 0x16104000},
        {PK_FUNCTION_BLOCK, "FB3: Motor", 0x83, 0x16204000},
        {PK_INTERRUPT, "INT3: Motor", 0x43, 0x16304000},
    };
    for (const auto& c : cases) {
        program.kind = c.kind;
        EXPECT_EQ(program.GetTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(program.GetProgramId(), c.id);
        EXPECT_EQ(program.GetItemCode(), c.code);
    }
    // A slash would split the file name into folder and name, so it becomes a dash. The number 3
    // follows the name directly.
    program.name = QStringLiteral("a/b");
    EXPECT_EQ(program.DefaultFileName(), QStringLiteral("a-b3"));
}

TEST(CProgram, PasswordKeepsOnlyTheDigest) {
    CProgram program;
    program.protection.unlocked = false;
    program.SetPassword(QStringLiteral("abc"));
    EXPECT_EQ(program.protection.digest, GetPasswordDigest(u"abc"));
    EXPECT_EQ(program.protection.passwordText, QStringLiteral("abc"));
    EXPECT_FALSE(program.protection.unlocked);  // left as it was
    // An empty password stores no digest at all, rather than the digest of an empty text.
    program.SetPassword(QString());
    EXPECT_TRUE(program.protection.digest.isEmpty());
}

TEST(CProgram, PropertiesTakenFromTheDialog) {
    using Edit = void (*)(ProgramProperties&);
    // The three results are separate. A rename or new number sets changed and modified, a comment
    // or password sets modified alone, and unlocking sets changed and unlockedNow without
    // modifying the project.
    const struct {
        const char* what;
        Edit edit;
        bool changed;
        bool modified;
        bool unlockedNow;
    } cases[] = {
        {"nothing", [](ProgramProperties&) {}, false, false, false},
        {"name", [](ProgramProperties& p) { p.name = QStringLiteral(" Pump "); }, true, true,
         false},
        {"same name with blanks", [](ProgramProperties& p) { p.name = QStringLiteral(" 功能块 "); },
         false, false, false},
        {"number", [](ProgramProperties& p) { p.number = 8; }, true, true, false},
        {"comment", [](ProgramProperties& p) { p.comment = QStringLiteral("new"); }, false, true,
         false},
        {"unlocked", [](ProgramProperties& p) { p.unlocked = true; }, true, false, true},
        {"password", [](ProgramProperties& p) { p.passwordText = QStringLiteral("other"); }, false,
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto program = SampleProgram();
        program->protection.passwordText.clear();  // as after a load: locked, text unknown
        program->protection.unlocked = false;
        ProgramProperties edited = program->GetProperties();
        c.edit(edited);
        const ProgramProperties::Change change = program->ApplyProperties(edited);
        EXPECT_EQ(change.changed, c.changed);
        EXPECT_EQ(change.modified, c.modified);
        EXPECT_EQ(change.unlockedNow, c.unlockedNow);
        // Blanks around the name are cut before it is compared and stored: " Pump " becomes
        // "Pump", and the old name with blanks counts as no change.
        EXPECT_EQ(program->name, edited.name.trimmed());
        EXPECT_EQ(program->comment, edited.comment);
        // The password text was already empty when the properties were read, so an empty text
        // means no new password. The old digest has to survive edits of other fields; otherwise
        // renaming a locked program would strip its protection.
        EXPECT_EQ(program->protection.digest, edited.passwordText.isEmpty()
                                                  ? GetPasswordDigest(u"secret")
                                                  : GetPasswordDigest(edited.passwordText));
    }
    // Interrupt settings are taken by interrupt programs only, and each of
    // them alone is a change of the project.
    CProgram block;
    block.kind = PK_FUNCTION_BLOCK;
    ProgramProperties edited = block.GetProperties();
    edited.timerPeriod = 100;
    EXPECT_FALSE(block.ApplyProperties(edited).modified);
    EXPECT_EQ(block.timerPeriod, 5);
    block.kind = PK_INTERRUPT;
    // The same edited properties as before: the period of 100 that was ignored for the function
    // block is taken once the kind is interrupt.
    EXPECT_TRUE(block.ApplyProperties(edited).modified);
    EXPECT_EQ(block.timerPeriod, 100);
    const Edit interruptEdits[] = {
        [](ProgramProperties& p) { p.edge = 1; },
        [](ProgramProperties& p) { p.timerPeriod = 30000; },
        [](ProgramProperties& p) { p.priority = 2; },
        [](ProgramProperties& p) { p.interruptEnabled = 0; },
    };
    for (const Edit edit : interruptEdits) {
        CProgram interrupt;
        interrupt.kind = PK_INTERRUPT;
        // Set to 1 so that the last edit, which writes 0, is a real change whatever a new program
        // starts with.
        interrupt.interruptEnabled = 1;
        ProgramProperties same = interrupt.GetProperties();
        // Applying unedited properties first shows that the starting point is neutral, so the flag
        // seen below comes from the single edit.
        EXPECT_FALSE(interrupt.ApplyProperties(same).modified);
        edit(same);
        const ProgramProperties::Change change = interrupt.ApplyProperties(same);
        EXPECT_TRUE(change.modified);
        EXPECT_FALSE(change.changed) << "the list keeps its order";
        EXPECT_EQ(interrupt.GetProperties().edge, same.edge);
        EXPECT_EQ(interrupt.GetProperties().timerPeriod, same.timerPeriod);
        EXPECT_EQ(interrupt.GetProperties().priority, same.priority);
        EXPECT_EQ(interrupt.GetProperties().interruptEnabled, same.interruptEnabled);
    }
    // An emptied password removes the protection.
    CProgram locked;
    // Unlike in the table above, the text is known here because SetPassword keeps it in memory.
    // Going from "pw" to empty is a difference and clears the digest, while empty to empty leaves
    // it alone.
    locked.SetPassword(QStringLiteral("pw"));
    edited = locked.GetProperties();
    edited.passwordText.clear();
    EXPECT_TRUE(locked.ApplyProperties(edited).modified);
    EXPECT_FALSE(locked.protection.HasPassword());
}

TEST(CProgramRecord, WritesReadsAndWritesTheSameBytes) {
    auto program = SampleProgram();
    const QByteArray bytes = StoreProgram(*program);
    EXPECT_EQ(bytes.left(2), TestSupport::Hex("23 00"));
    // The typed password never reaches the file.
    EXPECT_EQ(bytes.mid(PasswordTextAt(*program), 4), TestSupport::Hex("FF FE FF 00"));
    CProgram loaded;
    ASSERT_TRUE(LoadProgram(bytes, loaded));
    EXPECT_EQ(loaded.name, program->name);
    EXPECT_EQ(loaded.number, 7);
    EXPECT_EQ(loaded.kind, PK_FUNCTION_BLOCK);
    EXPECT_EQ(loaded.comment, program->comment);
    EXPECT_EQ(loaded.protection.digest, program->protection.digest);
    // Only the digest came along, so the loaded program is locked and its password text unknown.
    EXPECT_TRUE(loaded.IsLocked());
    EXPECT_TRUE(loaded.protection.passwordText.isEmpty());
    EXPECT_EQ(Lines(loaded), Lines(*program));
    EXPECT_EQ(loaded.GetVarCount(), 2);
    // Storing the copy again also covers fields without a check of their own, such as the
    // language.
    EXPECT_EQ(StoreProgram(loaded), bytes);
}

TEST(CProgramRecord, LadderBodyFollowsTheVariables) {
    CProgram program;
    program.name = QStringLiteral("主程序");
    program.InitLadder(kInsLib);
    program.GetLadder().SetProgramComment(QStringLiteral("conveyor"));
    QString error;
    ASSERT_TRUE(program.GetVarList().AddVar(VC_INTERNAL, &error));
    const QByteArray bytes = StoreProgram(program);
    // The ladder is stored by itself to get its exact bytes. The record has to end with them, so
    // nothing may follow the body.
    const QByteArray body = RecordTest::Store([&](Archive& ar) { program.GetLadder().Store(ar); });
    EXPECT_TRUE(bytes.endsWith(body));
    CProgram loaded;
    ASSERT_TRUE(LoadProgram(bytes, loaded));
    EXPECT_EQ(loaded.GetLadder().GetProgramComment(), QStringLiteral("conveyor"));
    EXPECT_EQ(loaded.GetLadder().Networks().size(), 1u);
    // Addresses are compared here, not contents: after a load the ladder must refer to the table
    // inside its own program, or it would miss later edits of the variables.
    EXPECT_EQ(loaded.GetLadder().GetLocalVariables(), &loaded.GetVarList());
    EXPECT_EQ(StoreProgram(loaded), bytes);

    CProgram target;
    const auto read = [&](Archive& ar) { target.Serialize(ar, kProject, kInsLib); };
    // Networks are checked as well as variables because the body comes last: a cut inside it is
    // met when the variables have already been read.
    RecordTest::ExpectEveryTruncationFails(bytes, read, [&] {
        return target.GetLadder().Networks().empty() && target.GetVarCount() == 0;
    });
}

TEST(CProgramRecord, LanguagesWithoutABodyStoreNone) {
    CProgram program;
    program.kind = PK_INTERRUPT;
    program.number = 4;
    program.language = PL_FBD;
    program.interruptEnabled = 1;
    program.timerPeriod = 250;
    program.edge = 1;
    program.priority = 2;
    const QByteArray bytes = StoreProgram(program);
    // Variable table of no records ends the record.
    EXPECT_EQ(bytes.right(6), TestSupport::Hex("20 00 00 00 00 00"));
    CProgram loaded;
    ASSERT_TRUE(LoadProgram(bytes, loaded));
    EXPECT_EQ(loaded.language, PL_FBD);
    EXPECT_EQ(loaded.timerPeriod, 250);
    EXPECT_EQ(loaded.edge, 1);
    EXPECT_EQ(loaded.priority, 2);
    EXPECT_EQ(StoreProgram(loaded), bytes);
}

TEST(CProgramRecord, OlderVersionsLoad) {
    auto program = SampleProgram();
    const QByteArray current = StoreProgram(*program);
    const qsizetype textAt = PasswordTextAt(*program);

    // The older forms are made from the current record: 0x20 lacks the password-text field, 0x21
    // has the current layout under another number, and 0x22 puts a model record between version
    // and digest. Stored again, each gives the current 0x23 bytes, so the old version is not kept.
    QByteArray v20 = current;
    v20[0] = 0x20;
    // The four bytes are the empty string FF FE FF 00.
    v20.remove(textAt, 4);  // no password-text field
    QByteArray v21 = current;
    v21[0] = 0x21;
    QByteArray v22 = current;
    v22[0] = 0x22;
    v22.insert(2, DevTypeRecord(Model("ZK100-B", 3, 7)));
    for (const QByteArray& bytes : {v20, v21, v22}) {
        // The trace shows the version in decimal, 32 to 34.
        SCOPED_TRACE(int(bytes[0]));
        CProgram loaded;
        ASSERT_TRUE(LoadProgram(bytes, loaded));
        EXPECT_TRUE(loaded.IsLocked());
        EXPECT_EQ(StoreProgram(loaded), current);
    }
}

TEST(CProgramRecord, AnotherModelIsRefusedWithBothNames) {
    auto program = SampleProgram();
    QByteArray bytes = StoreProgram(*program);
    bytes[0] = 0x22;
    // Offset 2 is right behind the version, where a 0x22 record keeps its model.
    bytes.insert(2, DevTypeRecord(Model("QX200", 3, 8)));
    CProgram loaded;
    QString error;
    EXPECT_FALSE(LoadProgram(bytes, loaded, &error));
    EXPECT_EQ(error, QStringLiteral("导入程序的机种(QX200)与当前工程机种(ZK100)不匹配"));
    // The refusal must leave no field behind; the record does hold a name.
    EXPECT_TRUE(loaded.name.isEmpty());
}

TEST(CProgramRecord, DamagedRecordsFailAndLeaveTheProgram) {
    auto program = SampleProgram();
    const QByteArray bytes = StoreProgram(*program);
    CProgram target;
    target.name = QStringLiteral("keep");
    const auto read = [&](Archive& ar) { target.Serialize(ar, kProject, kInsLib); };
    // A new program has no variables and one empty instruction line, hence a list of one empty
    // string. The target is shared by all damaged loads here, so anything one of them left behind
    // would also fail the checks after it.
    const auto unchanged = [&] {
        return target.name == QStringLiteral("keep") && target.GetVarCount() == 0 &&
               Lines(target) == QStringList{QString()};
    };

    // Skips the empty password text, four bytes, and the encoded name. The next eight bytes begin
    // with the number and the kind follows them, so kindAt - 8 is the low byte of the number.
    const qsizetype kindAt =
        PasswordTextAt(*program) + 4 + Archive::EncodeString(program->name).size() + 8;
    QByteArray otherVersion = bytes;
    otherVersion[0] = 0x24;
    QByteArray badKind = bytes;
    badKind[kindAt] = 3;
    QByteArray badNumber = bytes;
    badNumber[kindAt - 8] = 60;  // function blocks run from 0 to 59
    // These faults lie in the program record itself and share its general message.
    for (const QByteArray& damaged : {otherVersion, badKind, badNumber}) {
        QString error;
        EXPECT_FALSE(RecordTest::Load(damaged, read, &error));
        EXPECT_EQ(error, ProgramTexts::kProgramReadError.toString());
        EXPECT_TRUE(unchanged());
    }
    // A failing part fails the record with that part's message.
    QByteArray badBody = bytes;
    // The body is the tail of the record, so it starts at the total length less the length of the
    // body stored alone. The check for 20 00 below stops the test from patching some other byte if
    // the order changes.
    const qsizetype bodyAt = bytes.size() - RecordTest::Store([&](Archive& ar) {
                                                program->GetIL().Serialize(ar);
                                            }).size();
    ASSERT_EQ(badBody.mid(bodyAt, 2), TestSupport::Hex("20 00"));
    badBody[bodyAt] = 0x21;
    QString error;
    EXPECT_FALSE(RecordTest::Load(badBody, read, &error));
    EXPECT_EQ(error, ProgramTexts::kIlReadError.toString());
    EXPECT_TRUE(unchanged());

    RecordTest::ExpectEveryTruncationFails(bytes, read, unchanged);
}

TEST(CProgramFile, ExportsAndImportsTheRecordAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("fb7.pg"));
    auto program = SampleProgram();
    QString error;
    ASSERT_EQ(program->ExportToPath(path, &error), CProgram::kDone) << error.toStdString();
    // The file has no header or trailer of its own; its bytes are the stored record.
    EXPECT_EQ(TestSupport::ReadAll(path), StoreProgram(*program));

    // Starts on a failure value, so kDone has to come from the call.
    CProgram::PgFileResult result = CProgram::kUnreadable;
    auto imported = CProgram::ImportFromPath(path, kProject, kInsLib, &result, &error);
    ASSERT_TRUE(imported);
    EXPECT_EQ(result, CProgram::kDone);
    EXPECT_EQ(Lines(*imported), Lines(*program));

    EXPECT_FALSE(CProgram::ImportFromPath(dir.filePath(QStringLiteral("none.pg")), kProject,
                                          kInsLib, &result, &error));
    EXPECT_EQ(result, CProgram::kImportOpenFailed);
    EXPECT_TRUE(error.startsWith(dir.filePath(QStringLiteral("none.pg"))));

    // A valid version and then a single byte: the file opens but the record breaks off, which is
    // reported differently from a file that cannot be opened.
    ASSERT_TRUE(TestSupport::WriteAll(path, TestSupport::Hex("23 00 FF")));
    EXPECT_FALSE(CProgram::ImportFromPath(path, kProject, kInsLib, &result, &error));
    EXPECT_EQ(result, CProgram::kUnreadable);

    // Missing folders are not created; the export reports that the file could not be opened.
    EXPECT_EQ(program->ExportToPath(dir.filePath(QStringLiteral("no/such/dir/x.pg")), &error),
              CProgram::kExportOpenFailed);
}
