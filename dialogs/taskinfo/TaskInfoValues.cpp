/*
 * Plain stateless functions that convert between a position on the Flags page and a field number,
 * and between a hyperlink's full path and its two parts.
 */
#include "dialogs/taskinfo/TaskInfoValues.h"

#include "model/fields/FieldIds.h"

int TaskInfoFlagField(int index)
{
    // Flag numbers lie in two blocks, so an index past the first block counts on from Flag11.
    return index < FieldRange::FlagsPerBlock ? FieldId::Flag1 + index
                                             : FieldId::Flag11 + index - FieldRange::FlagsPerBlock;
}

int TaskInfoFlagIndex(int field)
{
    if (field >= FieldId::Flag1 && field <= FieldId::Flag10)
        return field - FieldId::Flag1;
    if (field >= FieldId::Flag11 && field <= FieldId::Flag20)
        return field - FieldId::Flag11 + FieldRange::FlagsPerBlock;
    return -1;
}

QString JoinHyperlinkPath(const QString& address, const QString& subAddress)
{
    return subAddress.isEmpty() ? address : address + QLatin1Char('#') + subAddress;
}

void SplitHyperlinkPath(const QString& href, QString& address, QString& subAddress)
{
    // The first "#" after position 0 splits, so "a#b#c" gives "a" and "b#c".
    const qsizetype hash = href.indexOf(QLatin1Char('#'), 1);
    if (hash < 0 || href.startsWith(QLatin1Char('#'))) {
        address = href;
        subAddress.clear();
        return;
    }
    address = href.left(hash);
    subAddress = href.mid(hash + 1);
}
