// The clipboard service over Qt's clipboard. The plain-text format travels as Unicode text
// (converted from and to the system's code page), so other programs read it; a private
// format travels as its bytes under a MIME type made from its registered name. The blocks
// handed over during one opening become one clipboard content when it closes.
#pragma once

#include "platform/system/Clipboard.h"

#include <memory>

class QMimeData;

class TQtClipboard : public IClipboardService {
public:
    TQtClipboard();
    ~TQtClipboard() override;

    bool Open() override;
    void Close() override;
    void Empty() override;
    bool SetData(TClipboardFormat format, std::string_view block) override;
    bool HasFormat(TClipboardFormat format) const override;
    std::optional<AnsiString> GetData(TClipboardFormat format) const override;

private:
    bool open_ = false;
    std::unique_ptr<QMimeData> pending_;
};
