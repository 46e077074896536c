#pragma once

// One row of a refusal table: a value typed into a control and the message
// that refuses it.
struct SRefusalCase
{
    const char* name;
    int control;
    const char* typed;
    const char* message;
};
