#include "app/utObjectList/ObjectListFrame.h"

#include "app/utMain/AppForms.h"

TfraObjectList::TfraObjectList(TComponent* owner) : TFrame(owner)
{
    ReadAppForm(this, "ObjectListFrame.vfm");
    tvDB = FormComponent<TTreeView>(this, "tvDB");
}
