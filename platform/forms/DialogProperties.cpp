// The file dialogs' classes and properties, as form files name them.
#include "platform/controls/FileDialogs.h"
#include "platform/forms/FormReader.h"

void RegisterFileDialogs(TFormRegistry& r)
{
    r.RegisterClass("TOpenDialog", [](TComponent* owner) -> TComponent* { return new TOpenDialog(owner); });
    r.RegisterClass("TSaveDialog", [](TComponent* owner) -> TComponent* { return new TSaveDialog(owner); });
    r.RegisterProperty<TOpenDialog>("FileName", [](TOpenDialog* d, const TFormValue& v, TReadContext&) { d->FileName = AsString(v); });
    r.RegisterProperty<TOpenDialog>("Filter", [](TOpenDialog* d, const TFormValue& v, TReadContext&) { d->Filter = AsString(v); });
    r.RegisterProperty<TOpenDialog>("FilterIndex", [](TOpenDialog* d, const TFormValue& v, TReadContext&) { d->FilterIndex = static_cast<int>(AsInteger(v)); });
    r.RegisterProperty<TOpenDialog>("Title", [](TOpenDialog* d, const TFormValue& v, TReadContext&) { d->Title = AsString(v); });
    r.RegisterProperty<TOpenDialog>("DefaultExt", [](TOpenDialog* d, const TFormValue& v, TReadContext&) { d->DefaultExt = AsString(v); });
    r.RegisterProperty<TOpenDialog>("InitialDir", [](TOpenDialog* d, const TFormValue& v, TReadContext&) { d->InitialDir = AsString(v); });
}
