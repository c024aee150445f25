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

static int64_t DigitCount(int n)
{
    int64_t digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

int64_t TResultCells::MostBytes(int col, int row) const
{
    if (row < 1 || row > records_ || col < 0 || col > int(types_.size()))
        return 0;
    if (col == 0)
        return DigitCount(row);
    const size_t stored = order_.empty() ? size_t(row - 1) : order_[size_t(row - 1)];
    const size_t column = size_t(col - 1);
    const TFieldType type = types_[column];
    if (store_->IsNull(stored, column))
        return 0;
    // Text never takes more bytes in the code page than in UTF-8; bytes go through wide text
    // and held values through their own reading, which may differ.
    if (store_->Kind(column) != TStoreKind::Bytes || store_->HeldMark(stored, column) || IsBinaryType(type))
        return -1;
    return int64_t(store_->Bytes(stored, column).size());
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
