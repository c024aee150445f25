#include "editor/SynEditTextBuffer.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/FileBytes.h"

#include "platform/text/Cp950.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <utility>

namespace {

constexpr const char* SInvalidIndex = "Invalid stringlist index %d";
constexpr const char* SCapacityError = "Stringlist capacity cannot be smaller than count";

// Brackets one change so that an unnested change fires OnChanging first and OnChange last.
class TUpdateBracket {
public:
    explicit TUpdateBracket(TStrings& list) : list_(list) { list_.BeginUpdate(); }
    ~TUpdateBracket() { list_.EndUpdate(); }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    TStrings& list_;
};

}  // namespace

// Chosen in the body: the tab width is declared after the routine and is not yet set in an
// initializer list.
TSynEditStringList::TSynEditStringList() { convertTabs_ = SelectTabConversion(tabWidth_); }

TSynEditStringList::~TSynEditStringList()
{
    OnChange = nullptr;
    OnChanging = nullptr;
}

void TSynEditStringList::CheckIndex(int index, int last) const
{
    if (index < 0 || index > last)
        throw ESynEditStringList(Format(SInvalidIndex, index));
}

AnsiString TSynEditStringList::Get(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return lines_[static_cast<size_t>(index)].Text;
}

const AnsiString& TSynEditStringList::Line(int index) const
{
    static const AnsiString empty;
    if (index < 0 || index >= Count())
        return empty;
    return lines_[static_cast<size_t>(index)].Text;
}

TObject* TSynEditStringList::GetObject(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return lines_[static_cast<size_t>(index)].Data;
}

void TSynEditStringList::SetCapacity(int value)
{
    if (value < Count())
        throw EListError(SCapacityError);
    capacity_ = value;
    if (static_cast<size_t>(value) > lines_.capacity())
        lines_.reserve(static_cast<size_t>(value));
}

void TSynEditStringList::Grow(int needed)
{
    if (needed <= capacity_)
        return;
    // Growing by a share of the capacity keeps a run of one-line inserts amortised
    // constant; growing to exactly what is needed would copy every record each time.
    SetCapacity(std::max(needed, capacity_ + (capacity_ > 64 ? capacity_ / 4 : 16)));
}

void TSynEditStringList::InsertItem(int index, AnsiString&& text)
{
    Grow(Count() + 1);
    indexOfLongestLine_ = -1;
    TSynEditStringRec rec;
    rec.Text = std::move(text);
    lines_.insert(lines_.begin() + index, std::move(rec));
}

int TSynEditStringList::AddLine(AnsiString&& text)
{
    TUpdateBracket bracket(*this);
    int index = Count();
    InsertItem(index, std::move(text));
    if (OnLinesInserted)
        OnLinesInserted(this, index, 1);
    return index;
}

int TSynEditStringList::Add(const AnsiString& s) { return AddLine(AnsiString(s)); }

void TSynEditStringList::Insert(int index, const AnsiString& s)
{
    CheckIndex(index, Count());
    TUpdateBracket bracket(*this);
    InsertItem(index, AnsiString(s));
    if (OnLinesInserted)
        OnLinesInserted(this, index, 1);
}

void TSynEditStringList::Put(int index, const AnsiString& s)
{
    if (index == Count()) {
        Add(s);
        return;
    }
    CheckIndex(index, Count() - 1);
    TUpdateBracket bracket(*this);
    indexOfLongestLine_ = -1;
    TSynEditStringRec& rec = lines_[static_cast<size_t>(index)];
    rec.Flags = static_cast<uint8_t>((rec.Flags | slfExpandedLengthUnknown) & ~(slfHasTabs | slfHasNoTabs));
    rec.Text = s;
    if (OnLinePut)
        OnLinePut(this, index, 1);
}

void TSynEditStringList::PutObject(int index, TObject* object)
{
    CheckIndex(index, Count() - 1);
    TUpdateBracket bracket(*this);
    lines_[static_cast<size_t>(index)].Data = object;
}

