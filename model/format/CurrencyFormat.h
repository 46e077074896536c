#pragma once

#include "model/format/FormatBase.h"
#include "platform/Currency.h"

#include <QString>

class CDataExchange;
class CTextWindow;
class CXmlReader;
class CXmlWriter;

// How money values (the costs of tasks and resources) are shown and read.
//
// With 2 decimals, symbol "$" before the number (positive order 0) and ","
// grouping, 1234.5 shows as "$1,234.50"; under negative order 0 its negative
// shows as "($1,234.50)", under order 8 as "-1,234.50 $". A project keeps
// the symbol, the decimals and both orders in its file; the separators
// follow the user's locale and are never stored.
//
// Orders are the system's currency orders: positive 0-3, negative 0-15; any
// other order shows as order 1. Decimals are kept within 0-4 and the symbol
// to 7 characters.
class CCurrencyFormat : public CFormatBase
{
public:
    static constexpr int kMaxDigits = 4;
    static constexpr int kMaxSymbolLength = 7;
    // Longest text ParseMoney reads: what an edit window gives.
    static constexpr int kMaxMoneyTextLength = 64;

    CCurrencyFormat() { SetDefaults(); }
    CCurrencyFormat(const CCurrencyFormat& other) = default;
    CCurrencyFormat& operator=(const CCurrencyFormat& other) = default;

    // 4 decimals, negative order 1, positive order 0, no symbol, "." and no
    // grouping, "-".
    void SetDefaults();
    // The user's currency settings; the separators are the number ones when
    // numberSeparators is set, else the monetary ones.
    void LoadFromLocale(bool numberSeparators);
    // Re-reads the negative order and the separators after the user changed
    // the locale; true when any of them changed.
    bool RefreshFromLocale(bool numberSeparators);
    void CopyFrom(const CFormatBase& other) override;

    // The value with symbol and sign placed by the orders, rounded half up
    // to the decimals; a value that is not valid gives an empty text.
    QString FormatMoney(const COleCurrency& value) const;
    // The text with the fewest decimals, from the format's own on, that
    // ParseMoney reads back as the value: with two decimals $8.1234 keeps
    // its four, $8.50 shows as "$8.50".
    QString FormatMoneyExact(const COleCurrency& value) const;
    // Reads a money text (symbol, grouping, blanks, a minus sign or
    // parentheses anywhere around the digits; more than 4 decimals are cut).
    // False, with value unchanged, for text that is not an amount or does
    // not fit 64 bits.
    bool ParseMoney(const QString& text, COleCurrency& value) const;
    // ParseMoney of the window's text (at most 64 characters).
    bool ReadMoneyFromWindow(const CTextWindow& window, COleCurrency& value) const;
    // Loads the control with the formatted value, or on saving reads it back;
    // bad input shows "Invalid Currency Value" and fails the exchange with
    // value unchanged.
    void DDX_Money(CDataExchange& dx, int id, COleCurrency& value) const;
    // Adds step whole units to the window's value and writes it back
    // formatted. A blank window counts as 0; a sum out of range keeps the
    // value; text that is not an amount is left as typed.
    void StepMoneyEdit(CTextWindow& window, int step) const;

    // The stored settings as attributes of the owner's element: "symbol",
    // "digits", "positiveOrder" and "negativeOrder".
    void WriteXml(CXmlWriter& writer) const;
    // Reads them back; a missing attribute keeps its setting.
    void ReadXml(const CXmlReader& reader);

    int GetDigits() const { return m_digits; }
    void SetDigits(int digits);
    int GetPositiveOrder() const { return m_positiveOrder; }
    void SetPositiveOrder(int order) { m_positiveOrder = order; }
    int GetNegativeOrder() const { return m_negativeOrder; }
    void SetNegativeOrder(int order) { m_negativeOrder = order; }
    const QString& GetSymbol() const { return m_symbol; }
    void SetSymbol(const QString& symbol);
    const QString& GetDecimalSeparator() const { return m_decimalSeparator; }
    const QString& GetThousandSeparator() const { return m_thousandSeparator; }
    const QString& GetMinusSign() const { return m_minusSign; }
    // One character each (an empty decimal separator is the point); an
    // empty thousands separator means no grouping. An exchange file names
    // its own.
    void SetSeparators(const QString& decimalSeparator, const QString& thousandSeparator);

private:
    void ReadSeparatorsFromLocale(bool numberSeparators);

    int m_digits = kMaxDigits;
    int m_negativeOrder = 1;
    int m_positiveOrder = 0;
    QString m_symbol;
    QString m_decimalSeparator; // one character, never empty
    QString m_thousandSeparator; // one character; empty: no grouping
    QString m_minusSign;
};
