#pragma once

#include <QString>

// The outcome of an automation call. Calls never throw: a server answers
// with one of these codes and the caller decides what to show. The codes
// mirror the kinds of failure that automation clients tell apart.
enum class DispStatus {
    Ok,
    UnknownMember, // no member of that id on the object
    WrongKind,     // the member exists but not as the call asked (method, get, put)
    BadParamCount, // too few or too many arguments
    TypeMismatch,  // an argument of a kind the member cannot take
    Overflow,      // a number too large for the kind it had to become
    BadIndex,      // no item at that position, id or name
    NoObject,      // the call needs an object (an active plan) that is not there
    Exception,     // the member ran and failed; the description says why
    Busy           // the server could not take the call now (MessageFilter.h)
};

struct SDispResult
{
    DispStatus status = DispStatus::Ok;
    QString description; // for Exception: the server's own text

    bool Ok() const { return status == DispStatus::Ok; }
    static SDispResult Success() { return {}; }
    static SDispResult Fail(DispStatus status) { return {status, {}}; }
    static SDispResult Error(const QString& description) { return {DispStatus::Exception, description}; }

    // The text a client shows for a failed call: the server's description
    // when it gave one, otherwise the text of the status.
    QString Text() const;
};

QString DispStatusText(DispStatus status);
