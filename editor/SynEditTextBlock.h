// The text a line store's loaded lines point into, and the reading of a large file into one
// in slices side by side.
#pragma once

#include "editor/SynEditFileMap.h"
#include "platform/data/PodBuffer.h"
#include "platform/text/Strings.h"

#include <cstddef>
#include <memory>
#include <vector>

// A text that lines point into: a string handed over, a large file where the file cache
// holds it, or one read straight into memory mapped in huge pages (a 50 MB script in 4 KB
// pages costs 12,800 page faults).
struct TSynTextBlock {
    TSynTextBlock() = default;
    explicit TSynTextBlock(AnsiString text) : Text(std::move(text)), Data(Text.data()), Size(Text.size()) {}
    explicit TSynTextBlock(std::unique_ptr<TSynFileMap> map) : Map(std::move(map)), Data(Map->Data()), Size(Map->Size()) {}
    explicit TSynTextBlock(size_t capacity)
        : Mapped((capacity + HugeBlockUnit - 1) / HugeBlockUnit * HugeBlockUnit),
          Data(static_cast<char*>(MapHugeBlock(Mapped)))
    {
    }
    ~TSynTextBlock()
    {
        if (Mapped)
            UnmapHugeBlock(Data, Mapped);
    }
    TSynTextBlock(const TSynTextBlock&) = delete;
    TSynTextBlock& operator=(const TSynTextBlock&) = delete;

    AnsiString Text;
    std::unique_ptr<TSynFileMap> Map;
    size_t Mapped = 0;  // the bytes mapped for a read, 0 otherwise
    char* Data = nullptr;
    size_t Size = 0;
};

// The LF bytes from P to End, sixteen bytes looked at a time.
size_t CountLineFeeds(const char* p, const char* end);

// Where the slices of a file of SIZE bytes start, the first at 0: one slice per eight
// megabytes, at most four, no more than the processors.
std::vector<size_t> TextSliceOffsets(size_t size);

// Makes the pages of fresh memory (a store's room for its lines) ready in parts side by side:
// the kernel's clearing of each page, the larger part of filling it, is shared out.
void PrepareSideBySide(void* data, size_t bytes);

// The file open as FD, SIZE bytes long when opened, read into a block. A file that grows meanwhile is read as far as it was long; one that
// shrinks, as far as its bytes run on without a gap. Answers an errno value on a read error
// (0 if none).
int ReadTextBlock(int fd, size_t size, std::unique_ptr<TSynTextBlock>& block);
