#include "app/utScriptEditor/ResultCells.h"

#include "platform/text/Cp950.h"

#include <charconv>

TResultCells::TResultCells(const TDataSet& dataSet) : store_(dataSet.SharedStore())
{
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        types_.push_back(dataSet.Fields()[i]->DataType());
    records_ = dataSet.Active() ? dataSet.RecordCount() : 0;
    bool inStoreOrder = true;
    for (int i = 0; i < records_ && inStoreOrder; ++i)
        inStoreOrder = dataSet.StoredRow(i) == size_t(i);
    if (!inStoreOrder)
        for (int i = 0; i < records_; ++i)
            order_.push_back(uint32_t(dataSet.StoredRow(i)));
}

bool TResultCells::CellText(int col, int row, AnsiString& text) const
{
    if (row < 1 || row > records_ || col < 0 || col > int(types_.size()))
        return false;
    if (col == 0) {
        char digits[16];
        text.assign(digits, std::to_chars(digits, digits + sizeof digits, row).ptr);
        return true;
    }
    const size_t stored = order_.empty() ? size_t(row - 1) : order_[size_t(row - 1)];
    const TFieldType type = types_[size_t(col - 1)];
    StoredValueText(*store_, stored, size_t(col - 1), type, text);
    // Byte kinds show as they always did, through wide text: bytes the code page cannot read
    // show as it reads them.
    if (IsBinaryType(type))
        text = WideToAnsi(AnsiToWide(text));
    return true;
}