void TSynEditStringList::AddStrings(const TStrings& source)
{
    int sourceCount = source.Count();
    if (sourceCount <= 0)
        return;
    indexOfLongestLine_ = -1;
    TUpdateBracket bracket(*this);
    int first = Count();
    Grow(first + sourceCount);
    for (int i = 0; i < sourceCount; ++i) {
        TSynEditStringRec rec;
        rec.Text = source.Get(i);
        rec.Data = source.GetObject(i);
        lines_.push_back(std::move(rec));
    }
    if (OnLinesInserted)
        OnLinesInserted(this, first, sourceCount);
}

void TSynEditStringList::Clear()
{
    if (Count() > 0) {
        TUpdateBracket bracket(*this);
        lines_.clear();
        lines_.shrink_to_fit();
        capacity_ = 0;
        indexOfLongestLine_ = -1;  // the handlers may ask for it
        if (OnLinesCleared)
            OnLinesCleared(this);
    }
    indexOfLongestLine_ = -1;
}

void TSynEditStringList::Delete(int index)
{
    CheckIndex(index, Count() - 1);
    TUpdateBracket bracket(*this);
    lines_.erase(lines_.begin() + index);
    indexOfLongestLine_ = -1;
    if (OnLinesDeleted)
        OnLinesDeleted(this, index, 1);
}

void TSynEditStringList::Exchange(int index1, int index2)
{
    CheckIndex(index1, Count() - 1);
    CheckIndex(index2, Count() - 1);
    TUpdateBracket bracket(*this);
    std::swap(lines_[static_cast<size_t>(index1)], lines_[static_cast<size_t>(index2)]);
    if (indexOfLongestLine_ == index1)
        indexOfLongestLine_ = index2;
    else if (indexOfLongestLine_ == index2)
        indexOfLongestLine_ = index1;
}

void TSynEditStringList::InsertLines(int index, int numLines)
{
    if (numLines <= 0)
        return;
    CheckIndex(index, Count());
    TUpdateBracket bracket(*this);
    Grow(Count() + numLines);
    indexOfLongestLine_ = -1;
    lines_.insert(lines_.begin() + index, static_cast<size_t>(numLines), TSynEditStringRec{});
    if (OnLinesInserted)
        OnLinesInserted(this, index, numLines);
}

void TSynEditStringList::InsertStrings(int index, std::vector<AnsiString>&& texts)
{
    if (texts.empty())
        return;
    CheckIndex(index, Count());
    TUpdateBracket bracket(*this);
    const int numLines = static_cast<int>(texts.size());
    Grow(Count() + numLines);
    indexOfLongestLine_ = -1;
    lines_.insert(lines_.begin() + index, texts.size(), TSynEditStringRec{});
    for (size_t k = 0; k < texts.size(); ++k)
        lines_[static_cast<size_t>(index) + k].Text = std::move(texts[k]);
    if (OnLinesInserted)
        OnLinesInserted(this, index, numLines);
}

void TSynEditStringList::DeleteLines(int index, int numLines)
{
    if (numLines <= 0)
        return;
    CheckIndex(index, Count() - 1);
    indexOfLongestLine_ = -1;
    auto first = lines_.begin() + index;
    if (numLines > Count() - index) {
        // A request reaching past the end only cuts the tail: no records move.
        numLines = Count() - index;
        lines_.erase(first, lines_.end());
    } else {
        TUpdateBracket bracket(*this);
        lines_.erase(first, first + numLines);
    }
    if (OnLinesDeleted)
        OnLinesDeleted(this, index, numLines);
}

void TSynEditStringList::ComputeExpansion(TSynEditStringRec& rec) const
{
    int before = 0;
    bool hasTabs = HasTabs(rec.Text, before);
    rec.ExpandedLength = hasTabs && tabWidth_ >= 2 ? TabExpandedLength(rec.Text, tabWidth_)
                                                   : static_cast<int32_t>(rec.Text.size());
    rec.Flags = hasTabs ? slfHasTabs : slfHasNoTabs;
}

AnsiString TSynEditStringList::ExpandedLine(int index)
{
    if (index < 0 || index >= Count())
        return {};
    TSynEditStringRec& rec = lines_[static_cast<size_t>(index)];
    if (rec.Flags & slfHasNoTabs)
        return rec.Text;
    bool hasTabs = false;
    AnsiString expanded = convertTabs_(rec.Text, tabWidth_, hasTabs);
    rec.ExpandedLength = static_cast<int32_t>(expanded.size());
    rec.Flags = hasTabs ? slfHasTabs : slfHasNoTabs;
    return expanded;
}

