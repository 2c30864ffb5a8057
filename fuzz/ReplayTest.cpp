// Replays every fuzz target's corpus (its seeds and the inputs the fuzzers
// once crashed on) without fuzzing: each must pass through its reader.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include "FuzzTarget.h"

namespace {

const QString kFuzzDir = QStringLiteral(KORVANE_FUZZ_DIR);

// Lists only the files directly in the target's corpus directory. A missing directory gives an
// empty list, which the test reports as a failure.
QStringList InputsOf(const QString& target) {
    QStringList files;
    QDirIterator it(QDir(kFuzzDir).filePath(QStringLiteral("corpus/") + target), QDir::Files);
    while (it.hasNext())
        files << it.next();
    // Directory order varies between systems; sorting makes the replay order repeatable.
    files.sort();
    return files;
}

class ReplayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplayTest, EveryInputPassesThroughItsReader) {
    const QString target = QString::fromStdString(GetParam());
    const QStringList inputs = InputsOf(target);
    ASSERT_FALSE(inputs.isEmpty()) << "no seed corpus for " << GetParam();
    const FuzzFunction function = FuzzTargets().at(GetParam());
    for (const QString& path : inputs) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        // Adds the input's path to a failed expectation. EXPECT_EQ lets the remaining inputs run,
        // while a file that cannot be opened stops this target's test.
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(function(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size())),
                  0);
    }
}

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const auto& [name, function] : FuzzTargets())
        names.push_back(name);
    return names;
}

// GoogleTest calls the generator when it registers the parameterised tests, not during static
// initialisation, so the map is already filled by then. Target names are parts of C++ identifiers,
// which also suits them as test names.
INSTANTIATE_TEST_SUITE_P(Targets, ReplayTest, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
