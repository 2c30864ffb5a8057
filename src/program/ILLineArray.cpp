/*
 * Stores lines in chunks, with a parallel table of each chunk's first line index for binary
 * search. Chunks and lines may both be shared, so a change first copies what has another owner.
 * Insertion and removal finish with RebuildStarts, which brings the table and the size up to date.
 */
#include "program/ILLineArray.h"

#include <algorithm>

// With starts 0, 256 and 512, index 300 gives chunk 1.
qsizetype ILLineArray::ChunkOf(qsizetype index) const {
    // The last chunk whose first line is at or before `index`.
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
    return qMax<qsizetype>(0, (it - starts_.begin()) - 1);
}

const ILLineArray::LinePtr& ILLineArray::ptr(qsizetype index) const {
    Q_ASSERT(index >= 0 && index < size_);
    const qsizetype c = ChunkOf(index);
    return (*chunks_[c])[index - starts_[c]];
}

ILLineArray::Chunk& ILLineArray::MutableChunk(qsizetype chunk) {
    std::shared_ptr<Chunk>& held = chunks_[chunk];
    // Copies the line pointers, not the lines, so afterwards both chunks share every line.
    if (held.use_count() > 1) held = std::make_shared<Chunk>(*held);
    return *held;
}

// Both counts matter: a line held once by a shared chunk is still seen by that chunk's other
// owners.
bool ILLineArray::IsPrivate(qsizetype index) const {
    const qsizetype c = ChunkOf(index);
    return chunks_[c].use_count() == 1 && (*chunks_[c])[index - starts_[c]].use_count() == 1;
}

ILLine& ILLineArray::MakePrivate(qsizetype index) {
    Q_ASSERT(index >= 0 && index < size_);
    const qsizetype c = ChunkOf(index);
    LinePtr& line = MutableChunk(c)[index - starts_[c]];
    // Must follow MutableChunk, whose copy raises the line's count. The new line keeps the text
    // and kept marks but not the last check's results.
    if (line.use_count() > 1) line = std::make_shared<ILLine>(line->text, line->flags);
    return *line;
}

// Entries before `fromChunk` must be right already. It may equal the chunk count, which updates
// just the size.
void ILLineArray::RebuildStarts(qsizetype fromChunk) {
    starts_.resize(chunks_.size());
    qsizetype start =
        fromChunk == 0 ? 0 : starts_[fromChunk - 1] + qsizetype(chunks_[fromChunk - 1]->size());
    for (size_t c = size_t(fromChunk); c < chunks_.size(); ++c) {
        starts_[c] = start;
        start += qsizetype(chunks_[c]->size());
    }
    size_ = start;
}

void ILLineArray::Insert(qsizetype index, LinePtr line) {
    Q_ASSERT(index >= 0 && index <= size_);
    if (chunks_.empty()) {
        chunks_.push_back(std::make_shared<Chunk>());
        starts_.push_back(0);
    }
    qsizetype c = index == size_ ? qsizetype(chunks_.size()) - 1 : ChunkOf(index);
    Chunk& chunk = MutableChunk(c);
    chunk.insert(chunk.begin() + (index - starts_[c]), std::move(line));
    if (qsizetype(chunk.size()) > kMaxChunk) {
        // The first kChunk lines stay and the rest form a new chunk right behind.
        auto tail = std::make_shared<Chunk>(chunk.begin() + kChunk, chunk.end());
        chunk.erase(chunk.begin() + kChunk, chunk.end());
        chunks_.insert(chunks_.begin() + c + 1, std::move(tail));
    }
    RebuildStarts(c);
}

void ILLineArray::Remove(qsizetype index, qsizetype count) {
    Q_ASSERT(index >= 0 && count >= 0 && index + count <= size_);
    if (count <= 0) return;
    const qsizetype first = ChunkOf(index);
    qsizetype c = first;
    qsizetype offset = index - starts_[c];
    while (count > 0) {
        Chunk& chunk = MutableChunk(c);
        const qsizetype take = qMin<qsizetype>(count, qsizetype(chunk.size()) - offset);
        chunk.erase(chunk.begin() + offset, chunk.begin() + offset + take);
        count -= take;
        // Once an empty chunk is erased, the next one slides into place `c`, so `c` advances only
        // otherwise.
        if (chunk.empty())
            chunks_.erase(chunks_.begin() + c);
        else
            ++c;
        offset = 0;
    }
    RebuildStarts(qMin<qsizetype>(first, qsizetype(chunks_.size())));
}

void ILLineArray::Clear() {
    chunks_.clear();
    starts_.clear();
    size_ = 0;
}

void ILLineArray::Assign(std::vector<LinePtr> lines) {
    Clear();
    for (size_t i = 0; i < lines.size(); i += size_t(kChunk)) {
        const size_t end = qMin(lines.size(), i + size_t(kChunk));
        // Moving the pointers leaves their use counts unchanged, so unshared lines stay private.
        chunks_.push_back(
            std::make_shared<Chunk>(std::make_move_iterator(lines.begin() + qsizetype(i)),
                                    std::make_move_iterator(lines.begin() + qsizetype(end))));
    }
    RebuildStarts(0);
}
