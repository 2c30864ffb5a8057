// Replies of a controller to a project upload and a project download, fed
// to the step machines one after the other: each reply is a length byte and
// that many bytes of the input.
#include <span>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "comm/ProjectDownload.h"
#include "comm/ProjectUpload.h"

namespace {

template <typename Session>
void Feed(Session& session, const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    while (at < size && session.Next()) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        session.HandleReply(std::span<const quint8>(data + at + 1, length));
        at += 1 + length;
    }
}

}  // namespace

KORVANE_FUZZ_TARGET(TransferReplies) {
    ProjectUpload::Hooks uploadHooks{[](quint8, quint16, quint16) { return true; },
                                     [] { return std::optional<QString>(QStringLiteral("pw")); },
                                     [] {
                                         return ProjectUpload::ModelFacts{true, 8};
                                     }};
    ProjectUpload upload(1, uploadHooks);
    Feed(upload, data, size);

    TransferProject project;
    project.hardwareBlock = QByteArray(128, '\0');
    project.programs << TransferProgram();
    project.programs.back().code = QByteArray(4, '\x01');
    ProjectDownload::Hooks downloadHooks{
        [] { return std::optional<QString>(QStringLiteral("pw")); }, [] { return true; },
        [] { return true; }};
    ProjectDownload download(project, {0x0B, 0x0105, 0x0100}, 0, 1, downloadHooks);
    Feed(download, data, size);
    return 0;
}
