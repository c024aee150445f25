#include "platform/system/QtClipboard.h"

#include "platform/text/Cp950.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QString MimeTypeOf(TClipboardFormat format)
{
    return QStringLiteral("application/x-vesk-clipboard;name=\"%1\"")
        .arg(QString::fromStdString(AnsiToUtf8(ClipboardFormatName(format))));
}

// The plain-text block is the text and its terminating NUL; the text ends at the first NUL.
std::string_view TextOfBlock(std::string_view block)
{
    size_t nul = block.find('\0');
    return nul == std::string_view::npos ? block : block.substr(0, nul);
}

const QMimeData* Current()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

}  // namespace

TQtClipboard::TQtClipboard() = default;
TQtClipboard::~TQtClipboard() = default;

bool TQtClipboard::Open()
{
    if (open_ || !QGuiApplication::clipboard())
        return false;
    open_ = true;
    return true;
}

void TQtClipboard::Close()
{
    if (open_ && pending_)
        QGuiApplication::clipboard()->setMimeData(pending_.release());
    open_ = false;
}

void TQtClipboard::Empty()
{
    if (open_)
        pending_ = std::make_unique<QMimeData>();
}

bool TQtClipboard::SetData(TClipboardFormat format, std::string_view block)
{
    if (!open_)
        return false;
    if (!pending_)
        pending_ = std::make_unique<QMimeData>();
    if (format == CF_TEXT) {
        pending_->setText(QString::fromStdString(AnsiToUtf8(TextOfBlock(block))));
        return true;
    }
    if (ClipboardFormatName(format).empty())
        return false;
    pending_->setData(MimeTypeOf(format), QByteArray(block.data(), static_cast<qsizetype>(block.size())));
    return true;
}

bool TQtClipboard::HasFormat(TClipboardFormat format) const
{
    const QMimeData* data = Current();
    if (!data)
        return false;
    if (format == CF_TEXT)
        return data->hasText();
    return !ClipboardFormatName(format).empty() && data->hasFormat(MimeTypeOf(format));
}

std::optional<AnsiString> TQtClipboard::GetData(TClipboardFormat format) const
{
    if (!HasFormat(format))
        return std::nullopt;
    const QMimeData* data = Current();
    if (format == CF_TEXT) {
        AnsiString text = Utf8ToAnsi(data->text().toStdString());
        text += '\0';
        return text;
    }
    QByteArray bytes = data->data(MimeTypeOf(format));
    return AnsiString(bytes.constData(), static_cast<size_t>(bytes.size()));
}
