#include "editor/SynEditMethodChain.h"

#include "platform/text/AnsiStrings.h"

#include <algorithm>

void TSynMethodChain::CallAll(int count)
{
    for (int i = 0; i < count; ++i) {
        try {
            CallHandler(i);
        } catch (Exception& e) {
            if (!DoHandleException(e))
                return;
        }
    }
}

bool TSynMethodChain::DoHandleException(Exception& e)
{
    if (!ExceptionHandler)
        throw;
    bool doContinue = true;
    try {
        ExceptionHandler(this, e, doContinue);
    } catch (...) {
        throw ESynMethodChain(Format("%s.DoHandleException : MUST NOT occur any kind of exception in ExceptionHandler",
                                     ClassName().c_str()));
    }
    return doContinue;
}

void TSynMethodChain::RaiseMissingEvent(const char* operation) const
{
    throw ESynMethodChain(Format("%s.%s the parameter `AEvent' must be specified.", ClassName().c_str(), operation));
}

void TSynNotifyEventChain::Add(const TNotifyEvent& event)
{
    if (!event)
        RaiseMissingEvent("Entry :");
    handlers_.push_back(event);
}

void TSynNotifyEventChain::Remove(const TNotifyEvent& event)
{
    if (!event)
        RaiseMissingEvent("Remove:");
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), event), handlers_.end());
}

void TSynNotifyEventChain::Fire()
{
    // A handler may unhook itself or others while the chain runs.
    std::vector<TNotifyEvent> snapshot = handlers_;
    running_.swap(snapshot);
    try {
        CallAll(static_cast<int>(running_.size()));
    } catch (...) {
        running_.swap(snapshot);
        throw;
    }
    running_.swap(snapshot);
}

void TSynNotifyEventChain::CallHandler(int index) { running_[static_cast<size_t>(index)](Sender); }
