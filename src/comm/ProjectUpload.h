#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <span>

#include "comm/TransferProject.h"
#include "comm/TransferRequest.h"

// One upload of the project the controller holds: identification, the PLC
// password where the controller's protection level asks for it, the start
// request, then every record of the transfer format that the controller's
// selection includes, read back into a TransferProject. Everything in a
// reply is outside input: a reply that does not echo its request, or counts
// and codes that no download sends, end the upload with a message.
class ProjectUpload {
public:
    // What the upload needs to know of the model it adopts.
    struct ModelFacts {
        bool hasQZCan = false;  // the slave data follow the code
        int maxModules = 32;    // right expansion modules the model takes
    };
    struct Hooks {
        // Whether the catalogue knows the controller's model.
        std::function<bool(quint8 series, quint16 model, quint16 version)> knowsModel;
        // The PLC password prompt: the typed password, none when cancelled.
        std::function<std::optional<QString>()> askPassword;
        // The controller agreed to the upload: the project adopts the model
        // named at identification.
        std::function<ModelFacts()> adoptModel;
    };
    enum class State { Running, Done, Failed };

    ProjectUpload(quint8 station, Hooks hooks);

    std::optional<TransferRequest> Next();
    void HandleReply(std::span<const quint8> reply);

    State GetState() const { return state_; }
    // "上载失败, 原因: " and the reason.
    const QString& FailureMessage() const { return failure_; }
    // The caption of the failure box; empty for the product name.
    const QString& FailureCaption() const { return failureCaption_; }
    // The progress range: 10000 until the controller gives its total.
    quint32 Total() const { return total_; }

    quint8 PlcSeries() const { return series_; }
    quint16 PlcModel() const { return model_; }
    quint16 PlcVersion() const { return version_; }

    // The project as received. Complete when the state is Done.
    const TransferProject& Result() const { return project_; }

private:
    enum class Step {
        Identify,
        Password,
        Start,
        Selection,
        Block,
        ModuleHeader,
        ModuleData,
        Group,
        Identity,
        Header,
        Code,
        SlaveHeader,
        SlavePart,
        CommentCount,
        EntryHeader,
        EntryDevice,
        EntryChunk,
        ProgramRecord,
        ProgramName,
        ProgramComment,
        BodyHeader,
        BodyChunk,
        VarHeader,
        VarName,
        VarChunk,
        PropertiesHeader,
        PropertiesName,
        PropertiesDesigner,
        PropertiesCompany,
        PropertiesComment,
        MonitorCount,
        MonitorItem,
        MonitorDevice,
        Finished,
    };

    TransferRequest Request(const QByteArray& header, quint32 dataBytes, const QString& caption,
                            quint32 progress) const;
    // A text frame asking for `bytes` bytes after `header` (which ends with
    // the length byte).
    TransferRequest TextRequest(QByteArray header, quint32 bytes, const QString& caption) const;
    TransferRequest ChunkRequest(const QByteArray& prefix, const QString& caption);
    std::optional<TransferRequest> RequestFor();
    void TakeData(const QByteArray& data);
    void AfterCode();
    void AfterPrograms();
    void AfterTexts();
    void Fail(const QString& reason, const QString& caption = QString());
    void BadData();
    // Sets the pending text of `bytes` bytes; false (and fails) when odd or too long.
    bool StartText(quint32 bytes, quint32 maxCharacters);
    // Sets the pending project comment from the properties header.
    bool StartProjectComment();

    quint8 station_;
    Hooks hooks_;
    ModelFacts facts_;
    State state_ = State::Running;
    Step step_ = Step::Identify;
    QString failure_;
    QString failureCaption_;
    QString password_;
    quint32 total_ = 10000;
    quint8 series_ = 0;
    quint16 model_ = 0;
    quint16 version_ = 0;

    TransferProject project_;
    TransferRequest pending_;  // the request whose reply is awaited
    int blockPart_ = 0;
    int index_ = 0;     // module, program, slave, comment entry or monitor item
    int subIndex_ = 0;  // body comment or variable
    int slavePart_ = 0;
    quint32 seq_ = 0;
    int programCounts_[3] = {0, 0, 0};
    QList<quint32> codeSizes_;
    QByteArray image_;
    quint32 chunk_ = 0;
    int moduleCount_ = 0;
    int slaveCount_ = 0;
    int entryCount_ = 0;
    int bodyCount_ = 0;
    int varCount_ = 0;
    int monitorCount_ = 0;
    // The text being received: its characters so far and its length.
    QString text_;
    qsizetype textLength_ = 0;
    // The announced byte lengths of the next text of a record, and of a
    // variable's name.
    quint32 nextTextBytes_ = 0;
    quint32 nameBytes_ = 0;
    // Properties: the announced byte lengths of name, designer, company and comment.
    quint32 propertyBytes_[4] = {0, 0, 0, 0};
};
