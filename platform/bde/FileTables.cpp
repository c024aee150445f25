#include "platform/bde/FileTables.h"

#include "platform/bde/DBTables.h"
#include "platform/classes/FilePaths.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

// The value of the field named Name (without regard to case, dBase names cut to ten
// characters), or null.
const TField* SourceField(const TFields& fields, const AnsiString& name, size_t cut = 0)
{
    for (int i = 0; i < fields.Count(); ++i) {
        AnsiString n = fields[i]->FieldName();
        if (cut)
            n = UpperCase(n.substr(0, cut));
        if (SameText(n, name))
            return fields[i];
    }
    return nullptr;
}

// ---- dBase -----------------------------------------------------------------------------

struct DbfField {
    AnsiString name;
    char type;  // C N L D
    int length, decimals;
};

DbfField DbfFieldOf(const TFieldDef& d)
{
    AnsiString name = UpperCase(d.Name.substr(0, 10));
    if (d.DataType == ftBoolean)
        return {name, 'L', 1, 0};
    if (d.DataType == ftDate)
        return {name, 'D', 8, 0};
    if (IsIntegerType(d.DataType))
        return {name, 'N', d.DataType == ftLargeint ? 20 : 11, 0};
    if (IsFloatType(d.DataType))
        return {name, 'N', 20, 6};
    if (IsDecimalType(d.DataType))
        return {name, 'N', 20, std::clamp(d.Size, 0, 15)};
    if (d.DataType == ftDateTime || d.DataType == ftTimeStamp)
        return {name, 'C', 19, 0};
    if (d.DataType == ftTime)
        return {name, 'C', 8, 0};
    // Text and anything else as characters; two bytes per character of code page 950.
    int length = IsStringType(d.DataType) && d.Size > 0 ? d.Size * 2 : 254;
    return {name, 'C', std::min(length, 254), 0};
}

void Put16(std::string& b, size_t at, unsigned v) { b[at] = char(v & 0xFF); b[at + 1] = char(v >> 8); }
void Put32(std::string& b, size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF); }
uint32_t Get32(const std::string& b, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + size_t(i)]);
    return v;
}

// The layout the writer appends to: a fixed header of 32 bytes, a descriptor of 32 bytes
// per field, a 0x0D byte that ends the descriptors, then the records from the header size
// on, each a deletion flag and the fields, and an optional 0x1A at the end of the file.
constexpr size_t kDbfFixedHeader = 32;
constexpr size_t kDbfDescriptor = 32;
constexpr char kDbfDescriptorsEnd = 0x0D;

unsigned Get16(const std::string& b, size_t at)
{
    return static_cast<unsigned char>(b[at]) | (unsigned(static_cast<unsigned char>(b[at + 1])) << 8);
}

class DbfWriter : public TTableWriter {
public:
    explicit DbfWriter(const AnsiString& path) : path_(path)
    {
        std::string file = ReadFileBytes(path);
        if (file.size() <= kDbfFixedHeader || file[0] != 0x03)
            throw EDBEngineError("Not a dBase table: " + path);
        const size_t headerSize = Get16(file, 8), recordSize = Get16(file, 10);
        if (headerSize < kDbfFixedHeader)
            Damaged("its header size is below the fixed header");
        if (headerSize > file.size())
            Damaged("its header size lies beyond the end of the file");
        size_t at = kDbfFixedHeader;
        size_t fieldsSize = 1;
        for (; at < headerSize && file[at] != kDbfDescriptorsEnd; at += kDbfDescriptor) {
            if (at + kDbfDescriptor >= headerSize)
                break;
            DbfField f;
            f.name = AnsiString(file.c_str() + at, strnlen(file.c_str() + at, 11));
            f.type = file[at + 11];
            f.length = static_cast<unsigned char>(file[at + 16]);
            f.decimals = static_cast<unsigned char>(file[at + 17]);
            fieldsSize += size_t(f.length);
            fields_.push_back(f);
        }
        if (at >= headerSize || file[at] != kDbfDescriptorsEnd)
            Damaged("its field descriptors have no end mark");
        if (recordSize != fieldsSize)
            Damaged("its record size does not match its fields");
        count_ = Get32(file, 4);
        body_ = file.substr(headerSize);
        header_ = file.substr(0, headerSize);
        if (!body_.empty() && body_.back() == 0x1A)
            body_.pop_back();
        // Records appended after a cut or padded body would no longer line up with the count.
        if (body_.size() != uint64_t(count_) * recordSize)
            Damaged("its records do not match its record count");
    }

