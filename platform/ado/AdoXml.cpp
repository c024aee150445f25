// SaveToFile: the rows of a data set as XML. The layout is this library's own: a <fields>
// list naming each field with its kind and size, then one <row> per record whose attributes
// are the field values; a NULL value has no attribute. Text is UTF-8 with the five XML
// characters and line breaks escaped, so values come back exactly.
#include "platform/ado/ADODB.h"

#include "platform/data/FieldTypes.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

static void AppendEscaped(std::string& out, std::string_view utf8)
{
    for (char ch : utf8) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\r': out += "&#13;"; break;
        case '\n': out += "&#10;"; break;
        case '\t': out += "&#9;"; break;
        default: out += ch;
        }
    }
}

// Attributes are named by field number, so that any field name (blanks, Chinese) is safe.
static std::string AttributeName(const TField* f)
{
    return "f" + std::to_string(f->FieldNo());
}

void TCustomADODataSet::SaveToFile(const AnsiString& fileName, TPersistFormat)
{
    CheckBrowseMode();
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dataset>\n<fields>\n";
    for (int i = 0; i < FieldCount(); ++i) {
        TField* f = Fields()[i];
        xml += "<field attr=\"" + AttributeName(f) + "\" name=\"";
        AppendEscaped(xml, AnsiToUtf8(f->FieldName()));
        xml += "\" type=\"" + std::to_string(int(f->DataType())) + "\" size=\"" + std::to_string(f->Size()) + "\"/>\n";
    }
    xml += "</fields>\n<rows>\n";
    int at = RecNo();
    DisableControls();
    try {
        for (First(); !Eof(); Next()) {
            xml += "<row";
            for (int i = 0; i < FieldCount(); ++i) {
                TField* f = Fields()[i];
                if (f->IsNull())
                    continue;
                xml += " " + AttributeName(f) + "=\"";
                if (IsBinaryType(f->DataType())) {
                    static const char hex[] = "0123456789ABCDEF";
                    for (unsigned char b : f->AsString()) {
                        xml += hex[b >> 4];
                        xml += hex[b & 15];
                    }
                } else {
                    AppendEscaped(xml, WideToUtf8(f->AsWideString()));
                }
                xml += "\"";
            }
            xml += "/>\n";
        }
        if (at > 0)
            SetRecNo(at);
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
    xml += "</rows>\n</dataset>\n";
    WriteFileBytes(fileName, xml);
}
