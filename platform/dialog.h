#pragma once

// A dialog laid out from a description in dialog units (x 1.5 and y 1.625
// pixels), drawn every frame over the main window while the program goes on:
// caption, push buttons, group boxes, labels, drop-down combo boxes and a
// trackbar. doModal() may be called from a worker thread; it waits there until
// the dialog is closed. runModeless() returns at once. OnInitDialog, OnOK and
// OnCancel run on the main thread, where the dialog is drawn.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

// Dialog units to pixels.
int dialogUnitsToPixelsX(int units);
int dialogUnitsToPixelsY(int units);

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
    // deletes the object after it closes.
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
    bool initialised = false;
    bool open = false;
    bool deleteWhenClosed = false;
    int result = 0;

private:
    ItemState *stateOf(int id);
    const ItemState *stateOf(int id) const;
};

// Draws every open dialog (called by the layer's UI pass on the main thread).
void drawOpenDialogs();
// Number of dialogs open (tests).
int openDialogCount();

} // namespace platform
