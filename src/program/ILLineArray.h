#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

#include "program/ILLine.h"

// The lines of one snapshot of an instruction-list program: shared line
// objects held in shared chunks of at most kMaxChunk pointers. Copying an
// array copies only the chunk pointers, so a snapshot of a long program is
// cheap; changing a line first copies its chunk and then the line itself
// when either is still held by another array (copy on write). A line is
// private to this array exactly when neither is shared.
class ILLineArray {
public:
    using LinePtr = std::shared_ptr<ILLine>;

    static constexpr qsizetype kChunk = 256;
    static constexpr qsizetype kMaxChunk = 2 * kChunk;

    qsizetype size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    // `index` must be below size().
    const ILLine& at(qsizetype index) const { return *ptr(index); }
    const ILLine& operator[](qsizetype index) const { return at(index); }
    const LinePtr& ptr(qsizetype index) const;

    // The line, made private first: its chunk and then the line are copied
    // when another array still holds them. A copied line keeps its text and
    // its kept marks only.
    ILLine& MakePrivate(qsizetype index);
    bool IsPrivate(qsizetype index) const;
    // The shared line object itself, for the marks and check results that
    // every snapshot shares (bookmarks, operands).
    ILLine& Shared(qsizetype index) { return *ptr(index); }

    // `index` from 0 to size().
    void Insert(qsizetype index, LinePtr line);
    void Remove(qsizetype index, qsizetype count = 1);
    void Append(LinePtr line) { Insert(size_, std::move(line)); }
    void Clear();
    // Replaces the content by `lines`, in full chunks.
    void Assign(std::vector<LinePtr> lines);

    // Calls f(const ILLine&) for every line in order.
    template <typename F>
    void ForEach(F&& f) const {
        for (const auto& chunk : chunks_)
            for (const LinePtr& line : *chunk)
                f(*line);
    }
    // Calls f(ILLine&) for every line object, shared or not.
    template <typename F>
    void ForEachShared(F&& f) {
        for (const auto& chunk : chunks_)
            for (const LinePtr& line : *chunk)
                f(*line);
    }

private:
    using Chunk = std::vector<LinePtr>;

    // Chunk holding `index` (the one after the last for index == size()).
    qsizetype ChunkOf(qsizetype index) const;
    Chunk& MutableChunk(qsizetype chunk);
    void RebuildStarts(qsizetype fromChunk);

    std::vector<std::shared_ptr<Chunk>> chunks_;
    std::vector<qsizetype> starts_;  // index of each chunk's first line
    qsizetype size_ = 0;
};