int TSynEditStringList::ExpandedLineLength(int index)
{
    if (index < 0 || index >= Count())
        return 0;
    TSynEditStringRec& rec = lines_[static_cast<size_t>(index)];
    if (rec.Flags & slfExpandedLengthUnknown)
        ComputeExpansion(rec);
    return rec.ExpandedLength;
}

int TSynEditStringList::LongestLineLength()
{
    if (indexOfLongestLine_ < 0) {
        int longest = 0;
        for (int i = 0; i < Count(); ++i) {
            int length = ExpandedLineLength(i);
            if (length > longest) {
                longest = length;
                indexOfLongestLine_ = i;
            }
        }
    }
    return indexOfLongestLine_ < 0 ? 0 : lines_[static_cast<size_t>(indexOfLongestLine_)].ExpandedLength;
}

TSynEditRange TSynEditStringList::LineRange(int index) const
{
    if (index < 0 || index >= Count())
        return 0;
    return lines_[static_cast<size_t>(index)].Range;
}

void TSynEditStringList::SetLineRange(int index, TSynEditRange range)
{
    CheckIndex(index, Count() - 1);
    TUpdateBracket bracket(*this);
    lines_[static_cast<size_t>(index)].Range = range;
}

uint8_t TSynEditStringList::LineFlags(int index) const
{
    CheckIndex(index, Count() - 1);
    return lines_[static_cast<size_t>(index)].Flags;
}

void TSynEditStringList::SetTabWidth(int value)
{
    if (value == tabWidth_)
        return;
    tabWidth_ = value;
    convertTabs_ = SelectTabConversion(value);
    indexOfLongestLine_ = -1;
    for (TSynEditStringRec& rec : lines_) {
        rec.ExpandedLength = -1;
        rec.Flags = static_cast<uint8_t>((rec.Flags & ~slfHasNoTabs) | slfExpandedLengthUnknown);
    }
}

void TSynEditStringList::SetUpdateState(bool updating)
{
    if (updating) {
        if (OnChanging)
            OnChanging(this);
    } else if (OnChange) {
        OnChange(this);
    }
}

AnsiString TSynEditStringList::Text() const
{
    size_t size = 0;
    for (const TSynEditStringRec& rec : lines_)
        size += rec.Text.size() + 2;
    AnsiString text;
    if (size == 0)
        return text;
    text.reserve(size);
    for (const TSynEditStringRec& rec : lines_) {
        text += rec.Text;
        text += "\r\n";
    }
    text.resize(size - 2);
    return text;
}

namespace {

// Large scripts are read a piece at a time, so loading never holds the whole file beside
// its lines. Pieces start small and grow while the text fills them, so a short text costs
// a short buffer.
constexpr size_t kFirstPiece = 4096;
constexpr size_t kLoadPiece = 1 << 20;

class TPieceBuffer {
public:
    // The next piece of the text; empty at its end.
    std::string_view Next(const TReadPiece& read)
    {
        if (filled_ == buf_.size() && buf_.size() < kLoadPiece)
            buf_.resize(std::min(kLoadPiece, std::max(kFirstPiece, buf_.size() * 4)));
        filled_ = read(buf_.data(), buf_.size());
        return {buf_.data(), filled_};
    }

private:
    std::vector<char> buf_;
    size_t filled_ = 0;
};

// The number of line breaks in what Read hands over (CR LF counted twice: only room).
size_t CountBreaks(const TReadPiece& read)
{
    TPieceBuffer pieces;
    size_t breaks = 0;
    for (std::string_view piece = pieces.Next(read); !piece.empty(); piece = pieces.Next(read))
        breaks += static_cast<size_t>(std::count_if(piece.begin(), piece.end(), [](char c) { return c == '\n' || c == '\r'; }));
    return breaks;
}

}  // namespace

