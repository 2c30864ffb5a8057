/*
 * Generates random instruction lists, compiles them, disassembles the code and compiles the result
 * again, expecting the same bytes both times. Corpus writes the text from a seed, CheckedCode
 * checks it and turns it into code, and DisassembleCode brings it back to text. Two more tests
 * feed the disassembler truncated code and random bytes to see that it ends with a definite
 * result. They share the variable list of one program, because local operands are resolved against
 * it in both directions.
 */
#include <QRandomGenerator>
#include <QStringList>

#include "CompileFixture.h"
#include "catalogue/InsCatalogue.h"
#include "program/ILCodeGen.h"
#include "program/ILDisassembler.h"

namespace {

// The catalogue with two more records whose constants are unsigned 16-bit
// (UINT16 and WORD), before the function-block group.
CInsLib LibraryWithUnsignedWords() {
    QList<InsGroup> groups = InsCatalogue::LibraryOrder();
    InsGroup extra;
    extra.name = QStringLiteral("unsigned");
    for (const auto& [name, code, type] : {std::tuple{"TSTW", quint16(0x01F2), DT_WORD},
                                           std::tuple{"TSTU", quint16(0x01F3), DT_UINT16}}) {
        InsRecord record;
        record.mnemonic = QString::fromLatin1(name);
        record.code = code;
        OperandSpec spec;
        spec.flags = quint16(OperandSpec::ConstantAllowed | OperandSpec::IndexAllowed |
                             (type << OperandSpec::DataTypeShift));
        spec.deviceKinds = {5, 6, 13};
        record.operands = {spec, spec};
        extra.records.append(record);
    }
    // Inserting at size - 1 keeps the function-block group in last place; the library order must
    // not be empty.
    groups.insert(groups.size() - 1, extra);
    CInsLib lib;
    for (InsGroup& group : groups)
        lib.AppendGroup(std::move(group));
    return lib;
}

// Random programs of realistic rungs: a load, a few series and parallel
// contacts, then one output, over every code form and operand word.
class Corpus {
public:
    // The same seed gives the same program, so a seed named in a failure can be run again.
    explicit Corpus(quint32 seed) : random_(seed) {}

