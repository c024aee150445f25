// Chains of event handlers that several listeners hook into (the highlighter's attribute
// changes reach every editor that shows it). Handlers run oldest first; an exception of
// one handler goes to the chain's ExceptionHandler, which decides whether the rest run.
#pragma once

#include "platform/text/Exceptions.h"

#include <vector>

VESK_DECLARE_EXCEPTION(ESynMethodChain, Exception)

class TSynMethodChain;
using TSynExceptionEvent = TMethodPtr<void(TObject* Sender, Exception& E, bool& DoContinue)>;

class TSynMethodChain : public TObject {
public:
    virtual AnsiString ClassName() const = 0;
    TSynExceptionEvent ExceptionHandler;

protected:
    // Runs CallHandler for the handlers 0 .. count-1 of a snapshot taken by the caller.
    void CallAll(int count);
    virtual void CallHandler(int index) = 0;
    // Answers whether the handlers after the one that raised still run.
    virtual bool DoHandleException(Exception& e);
    [[noreturn]] void RaiseMissingEvent(const char* operation) const;
};

class TSynNotifyEventChain : public TSynMethodChain {
public:
    explicit TSynNotifyEventChain(TObject* sender = nullptr) : Sender(sender) {}

    AnsiString ClassName() const override { return "TSynNotifyEventChain"; }
    void Add(const TNotifyEvent& event);
    // Removes every entry equal to Event.
    void Remove(const TNotifyEvent& event);
    int Count() const { return static_cast<int>(handlers_.size()); }
    void Fire();

    TObject* Sender;

protected:
    void CallHandler(int index) override;

private:
    std::vector<TNotifyEvent> handlers_;
    std::vector<TNotifyEvent> running_;
};
