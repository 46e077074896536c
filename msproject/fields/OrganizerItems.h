#pragma once

#include <QtGlobal>

// The kinds of named item the organizer moves between plan files and its
// store ("global.mpt"), numbered as the automation calls take them. Tables
// and import maps keep the field numbers of their columns, views only a
// name. A store keeps items of any number it is given; these are the kinds
// the program uses.
enum class OrganizerItem : qint32 { View = 0, Table = 1, ImportMap = 6 };

constexpr qint32 OrganizerItemCode(OrganizerItem kind)
{
    return static_cast<qint32>(kind);
}
