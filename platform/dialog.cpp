/*
 * Keeps the list of open dialogs, works out their size and place, and holds the state of their
 * controls. Opening puts a dialog in the list, visitOpenDialogs() hands each listed one to its
 * caller, and endDialog() takes it out and stores the result. One registry lock guards the list
 * and each dialog's open, inUse and result, while a dialog's own stateLock guards its control
 * states. A dialog counts as finished only when it is closed and inUse is back to 0, which is what
 * doModal() waits for.
 */
#include "platform/dialog.h"

#include <algorithm>
#include <condition_variable>
#include <functional>

#include "platform/thread.h"

namespace platform {

namespace {

// Never destroyed: a dialog's thread may still be waiting on them when the
// program exits, and destroying a waited-on condition blocks for ever.
std::mutex &registryLock = *new std::mutex;
// Shared by all dialogs, so wakeups use notify_all and each waiter checks its own dialog again.
std::condition_variable &released = *new std::condition_variable;
// In order of opening, newest last; drawOpenDialogs() relies on this to give focus back to the
// newest.
std::vector<Dialog *> &openDialogs = *new std::vector<Dialog *>;

// The caller holds registryLock. A dialog not in the list is left alone, so the destructor may
// follow endDialog().
void unregisterLocked(Dialog *d) {
    openDialogs.erase(std::remove(openDialogs.begin(), openDialogs.end(), d), openDialogs.end());
}

bool registerDialog(Dialog *d) {
    std::lock_guard<std::mutex> lock(registryLock);
    if (d->open) return false;
    d->open = true;
    // Makes a reopened dialog run OnInitDialog() again; its strings, selections and positions are
    // kept.
    d->initialised = false;
    d->focusItem = d->focusRequest = -1;
    d->showFocus = false;
    d->result = 0;
    openDialogs.push_back(d);
    return true;
}

// What a text needs across: labels their text, buttons and group boxes room
// beside it as well. Items without text need nothing.
float neededWidth(const DialogItem &item, const DialogFont &font) {
    if (item.text.empty()) return 0.0f;
    float widest = 0.0f;
    std::string::size_type from = 0;
    for (;;) {
        std::string::size_type to = item.text.find('\n', from);
        // On the last line to is npos, and substr cuts the oversized count to the end of the text.
        widest = std::max(widest, font.textWidth(item.text.substr(from, to - from)));
        if (to == std::string::npos) break;
        from = to + 1;
    }
    switch (item.kind) {
    case DIALOG_PUSH_BUTTON:
    case DIALOG_DEFAULT_PUSH_BUTTON:
    case DIALOG_GROUP_BOX:
        return widest + 2.0f * font.framePadding;
    case DIALOG_LABEL:
        return widest;
    default:
        return 0.0f;
    }
}

float neededHeight(const DialogItem &item, const DialogFont &font) {
    if (item.kind != DIALOG_LABEL || item.text.empty()) return 0.0f;
    auto lines = 1 + std::count(item.text.begin(), item.text.end(), '\n');
    return static_cast<float>(lines) * font.lineHeight;
}

} // namespace

// The largest need sets the unit for the whole dialog: with 8-pixel characters x starts at 2, and
// a label 40 units wide needing 100 pixels raises it to 2.5 for every item. Items of zero size are
// skipped, as they would divide by zero.
DialogUnits dialogUnitsFor(const DialogTemplate &description, const DialogFont &font) {
    DialogUnits u{font.averageCharWidth / 4.0f, font.lineHeight / 8.0f};
    for (const DialogItem &item : description.items) {
        if (item.cx > 0) u.x = std::max(u.x, neededWidth(item, font) / static_cast<float>(item.cx));
        if (item.cy > 0)
            u.y = std::max(u.y, neededHeight(item, font) / static_cast<float>(item.cy));
    }
    return u;
}

DialogBox placeDialog(const DialogBox &room, float width, float height, const DialogBox *drawn) {
    DialogBox box{0.0f, 0.0f, std::max(0.0f, std::min(width, room.width)),
                  std::max(0.0f, std::min(height, room.height))};
    box.x = drawn ? drawn->x : room.x + (room.width - box.width) * 0.5f;
    box.y = drawn ? drawn->y : room.y + (room.height - box.height) * 0.5f;
    // The size was cut to the room first, so the upper limit does not fall below the room's edge.
    // In a room 800 wide from 0, a dialog 300 wide opens at 250, and one last drawn at 600 moves
    // back to 500.
    box.x = std::max(room.x, std::min(box.x, room.x + room.width - box.width));
    box.y = std::max(room.y, std::min(box.y, room.y + room.height - box.height));
    return box;
}

Dialog::Dialog(const DialogTemplate &d) : description(d), itemStates(d.items.size()) {}

Dialog::~Dialog() {
    // The main thread may be drawing it at this moment: wait until it is done.
    std::unique_lock<std::mutex> lock(registryLock);
    // Leaves the list before waiting, so no new visit can pick it up while the wait gives up the
    // lock.
    unregisterLocked(this);
    open = false;
    released.wait(lock, [this] { return inUse == 0; });
    released.notify_all();
}

int Dialog::doModal() {
    if (isMainThread()) return -1; // frames draw dialogs on this thread: it must not wait
    if (!registerDialog(this)) return -1;
    std::unique_lock<std::mutex> lock(registryLock);
    // The condition is tested before sleeping, so a dialog closed before this point is not missed.
    released.wait(lock, [this] { return !open && inUse == 0; });
    return result;
}

bool Dialog::runModeless(bool deleteClosed) {
    deleteWhenClosed = deleteClosed;
    return registerDialog(this);
}

bool Dialog::isOpen() const {
    std::lock_guard<std::mutex> lock(registryLock);
    return open;
}

bool Dialog::OnInitDialog() {
    return true;
}
void Dialog::OnOK() {
    endDialog(IDOK);
}
void Dialog::OnCancel() {
    endDialog(IDCANCEL);
}
void Dialog::OnButton(int) {}

void Dialog::endDialog(int code) {
    std::lock_guard<std::mutex> lock(registryLock);
    // The first code given wins; later calls change nothing.
    if (!open) return;
    result = code;
    open = false;
    unregisterLocked(this);
    released.notify_all();
}

// Relies on itemStates having the same order as the description's items; the first matching id is
// taken.
Dialog::ItemState *Dialog::stateOf(int id) {
    for (std::size_t i = 0; i < description.items.size(); ++i) {
        if (description.items[i].id == id && id != -1) return &itemStates[i];
    }
    return nullptr;
}

const Dialog::ItemState *Dialog::stateOf(int id) const {
    return const_cast<Dialog *>(this)->stateOf(id);
}

int Dialog::comboAddString(int id, const char *text) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    ItemState *s = stateOf(id);
    if (!s) return -1;
    s->strings.push_back(text ? text : "");
    return static_cast<int>(s->strings.size()) - 1;
}

