#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "model/InsGroup.h"

// The instruction help-text file written from instruction groups: one
// paragraph per mnemonic, in the order of first appearance, separated by an
// empty line. A paragraph starts with the mnemonic in bold, as the lookup
// searches it ("<b>LD<</b>", unescaped), followed by the description; each
// further line starts with "<br>" and shows one operand form of the mnemonic,
// "LD&lt; In1(IN):INT16, In2(IN):INT16". Everything after the key is HTML.
namespace InsHelpText {

QString Build(const QList<InsGroup>& groups);

// The file's bytes: the Chinese code page, lines ending in CR LF.
QByteArray Encode(const QList<InsGroup>& groups);

// Writes the file; on failure `error` names the file and the reason and the
// previous file, if any, stays as it was.
[[nodiscard]] bool SaveFile(const QList<InsGroup>& groups, const QString& path, QString* error);

}  // namespace InsHelpText