    void Append(const TFields& source) override
    {
        std::string record = " ";
        for (const DbfField& f : fields_) {
            const TField* s = SourceField(source, f.name, 10);
            AnsiString text;
            if (s && !s->IsNull()) {
                switch (f.type) {
                case 'L': text = s->AsBoolean() ? "T" : "F"; break;
                case 'D': text = FormatDateTime("yyyymmdd", s->AsDateTime()); break;
                case 'N': {
                    char buf[64];
                    std::snprintf(buf, sizeof buf, "%.*f", f.decimals, s->AsFloat());
                    text = buf;
                    break;
                }
                default: text = s->DataType() == ftDateTime ? FormatDateTime("yyyy/mm/dd hh:nn:ss", s->AsDateTime()) : s->AsString();
                }
            }
            if (int(text.size()) > f.length)  // never split a double-byte character
                text.resize(ByteType(text, size_t(f.length)) == mbTrailByte ? size_t(f.length - 1) : size_t(f.length));
            AnsiString pad(size_t(f.length) - text.size(), ' ');
            record += f.type == 'N' ? pad + text : text + pad;
        }
        body_ += record;
        ++count_;
    }

    void Finish() override
    {
        Put32(header_, 4, count_);
        WriteFileBytes(path_, header_ + body_ + "\x1A");
    }

private:
    [[noreturn]] void Damaged(const char* reason) const
    {
        throw EDBEngineError("Damaged dBase table: " + path_ + ": " + reason);
    }

    AnsiString path_;
    std::string header_, body_;
    std::vector<DbfField> fields_;
    uint32_t count_ = 0;
};

// ---- ASCII -----------------------------------------------------------------------------

AnsiString SchemaPath(const AnsiString& path) { return ChangeFileExt(path, ".sch"); }

const char* AsciiType(TFieldType t)
{
    if (t == ftBoolean) return "BOOL";
    if (IsIntegerType(t)) return "LONGINT";
    if (IsFloatType(t) || IsDecimalType(t)) return "FLOAT";
    if (t == ftDate) return "DATE";
    if (t == ftTime) return "TIME";
    if (IsDateTimeType(t)) return "TIMESTAMP";
    return "CHAR";
}

class AsciiWriter : public TTableWriter {
public:
    explicit AsciiWriter(const AnsiString& path) : path_(path)
    {
        TStringList schema;
        schema.LoadFromFile(SchemaPath(path));
        for (int i = 0; i < schema.Count(); ++i) {
            if (!StartsText("Field", schema.Names(i)))
                continue;
            TStringList parts;
            parts.SetCommaText(schema.ValueFromIndex(i));
            if (parts.Count() >= 2)
                columns_.push_back({parts[0], parts[1]});
        }
    }

    void Append(const TFields& source) override
    {
        AnsiString line;
        for (size_t i = 0; i < columns_.size(); ++i) {
            const TField* s = SourceField(source, columns_[i].first);
            if (i)
                line += ",";
            if (!s || s->IsNull())
                continue;
            const AnsiString& type = columns_[i].second;
            if (type == "CHAR")
                line += "\"" + StringReplace(s->AsString(), "\"", "\"\"", rfReplaceAll) + "\"";
            else if (type == "BOOL")
                line += s->AsBoolean() ? "T" : "F";
            else if (type == "DATE" || type == "TIME" || type == "TIMESTAMP")
                line += "\"" + s->AsString() + "\"";
            else
                line += s->AsString();
        }
        lines_ += line + "\r\n";
    }

    void Finish() override
    {
        if (!AppendFileBytes(path_, lines_))
            throw EDBEngineError("Cannot write " + path_);
    }

private:
    AnsiString path_;
    std::vector<std::pair<AnsiString, AnsiString>> columns_;
    AnsiString lines_;
};

// ---- database tables -------------------------------------------------------------------

class SqlWriter : public TTableWriter {
public:
    SqlWriter(TOdbcConnection& c, const AnsiString& table, std::vector<AnsiString> columns)
        : conn_(c), columns_(std::move(columns)), st_(c)
    {
        AnsiString names, marks;
        char q = c.IdentifierQuote();
        for (const AnsiString& col : columns_) {
            names += (names.empty() ? "" : ", ") + QuoteIdentifier(col, q);
            marks += marks.empty() ? "?" : ", ?";
        }
        conn_.SetAutoCommit(false);
        st_.Prepare("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")");
    }
    ~SqlWriter() override
    {
        if (!finished_) {
            try {
                conn_.EndTransaction(false);
                conn_.SetAutoCommit(true);
            } catch (const Exception&) {
                // The connection is gone: there is nothing left to roll back.
            }
        }
    }

