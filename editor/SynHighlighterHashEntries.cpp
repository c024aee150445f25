#include "editor/SynHighlighterHashEntries.h"

void TSynHashEntryList::Add(int hash, std::unique_ptr<TSynHashEntry> entry)
{
    std::unique_ptr<TSynHashEntry>* link = &chains_[static_cast<size_t>(hash)];
    while (*link && (*link)->KeyLen <= entry->KeyLen)
        link = &(*link)->Next;
    entry->Next = std::move(*link);
    *link = std::move(entry);
}

void TSynHashEntryList::Clear()
{
    for (auto& head : chains_)
        // Unlinked one by one so that a long chain is not freed recursively.
        while (head)
            head = std::move(head->Next);
}

int TSynHashEntryList::EntryCount() const
{
    int count = 0;
    for (const auto& head : chains_)
        for (const TSynHashEntry* e = head.get(); e; e = e->Next.get())
            ++count;
    return count;
}

void EnumerateKeywords(int kind, std::string_view list, const TSynCharSet& identifiers,
                       const TEnumerateKeywordEvent& addProc)
{
    if (!addProc || list.empty())
        return;
    size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && !identifiers[static_cast<unsigned char>(list[i])])
            ++i;
        size_t start = i;
        while (i < list.size() && identifiers[static_cast<unsigned char>(list[i])])
            ++i;
        if (i > start)
            addProc(kind, list.substr(start, i - start));
        ++i;
    }
}
