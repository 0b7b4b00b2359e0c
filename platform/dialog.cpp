#include "platform/dialog.h"

#include <imgui.h>

#include <algorithm>
#include <condition_variable>

#include "platform/thread.h"

namespace platform {

namespace {

// Never destroyed: a dialog's thread may still be waiting on them when the
// program exits, and destroying a waited-on condition blocks for ever.
std::mutex &registryLock = *new std::mutex;
std::condition_variable &closed = *new std::condition_variable;
std::vector<Dialog *> &openDialogs = *new std::vector<Dialog *>;

void unregister(Dialog *d) {
    std::lock_guard<std::mutex> lock(registryLock);
    openDialogs.erase(std::remove(openDialogs.begin(), openDialogs.end(), d), openDialogs.end());
}

bool registerDialog(Dialog *d) {
    std::lock_guard<std::mutex> lock(registryLock);
    if (d->open) return false;
    d->open = true;
    d->initialised = false;
    d->result = 0;
    openDialogs.push_back(d);
    return true;
}

float px(int units) {
    return static_cast<float>(units) * 1.5f;
}
float py(int units) {
    return static_cast<float>(units) * 1.625f;
}

} // namespace

int dialogUnitsToPixelsX(int units) {
    return static_cast<int>(px(units));
}
int dialogUnitsToPixelsY(int units) {
    return static_cast<int>(py(units));
}

Dialog::Dialog(const DialogTemplate &d) : description(d), itemStates(d.items.size()) {}

Dialog::~Dialog() {
    unregister(this);
    std::lock_guard<std::mutex> lock(registryLock);
    open = false;
    closed.notify_all();
}

int Dialog::doModal() {
    if (isMainThread()) return -1; // frames draw dialogs on this thread: it must not wait
    if (!registerDialog(this)) return -1;
    std::unique_lock<std::mutex> lock(registryLock);
    closed.wait(lock, [this] { return !open; });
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
    if (!open) return;
    result = code;
    open = false;
    openDialogs.erase(std::remove(openDialogs.begin(), openDialogs.end(), this), openDialogs.end());
    closed.notify_all();
}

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
    s->position = std::max(s->minimum, std::min(s->maximum, s->position));
    return true;
}

bool Dialog::trackbarSetPos(int id, int position, bool) {
    std::lock_guard<std::recursive_mutex> lock(stateLock);
    ItemState *s = stateOf(id);
    if (!s) return false;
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

namespace {

// Draws one dialog; returns the button pressed (0 none).
int drawDialog(Dialog &d) {
    std::lock_guard<std::recursive_mutex> lock(d.stateLock);
    ImGuiViewport *view = ImGui::GetMainViewport();
    float titleHeight = ImGui::GetFrameHeight();
    ImVec2 size(px(d.description.cx), py(d.description.cy) + titleHeight);
    ImGui::SetNextWindowPos(
        ImVec2(view->Pos.x + view->Size.x * 0.5f, view->Pos.y + view->Size.y * 0.5f),
        ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(size);
    bool keepOpen = true;
    std::string title =
        d.description.caption + "###dialog" + std::to_string(reinterpret_cast<std::uintptr_t>(&d));
    int pressed = 0;
    if (ImGui::Begin(title.c_str(), &keepOpen,
                     ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar)) {
        ImVec2 base = ImGui::GetWindowPos();
        ImDrawList *draw = ImGui::GetWindowDrawList();
        for (std::size_t i = 0; i < d.description.items.size(); ++i) {
            const DialogItem &item = d.description.items[i];
            Dialog::ItemState &state = d.itemStates[i];
            ImVec2 at(px(item.x), py(item.y) + titleHeight);
            ImGui::PushID(static_cast<int>(i));
            switch (item.kind) {
            case DIALOG_PUSH_BUTTON:
            case DIALOG_DEFAULT_PUSH_BUTTON:
                ImGui::SetCursorPos(at);
                if (ImGui::Button(item.text.c_str(), ImVec2(px(item.cx), py(item.cy))))
                    pressed = item.id;
                break;
            case DIALOG_GROUP_BOX: {
                ImVec2 a(base.x + at.x, base.y + at.y + ImGui::GetFontSize() * 0.5f);
                ImVec2 b(base.x + at.x + px(item.cx), base.y + at.y + py(item.cy));
                draw->AddRect(a, b, ImGui::GetColorU32(ImGuiCol_Border));
                ImGui::SetCursorPos(ImVec2(at.x + 6.0f, at.y));
                ImGui::TextUnformatted(item.text.c_str());
                break;
            }
            case DIALOG_LABEL:
                ImGui::SetCursorPos(at);
                ImGui::TextUnformatted(item.text.c_str());
                break;
            case DIALOG_COMBO_BOX: {
                ImGui::SetCursorPos(at);
                ImGui::SetNextItemWidth(px(item.cx));
                const char *preview =
                    state.selection >= 0
                        ? state.strings[static_cast<std::size_t>(state.selection)].c_str()
                        : "";
                ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0),
                                                    ImVec2(px(item.cx) * 2.0f, py(item.cy)));
                if (ImGui::BeginCombo("##combo", preview)) {
                    for (std::size_t k = 0; k < state.strings.size(); ++k) {
                        bool selected = static_cast<int>(k) == state.selection;
                        if (ImGui::Selectable(state.strings[k].c_str(), selected))
                            state.selection = static_cast<int>(k);
                        if (selected) ImGui::SetItemDefaultFocus();
                    }
                    ImGui::EndCombo();
                }
                break;
            }
            case DIALOG_TRACKBAR:
                ImGui::SetCursorPos(at);
                ImGui::SetNextItemWidth(px(item.cx));
                ImGui::SliderInt("##trackbar", &state.position, state.minimum, state.maximum);
                break;
            }
            ImGui::PopID();
        }
    }
    ImGui::End();
    if (!keepOpen && pressed == 0) pressed = IDCANCEL;
    return pressed;
}

} // namespace

void drawOpenDialogs() {
    std::vector<Dialog *> dialogs;
    {
        std::lock_guard<std::mutex> lock(registryLock);
        dialogs = openDialogs;
    }
    for (Dialog *d : dialogs) {
        if (!d->isOpen()) continue;
        if (!d->initialised) {
            d->initialised = true;
            d->OnInitDialog();
        }
        int pressed = drawDialog(*d);
        if (pressed == IDOK)
            d->OnOK();
        else if (pressed == IDCANCEL)
            d->OnCancel();
        else if (pressed != 0)
            d->OnButton(pressed);
        if (!d->isOpen() && d->deleteWhenClosed) delete d;
    }
}

} // namespace platform