    void Append(const TFields& source) override
    {
        std::vector<TOdbcParam> params;
        for (const AnsiString& col : columns_) {
            const TField* s = SourceField(source, col);
            if (!s || s->IsNull())
                params.push_back(TOdbcParam::OfNull(0));
            else if (IsIntegerType(s->DataType()) || s->DataType() == ftBoolean)
                params.push_back(TOdbcParam::OfInt(s->AsLargeInt()));
            else if (IsFloatType(s->DataType()))
                params.push_back(TOdbcParam::OfFloat(s->AsFloat()));
            else
                params.push_back(TOdbcParam::OfText(s->AsWideString()));
        }
        st_.BindParams(params);
        st_.Execute();
    }

    void Finish() override
    {
        conn_.EndTransaction(true);
        conn_.SetAutoCommit(true);
        finished_ = true;
    }

private:
    TOdbcConnection& conn_;
    std::vector<AnsiString> columns_;
    TOdbcStatement st_;
    bool finished_ = false;
};

}  // namespace

void CreateDbfFile(const AnsiString& path, const TFieldDefs& defs)
{
    std::string header(32, '\0');
    header[0] = 0x03;
    TDateTime today = Date();
    int y, m, d;
    DecodeDate(today, y, m, d);
    header[1] = char(y - 1900);
    header[2] = char(m);
    header[3] = char(d);
    int recordSize = 1;
    for (int i = 0; i < defs.Count(); ++i) {
        DbfField f = DbfFieldOf(defs[i]);
        std::string desc(32, '\0');
        std::memcpy(desc.data(), f.name.data(), f.name.size());
        desc[11] = f.type;
        desc[16] = char(f.length);
        desc[17] = char(f.decimals);
        header += desc;
        recordSize += f.length;
    }
    header += '\x0D';
    Put16(header, 8, unsigned(header.size()));
    Put16(header, 10, unsigned(recordSize));
    header[29] = char(0x78);  // language driver: Big5, code page 950
    WriteFileBytes(path, header + "\x1A");
}

std::unique_ptr<TTableWriter> OpenDbfWriter(const AnsiString& path) { return std::make_unique<DbfWriter>(path); }

void CreateAsciiFile(const AnsiString& path, const TFieldDefs& defs)
{
    TStringList schema;
    schema.Add("[" + ChangeFileExt(ExtractFileName(path), "") + "]");
    schema.Add("FILETYPE=VARYING");
    schema.Add("CHARSET=big5");
    schema.Add("DELIMITER=\"");
    schema.Add("SEPARATOR=,");
    for (int i = 0; i < defs.Count(); ++i) {
        const TFieldDef& d = defs[i];
        int width = IsStringType(d.DataType) && d.Size > 0 ? d.Size : 20;
        schema.Add(Format("Field%d=%s,%s,%d,00,00", i + 1, d.Name.c_str(), AsciiType(d.DataType), width));
    }
    schema.SaveToFile(SchemaPath(path));
    WriteFileBytes(path, "");
}

std::unique_ptr<TTableWriter> OpenAsciiWriter(const AnsiString& path) { return std::make_unique<AsciiWriter>(path); }

AnsiString SqlColumnType(const TFieldDef& d, const TDatabaseTraits& database)
{
    TFieldType t = d.DataType;
    if (IsStringType(t))
        return "varchar(" + IntToStr(d.Size > 0 ? d.Size : 255) + ")";
    if (IsMemoType(t))
        return "text";
    if (t == ftSmallint || t == ftWord)
        return "smallint";
    if (t == ftLargeint)
        return "bigint";
    if (IsIntegerType(t))
        return "integer";
    if (t == ftBoolean)
        return "boolean";
    if (IsFloatType(t))
        return "double precision";
    if (IsDecimalType(t))
        return "numeric(18," + IntToStr(d.Size) + ")";
    if (t == ftDate)
        return "date";
    if (t == ftTime)
        return "time";
    if (IsDateTimeType(t))
        return database.dateTimeType;
    if (IsBinaryType(t))
        return database.bytesType;
    return "varchar(255)";
}

std::unique_ptr<TTableWriter> OpenSqlWriter(TOdbcConnection& connection, const AnsiString& sqlTableName,
                                            const std::vector<AnsiString>& columns)
{
    return std::make_unique<SqlWriter>(connection, sqlTableName, columns);
}
