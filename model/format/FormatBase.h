#pragma once

// The small base of the value formats (`CNumberFormat`, `CCurrencyFormat`):
// a format is a value that its owners copy between them with `Assign`.
class CFormatBase
{
public:
    virtual ~CFormatBase() = default;

    // Copies the settings of another format of the same kind.
    virtual void CopyFrom(const CFormatBase& other) = 0;
    void Assign(const CFormatBase& other)
    {
        if (&other != this)
            CopyFrom(other);
    }

protected:
    CFormatBase() = default;
    CFormatBase(const CFormatBase&) = default;
    CFormatBase& operator=(const CFormatBase&) = default;
};
