#pragma once

class QMdiArea;
class QMenu;

// The Window menu's list of the open chart windows, below its commands:
// each window's title in the order the windows were opened, the first nine
// numbered with their digit as the mnemonic ("&1 plan.vok"), the active one
// checked. Choosing one activates that window. The list is made afresh each
// time the menu opens.
void AttachWindowList(QMenu& menu, QMdiArea& area);
