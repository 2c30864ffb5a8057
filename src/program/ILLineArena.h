#pragma once

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <memory>

#include "program/ILLine.h"

// Makes the many lines that a program's record brings in from a few large
// blocks instead of one allocation each. Every line keeps a reference count
// of its own (what tells whether a snapshot shares it); a block is freed
// when the last line made in it goes, whoever holds that line by then.
class ILLineArena {
public:
    std::shared_ptr<ILLine> Make(QString text, quint8 marks);

private:
    class Block;
    template <typename T>
    class Allocator;

    std::shared_ptr<Block> block_;
};
