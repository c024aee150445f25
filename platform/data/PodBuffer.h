// A growable array of plain values for a data set's rows (the record store's columns and
// the record order). Loading a large result writes tens of megabytes of fresh memory, and
// a fault per 4 KB page is what that costs most (tens of microseconds each on a virtual
// machine): so blocks of 1 MB and more are mapped in whole 2 MB units on 2 MB boundaries
// and asked for transparent huge pages. Smaller blocks grow with realloc.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// A block of Bytes (a multiple of HugeBlockUnit) on a 2 MB boundary; raises std::bad_alloc.
void* MapHugeBlock(size_t bytes);
void UnmapHugeBlock(void* block, size_t bytes);
// Block grown to NewBytes (both multiples of HugeBlockUnit) with its contents, by moving its
// pages instead of copying them; raises std::bad_alloc, leaving Block as it was.
void* GrowHugeBlock(void* block, size_t bytes, size_t newBytes);
// Gives the whole pages inside Data..Data+Bytes back to the system (memory past a block's
// values: a huge page is split and its unused part freed); the range reads as zeros after.
void ReleasePages(void* data, size_t bytes);
// Asks for transparent huge pages for the whole 2 MB units inside memory not yet written
// (such as a large container's fresh reserve); advice only.
void AdviseHugePages(void* data, size_t bytes);
inline constexpr size_t HugeBlockUnit = size_t(2) << 20;
inline constexpr size_t HugeBlockThreshold = size_t(1) << 20;

template <class T>
class TPodBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    TPodBuffer() = default;
    ~TPodBuffer() { Release(); }
    TPodBuffer(TPodBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0))
    {
    }
    TPodBuffer& operator=(TPodBuffer&& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    TPodBuffer(const TPodBuffer&) = delete;
    TPodBuffer& operator=(const TPodBuffer&) = delete;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return capacity_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }
    const T* data() const { return data_; }
    T* data() { return data_; }

    void push_back(T value)
    {
        if (size_ == capacity_)
            Grow(size_ + 1);
        data_[size_++] = value;
    }
    void append(const T* values, size_t n)
    {
        if (size_ + n > capacity_)
            Grow(size_ + n);
        if (n)
            std::memcpy(data_ + size_, values, n * sizeof(T));
        size_ += n;
    }
    // N more values left unwritten, for the caller to write in place; answers the first.
    T* extend(size_t n)
    {
        if (size_ + n > capacity_)
            Grow(size_ + n);
        T* at = data_ + size_;
        size_ += n;
        return at;
    }
    void insert(size_t at, T value)
    {
        if (size_ == capacity_)
            Grow(size_ + 1);
        std::memmove(data_ + at + 1, data_ + at, (size_ - at) * sizeof(T));
        data_[at] = value;
        ++size_;
    }
    void erase(size_t at)
    {
        std::memmove(data_ + at, data_ + at + 1, (size_ - at - 1) * sizeof(T));
        --size_;
    }
    void clear() { size_ = 0; }
    // Grows with Fill, or drops the values past N.
    void resize(size_t n, T fill = T())
    {
        if (n > capacity_)
            Grow(n);
        for (size_t i = size_; i < n; ++i)
            data_[i] = fill;
        size_ = n;
    }
    void reserve(size_t n)
    {
        if (n > capacity_)
            Resize(n);
    }
    // Gives back the memory that the room past the values holds: a block grown in whole huge
    // pages keeps most of its last one otherwise, which a large result pays for in every column.
    // The room stays, and reads as zeros when written into.
    void release_room()
    {
        if (Mapped())
            ReleasePages(data_ + size_, (capacity_ - size_) * sizeof(T));
    }

private:
    // Mapped blocks are exactly those of HugeBlockThreshold bytes or more.
    bool Mapped() const { return capacity_ * sizeof(T) >= HugeBlockThreshold; }
    void Release()
    {
        if (Mapped())
            UnmapHugeBlock(data_, capacity_ * sizeof(T));
        else
            std::free(data_);
    }
    void Grow(size_t need) { Resize(std::max(need, capacity_ < 32 ? 32 : capacity_ * 2)); }
    void Resize(size_t capacity)
    {
        size_t bytes = capacity * sizeof(T);
        if (bytes < HugeBlockThreshold) {
            void* p = std::realloc(data_, bytes);
            if (!p)
                throw std::bad_alloc();
            data_ = static_cast<T*>(p);
            capacity_ = capacity;
            return;
        }
        bytes = (bytes + HugeBlockUnit - 1) / HugeBlockUnit * HugeBlockUnit;
        if (Mapped() && bytes > capacity_ * sizeof(T)) {
            const size_t mapped = (capacity_ * sizeof(T) + HugeBlockUnit - 1) / HugeBlockUnit * HugeBlockUnit;
            data_ = static_cast<T*>(GrowHugeBlock(data_, mapped, bytes));
            capacity_ = bytes / sizeof(T);
            return;
        }
        T* block = static_cast<T*>(MapHugeBlock(bytes));
        if (size_)
            std::memcpy(block, data_, size_ * sizeof(T));
        Release();
        data_ = block;
        capacity_ = bytes / sizeof(T);
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
