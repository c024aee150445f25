// The keyword table of a highlighter: 256 chains of entries, one per 8-bit hash value,
// each chain ordered by keyword length so that a lookup stops at the first longer entry.
#pragma once

#include "editor/SynEditMiscProcs.h"
#include "platform/text/System.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>

class TSynHashEntry {
public:
    TSynHashEntry(std::string_view keyword, int kind)
        : KeyLen(static_cast<int>(keyword.size())), Keyword(keyword), Kind(kind) {}

    std::unique_ptr<TSynHashEntry> Next;
    int KeyLen;
    AnsiString Keyword;
    int Kind;
};

class TSynHashEntryList {
public:
    static constexpr int Size = 256;

    TSynHashEntryList() = default;
    ~TSynHashEntryList() { Clear(); }
    TSynHashEntryList(const TSynHashEntryList&) = delete;
    TSynHashEntryList& operator=(const TSynHashEntryList&) = delete;

    TSynHashEntry* Chain(int hash) const { return chains_[static_cast<size_t>(hash)].get(); }
    // Puts the entry after the entries of its own length and before longer ones.
    void Add(int hash, std::unique_ptr<TSynHashEntry> entry);
    void Clear();
    int EntryCount() const;

private:
    std::array<std::unique_ptr<TSynHashEntry>, Size> chains_;
};

using TEnumerateKeywordEvent = std::function<void(int kind, std::string_view keyword)>;

// Every run of bytes inside Identifiers is one word of List.
void EnumerateKeywords(int kind, std::string_view list, const TSynCharSet& identifiers,
                       const TEnumerateKeywordEvent& addProc);
