#include "program/ILLineArena.h"

#include <new>

// Room for many lines, handed out in order and never given back one by one.
class ILLineArena::Block {
public:
    explicit Block(std::size_t size) : bytes_(new std::byte[size]), size_(size) {}

    bool HasRoom(std::size_t size) const { return used_ + size + kAlign <= size_; }
    void* Take(std::size_t size) {
        used_ = (used_ + kAlign - 1) / kAlign * kAlign;
        if (used_ + size > size_) throw std::bad_alloc();
        void* at = bytes_.get() + used_;
        used_ += size;
        return at;
    }

    static constexpr std::size_t kAlign = alignof(std::max_align_t);

private:
    std::unique_ptr<std::byte[]> bytes_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// The allocator a line's shared state is made with: it keeps the block
// alive for as long as the line lives and gives nothing back itself.
template <typename T>
class ILLineArena::Allocator {
public:
    using value_type = T;

    explicit Allocator(std::shared_ptr<Block> block) : block_(std::move(block)) {}
    template <typename U>
    Allocator(const Allocator<U>& other) : block_(other.block_) {}

    T* allocate(std::size_t n) { return static_cast<T*>(block_->Take(n * sizeof(T))); }
    void deallocate(T*, std::size_t) noexcept {}

    template <typename U>
    bool operator==(const Allocator<U>& other) const {
        return block_ == other.block_;
    }

private:
    template <typename U>
    friend class Allocator;

    std::shared_ptr<Block> block_;
};

namespace {

// A line with its shared state takes somewhat more than the line itself.
constexpr std::size_t kLineRoom = sizeof(ILLine) + 64;
constexpr std::size_t kLinesPerBlock = 256;

}  // namespace

std::shared_ptr<ILLine> ILLineArena::Make(QString text, quint8 marks) {
    if (!block_ || !block_->HasRoom(kLineRoom))
        block_ = std::make_shared<Block>(kLineRoom * kLinesPerBlock);
    return std::allocate_shared<ILLine>(Allocator<ILLine>(block_), std::move(text), marks);
}