void TSynEditStringList::LoadPieces(const TReadPiece& read, size_t lineBreaks)
{
    bool sawCR = false;
    bool sawLF = false;
    {
        TUpdateBracket bracket(*this);
        Clear();
        // Room for every line at once: a large script would otherwise move its records
        // at each step of growth.
        lines_.reserve(lineBreaks + 1);
        TPieceBuffer pieces;
        AnsiString pending;  // the start of a line that runs past the end of a piece
        bool pieceEndedInCR = false;
        char last = 0;
        for (std::string_view piece = pieces.Next(read); !piece.empty(); piece = pieces.Next(read)) {
            const char* bytes = piece.data();
            const size_t n = piece.size();
            last = bytes[n - 1];
            size_t i = 0;
            // A CR at the end of one piece and an LF at the start of the next are one break.
            if (pieceEndedInCR && bytes[0] == '\n') {
                sawLF = true;
                i = 1;
            }
            pieceEndedInCR = false;
            while (i < n) {
                size_t end = i;
                while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
                    ++end;
                if (end == n) {
                    pending.append(bytes + i, n - i);
                    break;
                }
                if (pending.empty()) {
                    AddLine(AnsiString(bytes + i, end - i));
                } else {
                    pending.append(bytes + i, end - i);
                    AddLine(AnsiString(pending));  // a copy holds no spare capacity
                    pending.clear();
                }
                i = end;
                if (bytes[i] == '\r') {
                    sawCR = true;
                    pieceEndedInCR = ++i == n;
                }
                if (i < n && bytes[i] == '\n') {
                    sawLF = true;
                    ++i;
                }
            }
        }
        if (!pending.empty())
            AddLine(AnsiString(pending));
        else if (last == '\r' || last == '\n')
            AddLine({});
    }
    if (sawCR && !sawLF)
        LineEndFormat = lefCR;
    else if (sawLF && !sawCR)
        LineEndFormat = lefLF;
    else
        LineEndFormat = lefCRLF;
}

AnsiString TSynEditStringList::SaveToBytes() const
{
    std::string_view lineEnd = LineEndFormat == lefLF ? "\n" : LineEndFormat == lefCR ? "\r" : "\r\n";
    AnsiString bytes;
    if (lines_.empty())
        return bytes;
    size_t size = 0;
    for (const TSynEditStringRec& rec : lines_)
        size += rec.Text.size() + lineEnd.size();
    bytes.reserve(size - lineEnd.size());
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i)
            bytes += lineEnd;
        bytes += lines_[i].Text;
    }
    return bytes;
}

void TSynEditStringList::LoadFromStream(std::istream& stream)
{
    const auto read = [&stream](char* buf, size_t size) {
        return static_cast<size_t>(stream.rdbuf()->sgetn(buf, static_cast<std::streamsize>(size)));
    };
    stream.seekg(0);
    const size_t breaks = CountBreaks(read);
    stream.clear();
    stream.seekg(0);
    LoadPieces(read, breaks);
}

void TSynEditStringList::SaveToStream(std::ostream& stream) const
{
    AnsiString bytes = SaveToBytes();
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TSynEditStringList::LoadFromFile(const AnsiString& fileName)
{
    std::ifstream file(OsPath(fileName), std::ios::binary);
    if (!file)
        throw EFOpenError("Cannot open file \"" + fileName + "\". " + Utf8ToAnsi(std::strerror(errno)));
    LoadFromStream(file);
}

namespace {

// The file a chain of symbolic links ends at, so that saving through a link writes the
// linked file instead of replacing the link with a file of its own.
AnsiString LinkTarget(const AnsiString& fileName)
{
    namespace fs = std::filesystem;
    fs::path path(OsPath(fileName));
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(path, error); ++hops) {
        fs::path next = fs::read_symlink(path, error);
        if (error)
            break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return Utf8ToAnsi(path.string());
}

// Truncates and writes the file where it stands: the way to save when its folder cannot
// take the temporary file of a whole replacement.
bool WriteInPlace(const AnsiString& fileName, std::string_view bytes)
{
    int fd = ::open(OsPath(fileName).c_str(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace

void TSynEditStringList::SaveToFile(const AnsiString& fileName) const
{
    const AnsiString target = LinkTarget(fileName);
    const AnsiString bytes = SaveToBytes();
    try {
        WriteFileBytes(target, bytes);
    } catch (const EFCreateError&) {
        if (!WriteInPlace(target, bytes))
            throw;
    }
}
