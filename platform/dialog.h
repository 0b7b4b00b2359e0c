#pragma once

// A dialog laid out from a description in dialog units, drawn every frame over
// the main window while the program goes on: caption, push buttons, group
// boxes, labels, drop-down combo boxes and a trackbar. A dialog unit is a
// quarter of the font's average character width across and an eighth of its
// line height down, widened where a text would not fit its box, so every
// caption shows whole and the layout keeps its proportions.
//
// A dialog is drawn whole inside the window: in a window too small for it, it
// takes the room there is and its controls scroll, the focused one kept in
// view. An open dialog is modal: Escape is Cancel, Enter the default button
// (or the focused button), Tab and Shift+Tab move between its controls.
// doModal() may be called from a worker thread; it waits there until the
// dialog is closed and the main thread has let go of it, so the caller may
// delete it then. runModeless() returns at once. OnInitDialog, OnOK and OnCancel run on the
// main thread, where the dialog is drawn.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui_key_press.h"

namespace platform {

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

enum DialogItemKind {
    DIALOG_PUSH_BUTTON,
    DIALOG_DEFAULT_PUSH_BUTTON,
    DIALOG_GROUP_BOX,
    DIALOG_LABEL,
    DIALOG_COMBO_BOX, // drop-down list
    DIALOG_TRACKBAR,
};

struct DialogItem {
    DialogItemKind kind;
    int id;           // -1 for items nobody addresses
    std::string text; // button, group and label text
    int x, y, cx, cy; // dialog units
};

struct DialogTemplate {
    std::string caption;
    int cx, cy; // dialog units
    std::vector<DialogItem> items;
};

// Pixels per dialog unit of a description, for a font: the width of a text
// in pixels, the average character width and the line height.
struct DialogUnits {
    float x, y;
};
struct DialogFont {
    float (*textWidth)(const std::string &text);
    float averageCharWidth;
    float lineHeight;
    float framePadding; // space a button or group box keeps beside its text
};
DialogUnits dialogUnitsFor(const DialogTemplate &description, const DialogFont &font);
// The font the layer draws dialogs in.
DialogFont dialogFont();

// A box in pixels of the main window.
struct DialogBox {
    float x, y, width, height;
};
// Where a dialog of width x height pixels is drawn in room, the window below
// its menu strip: centred as it opens (drawn null), after that where it was
// drawn, moved back inside. Where the room is too small for it, the dialog
// is cut to the room and its controls scroll.
DialogBox placeDialog(const DialogBox &room, float width, float height, const DialogBox *drawn);

class Dialog {
public:
    explicit Dialog(const DialogTemplate &description);
    virtual ~Dialog();
    Dialog(const Dialog &) = delete;
    Dialog &operator=(const Dialog &) = delete;

    // Opens the dialog and waits until it is closed; returns the code given
    // to endDialog, or -1 when it cannot wait (called on the main thread).
    int doModal();
    // Opens the dialog and returns at once. With deleteWhenClosed the layer
    // deletes the object after it closes (on the main thread).
    bool runModeless(bool deleteWhenClosed = false);
    bool isOpen() const;

    // Hooks, run on the main thread. OnInitDialog runs once before the first
    // drawing; the defaults: true; endDialog(IDOK); endDialog(IDCANCEL).
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // A push button other than OK and Cancel; the default does nothing.
    virtual void OnButton(int id);

    void endDialog(int result);

    // Combo boxes: returns the new entry's index, or -1 for an unknown id.
    int comboAddString(int id, const char *text);
    // -1 clears the selection; false for an unknown id or index.
    bool comboSetCurSel(int id, int index);
    // The selected index, or -1 (none, or unknown id).
    int comboGetCurSel(int id) const;
    int comboGetCount(int id) const;

    // Trackbars.
    bool trackbarSetRange(int id, int minimum, int maximum, bool redraw = false);
    bool trackbarSetPos(int id, int position, bool redraw = true);
    int trackbarGetPos(int id) const;

    // Plain state, read by the layer when it draws (under stateLock).
    struct ItemState {
        std::vector<std::string> strings;
        int selection = -1;
        int minimum = 0, maximum = 100, position = 0;
    };
    DialogTemplate description;
    std::vector<ItemState> itemStates; // one per description item
    mutable std::recursive_mutex stateLock;
    // Main thread only: set up, keyboard focus (item index, -1 none), the
    // item to focus next (the first control on opening, then where Tab goes)
    // and whether to show it, and the pixel size of a dialog unit.
    bool initialised = false;
    int focusItem = -1;
    int focusRequest = -1;
    bool showFocus = false;
    DialogUnits units{0.0f, 0.0f};
    // Under the registry's lock: open, the main thread drawing it right now,
    // and the code it was closed with.
    bool open = false;
    int inUse = 0;
    bool deleteWhenClosed = false;
    int result = 0;

private:
    ItemState *stateOf(int id);
    const ItemState *stateOf(int id) const;
};

// Draws every open dialog (called by the layer's UI pass on the main thread,
// inside a UI frame); popupWasOpen: a drop-down list was open in the frame
// before, so Escape and Enter belong to it. presses: the keys pressed since
// the frame before, every one of which counts (three Tabs move three stops).
void drawOpenDialogs(bool popupWasOpen, const std::vector<UiKeyPress> &presses = {});
// Runs visit (on the main thread) for each open dialog. A dialog visited is
// held: its doModal and its destructor wait until visit is done with it, and
// a modeless dialog closed meanwhile is deleted after it, if it asked to be.
void visitOpenDialogs(const std::function<void(Dialog &)> &visit);
// Number of dialogs open.
int openDialogCount();

} // namespace platform
