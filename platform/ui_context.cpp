// The one Dear ImGui context of the layer: made on first use, with the look
// and the keyboard layout every UI pass and dialog share.

#include <imgui.h>

#include <cstdlib>
#include <unistd.h>

#include "platform/memory_limit.h"
#include "platform/virtual_keys.h"
#include "platform/window_system_data.h"

namespace platform {

namespace {

// The UI's key slots are virtual-key codes, so the frame can hand keys over
// as it receives them.
void mapKeys(ImGuiIO &io) {
    const struct {
        ImGuiKey key;
        int vk;
    } keys[] = {
        {ImGuiKey_Tab, VK_TAB},         {ImGuiKey_LeftArrow, VK_LEFT}, {ImGuiKey_RightArrow, VK_RIGHT},
        {ImGuiKey_UpArrow, VK_UP},      {ImGuiKey_DownArrow, VK_DOWN}, {ImGuiKey_PageUp, VK_PRIOR},
        {ImGuiKey_PageDown, VK_NEXT},   {ImGuiKey_Home, VK_HOME},      {ImGuiKey_End, VK_END},
        {ImGuiKey_Insert, VK_INSERT},   {ImGuiKey_Delete, VK_DELETE},  {ImGuiKey_Backspace, VK_BACK},
        {ImGuiKey_Space, VK_SPACE},     {ImGuiKey_Enter, VK_RETURN},   {ImGuiKey_Escape, VK_ESCAPE},
        {ImGuiKey_KeyPadEnter, VK_RETURN}, {ImGuiKey_A, 'A'},          {ImGuiKey_C, 'C'},
        {ImGuiKey_V, 'V'},              {ImGuiKey_X, 'X'},             {ImGuiKey_Y, 'Y'},
        {ImGuiKey_Z, 'Z'},
    };
    for (const auto &k : keys)
        io.KeyMap[k.key] = k.vk;
}

// The UI uses what it allocates without a look: one that gets nothing ends
// the program with a line, instead of a crash further on.
void *allocateForUi(std::size_t bytes, void *) {
    void *block = std::malloc(bytes);
    if (block) return block;
    const char *what = making();
    tellOutOfMemory(what ? what : "the user interface");
    _exit(1);
}

void freeForUi(void *block, void *) {
    std::free(block);
}

} // namespace

void ensureUiContext() {
    if (ImGui::GetCurrentContext()) return;
    ImGui::SetAllocatorFunctions(allocateForUi, freeForUi);
    const char *before = making();
    setMaking("the user interface's fonts");
    ImGui::CreateContext();
    ImGuiIO &io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing written beside the program
    io.LogFilename = nullptr;
    // The frame owns the cursor (its display count); the UI never changes it.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange | ImGuiConfigFlags_NavEnableKeyboard;
    mapKeys(io);
    io.Fonts->Build();
    setMaking(before);
    ImGui::StyleColorsClassic();
    ImGuiStyle &style = ImGui::GetStyle();
    style.FramePadding.y = 3.0f;
    style.WindowRounding = 0.0f;
    // Open lists and menus hide what is behind them.
    style.Colors[ImGuiCol_PopupBg].w = 1.0f;
}

} // namespace platform