    // Each rung has two to four lines. It opens with LD because an OR after an output breaks the
    // power flow, and closes with an output because a load left open does so as well.
    QStringList Program(int rungs) {
        QStringList lines;
        for (int r = 0; r < rungs; ++r) {
            lines.append(Contact(QStringLiteral("LD")));
            const int more = Pick(3);
            for (int i = 0; i < more; ++i)
                lines.append(Contact(Pick(2) ? QStringLiteral("AND") : QStringLiteral("OR")));
            lines.append(Output());
        }
        return lines;
    }

private:
    int Pick(int n) { return int(random_.bounded(n)); }
    QString N(int n) { return QString::number(Pick(n)); }
    QString Bit(const char* kind, int bytes) {
        return QString::fromLatin1(kind) + N(bytes) + u'.' + N(8);
    }
    // Decimals span -32768 to 32767 and hexadecimals 0 to FFFF, so both signs and any bit pattern
    // can occur.
    QString Const16() {
        switch (Pick(3)) {
            case 0:
                return QString::number(int(random_.bounded(65536)) - 32768);
            case 1:
                return QStringLiteral("16#") +
                       QString::number(random_.bounded(65536), 16).toUpper();
            default:
                return N(10);
        }
    }
    // Goes up to 65535 in decimal, beyond what a signed operand can take, and is therefore used
    // just with TSTW and TSTU.
    QString ConstU16() {
        return Pick(2)
                   ? N(65536)
                   : QStringLiteral("16#") + QString::number(random_.bounded(65536), 16).toUpper();
    }
    QString Const32() { return QString::number(qint32(random_.generate())); }
    QString Real() {
        switch (Pick(3)) {
            case 0:
                // Any 32-bit pattern may come up here, infinities and NaNs included, which a plain
                // decimal literal could not express.
                return QStringLiteral("16#") + QString::number(random_.generate(), 16).toUpper();
            case 1:
                // Nine significant digits are enough to tell any two floats apart; the values run
                // from -50 to 49.999.
                return QString::number(double(Pick(100000)) / 1000.0 - 50.0, 'g', 9);
            default:
                return QString::number(Pick(100)) + QStringLiteral(".25");
        }
    }
    QString Word() {
        switch (Pick(7)) {
            case 0:
                return QStringLiteral("D") + N(10000);
            case 1:
                return QStringLiteral("D") + N(9000) + QStringLiteral("V") + N(8);
            case 2:
                return QStringLiteral("T") + N(256);
            case 3:
                // Stops at C199, since C200 is refused as a 16-bit operand.
                return QStringLiteral("C") + N(200);
            case 4:
                // A narrow K1 target can draw a warning for possible data loss, which CheckedCode
                // lets pass.
                return QStringLiteral("K") + QString::number(1 + Pick(2)) + QStringLiteral("M") +
                       N(2000);
            case 5:
                return QStringLiteral("SD") + N(1000);
            default:
                return QStringLiteral("W");
        }
    }
    QString Contact(const QString& position) {
        switch (Pick(9)) {
            case 0:
                return position + u'\t' + Bit("X", 32);
            case 1:
                return (position == u"AND" ? QStringLiteral("ANI") : position + u'I') + u'\t' +
                       Bit("Y", 32);
            case 2:
                return position + u'\t' + Bit("M", 2048);
            case 3:
                return position + u'\t' + QStringLiteral("M") + N(2000) + QStringLiteral("V") +
                       N(8) + u'.' + N(8);
            case 4:
                return position + u'\t' + (Pick(2) ? QStringLiteral("T") : QStringLiteral("C")) +
                       N(256);
            case 5:
                return position + u'\t' + Bit("SM", 128);
            case 6:
                return position + u'\t' + QStringLiteral("Start");
            case 7:
                return position + QStringLiteral("=\t") + Word() + u'\t' + Const16();
            default:
                return QStringLiteral("F") + position + QStringLiteral(">\tD") + N(9000) + u'\t' +
                       Real();
        }
    }
    QString Output() {
        switch (Pick(12)) {
            case 0:
                return QStringLiteral("OUT\t") + Bit("Y", 32);
            case 1:
                return QStringLiteral("OUT\t") + Bit("M", 2048);
            case 2:
                return QStringLiteral("SET\t") + Bit("SM", 128);
            case 3:
                return QStringLiteral("MOV\t") + Const16() + u'\t' + Word();
            case 4:
                return QStringLiteral("MOVP\t") + Word() + u'\t' + Word();
            case 5:
                return QStringLiteral("DMOV\t") + Const32() + QStringLiteral("\tD") + N(9000);
            case 6:
                return QStringLiteral("DMOV\tK4M") + N(2000) + QStringLiteral("\tC") +
                       QString::number(200 + Pick(56));
            case 7:
                return QStringLiteral("OUT\tQ");
            case 8:
                return QStringLiteral("RST\tT") + N(256);
            case 9:
                return QStringLiteral("FB3\t") + Bit("X", 32);
            case 10:
                return QStringLiteral("TSTW\t") + ConstU16() + QStringLiteral("\tD") + N(100);
            default:
                return QStringLiteral("TSTU\t") + ConstU16() + QStringLiteral("\tD") + N(100);
        }
    }

    QRandomGenerator random_;
};

class ILCodeFixpointTest : public CompileTest {
protected:
    // Provides the names the corpus relies on: Q, Start and W as variables, FB3 as a registered
    // block with one input, and the two unsigned records in insLib_.
    void SetUp() override {
        insLib_ = LibraryWithUnsignedWords();
        program_ = NewProgram();
        AddVar(*program_, VC_OUTPUT, DT_BOOL, QStringLiteral("Q"));
        AddVar(*program_, VC_INTERNAL, DT_BOOL, QStringLiteral("Start"));
        AddVar(*program_, VC_INTERNAL, DT_INT16, QStringLiteral("W"));
        auto block = NewProgram(PK_FUNCTION_BLOCK, 3);
        AddVar(*block, VC_INPUT, DT_BOOL, QStringLiteral("In"));
        RegisterBlock(*block);
    }