bool Dialog::comboSetCurSel(int id, int index) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    ItemState *s = stateOf(id);
    // With three strings, -1 to 2 are accepted.
    if (!s || index < -1 || index >= static_cast<int>(s->strings.size())) return false;
    s->selection = index;
    return true;
}

int Dialog::comboGetCurSel(int id) const {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    const ItemState *s = stateOf(id);
    return s ? s->selection : -1;
}

int Dialog::comboGetCount(int id) const {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    const ItemState *s = stateOf(id);
    return s ? static_cast<int>(s->strings.size()) : -1;
}

bool Dialog::trackbarSetRange(int id, int minimum, int maximum, bool) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    ItemState *s = stateOf(id);
    if (!s) return false;
    s->minimum = std::min(minimum, maximum);
    s->maximum = std::max(minimum, maximum);
    // Pulls the old position into the new range: 80 becomes 50 when the range shrinks to 0..50.
    s->position = std::max(s->minimum, std::min(s->maximum, s->position));
    return true;
}

bool Dialog::trackbarSetPos(int id, int position, bool) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    ItemState *s = stateOf(id);
    if (!s) return false;
    // Clamped to the current range, so set the range first: 150 under the default 0..100 is stored
    // as 100 and stays so if the range grows later.
    s->position = std::max(s->minimum, std::min(s->maximum, position));
    return true;
}

int Dialog::trackbarGetPos(int id) const {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    const ItemState *s = stateOf(id);
    return s ? s->position : 0;
}

int openDialogCount() {
    std::lock_guard<std::mutex> lock(registryLock);
    return static_cast<int>(openDialogs.size());
}

void visitOpenDialogs(const std::function<void(Dialog &)> &visit) {
    std::vector<Dialog *> dialogs;
    {
        std::lock_guard<std::mutex> lock(registryLock);
        dialogs = openDialogs;
        // Holds every copied dialog under the same lock as the copy, so none can be destroyed
        // before its turn.
        for (Dialog *d : dialogs)
            ++d->inUse;
    }
    for (Dialog *d : dialogs) {
        // An earlier visit may have closed this one. The lock is not held here, because visit may
        // itself open or close dialogs.
        if (d->isOpen()) visit(*d);
        bool deleteNow;
        {
            std::lock_guard<std::mutex> lock(registryLock);
            --d->inUse;
            // Once let go of, a closed dialog belongs to whoever opened it.
            deleteNow = !d->open && d->inUse == 0 && d->deleteWhenClosed;
            released.notify_all();
        }
        // Done outside the lock, since the destructor takes registryLock, which is not recursive.
        if (deleteNow) delete d;
    }
}

} // namespace platform
