// A data set's rows as text, one string per row, its fields joined by "|", NULL as "NULL":
// what the builder's tests compare a statement's result with.
#pragma once

#include "platform/data/DataSet.h"

#include <string>
#include <vector>

inline std::vector<std::string> Rows(TDataSet& data)
{
    std::vector<std::string> out;
    for (data.First(); !data.Eof(); data.Next()) {
        std::string row;
        for (int i = 0; i < data.FieldCount(); ++i)
            row += (i ? "|" : "") + (data.Fields()[i]->IsNull() ? std::string("NULL") : data.Fields()[i]->AsString());
        out.push_back(row);
    }
    return out;
}
