#pragma once

class CDataExchange;
class CFieldTitles;

// Dialog exchanges that show fields by their titles: the project's title of a
// field where it has one, else the catalogue's name (titles may be null).

// Loading sets the control's text to the field's title with every "&"
// doubled, so a label shows "R&D" rather than an underlined D; saving reads
// nothing back.
void DDX_FieldTitleText(CDataExchange& dx, int id, int field, const CFieldTitles* titles);
// The same as a label: the title followed by ":", without doubling.
void DDX_FieldTitleLabel(CDataExchange& dx, int id, int field, const CFieldTitles* titles);
// A field list whose entries carry their field ids: loading selects the entry
// that shows the field's title (none for a negative id); saving takes the
// selected entry's id, and keeps the field when nothing is selected.
void DDX_FieldCombo(CDataExchange& dx, int id, int& field, const CFieldTitles* titles);