    // Checks `lines` (no error allowed) and returns their code.
    QByteArray CheckedCode(const QStringList& lines) {
        SetLines(*program_, lines);
        // The round-trip test reads out_ after this function returns, so it must hold the messages
        // of this run alone.
        out_.Clear();
        const ILCheckCounts counts = Check(*program_);
        EXPECT_EQ(counts.errors, 0);
        for (int i = 0; i < out_.Count(); ++i) {
            // Warnings are tolerated; error texts are added to the failure because the count does
            // not say which line is at fault.
            if (out_.Line(i).image == kImageError) ADD_FAILURE() << out_.Line(i).text.toStdString();
        }
        QByteArray code;
        // Relies on Check having stored a code and resolved operands in each line, so the order
        // cannot be changed.
        ILCode::GenerateCodeListing(program_->GetIL(), insLib_, code, nullptr);
        return code;
    }

    std::unique_ptr<CProgram> program_;
};

TEST_F(ILCodeFixpointTest, CodeDisassembledAndCompiledAgainGivesTheSameBytes) {
    for (quint32 seed = 1; seed <= 200; ++seed) {
        Corpus corpus(seed);
        const QStringList source = corpus.Program(25);
        const QByteArray code = CheckedCode(source);
        ASSERT_FALSE(code.isEmpty());
        QStringList decoded;
        QString error;
        ASSERT_TRUE(DisassembleCode(code, program_->GetVarList(), libs_, decoded, &error))
            << error.toStdString();
        // Equal counts let one index address both lists when a failing line is printed below.
        ASSERT_EQ(decoded.size(), source.size());
        const QByteArray again = CheckedCode(decoded);
        for (int i = 0; i < out_.Count(); ++i) {
            if (out_.Line(i).image != kImageError) continue;
            const int at = out_.Line(i).locator->index;
            ADD_FAILURE() << source[at].toStdString() << " -> " << decoded[at].toStdString();
        }
        // The comparison is of bytes, so the decoded text may spell an operand differently from
        // the source.
        ASSERT_EQ(again.toHex(' '), code.toHex(' ')) << "seed " << seed;
        // The EXPECT checks inside CheckedCode do not stop the loop by themselves; this ends it at
        // the first bad seed.
        if (HasFailure()) return;
    }
}

TEST_F(ILCodeFixpointTest, CutCodeNeverReadsPastItsEnd) {
    const QByteArray code = CheckedCode(Corpus(7).Program(30));
    // Runs from empty to complete code. A cut between two instructions may succeed, so the test
    // asks only that success and an empty error go together.
    for (qsizetype length = 0; length <= code.size(); ++length) {
        // A copy of exactly `length` bytes, so that a read past it is caught.
        const QByteArray cut(code.constData(), length);
        QStringList lines;
        QString error;
        const bool ok = DisassembleCode(cut, program_->GetVarList(), libs_, lines, &error);
        EXPECT_EQ(ok, error.isEmpty()) << length;
    }
}

TEST_F(ILCodeFixpointTest, RandomBytesEndWithTextOrAnError) {
    QRandomGenerator random(12345);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 47, odd ones included, and the uninitialized bytes are filled in
        // the next loop before use.
        QByteArray bytes(qsizetype(random.bounded(48)), Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random.bounded(256));
        QStringList lines;
        QString error;
        if (!DisassembleCode(bytes, program_->GetVarList(), libs_, lines, &error)) {
            ++refused;
            EXPECT_FALSE(error.isEmpty());
        }
        // At most one line per two bytes: every decoded unit moved on.
        EXPECT_LE(lines.size(), bytes.size() / 2);
    }
    // Guards against a disassembler that accepts nearly anything: more than 2500 of the 3000
    // inputs have to be refused. The fixed seed keeps the inputs the same on every run.
    EXPECT_GT(refused, 2500);
}

}  // namespace
