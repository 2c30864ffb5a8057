#pragma once

#include <QStringList>

#include "catalogue/InsCatalogue.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"

// The built-in instruction catalogue as a model's library holds it, in the
// library's group order (function-block group last, empty). Shared by the
// tests and the benchmarks.
inline CInsLib CatalogueLibrary() {
    CInsLib lib;
    for (InsGroup& group : InsCatalogue::LibraryOrder())
        lib.AppendGroup(std::move(group));
    return lib;
}

// A keyword list of the library's mnemonics, each once, in library order.
inline void LoadCatalogueKeywords(CKeywordLib& keywords, const CInsLib& lib) {
    QStringList words;
    for (const InsGroup& group : lib.Groups())
        for (const InsRecord& record : group.records)
            if (!words.contains(record.mnemonic)) words.append(record.mnemonic);
    keywords.LoadText(words.join(u'\n'));
}
