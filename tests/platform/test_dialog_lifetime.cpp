// Dialogs opened from worker threads and closed from every side while the
// main thread draws them: by their own hooks on the main thread, by Escape
// there, and by another thread, with the opener deleting each one as soon as
// doModal returns. Built under AddressSanitizer and ThreadSanitizer, which
// report a dialog touched after it was freed or touched without the lock.
#include <gtest/gtest.h>
#include <imgui.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/dialog.h"
#include "platform/virtual_keys.h"
#include "platform/window_system_data.h"

using namespace platform;

namespace {

enum Closer { CLOSED_BY_ITS_HOOK, CLOSED_BY_ESCAPE, CLOSED_BY_ANOTHER_THREAD, CLOSER_COUNT };

class TestDialog : public Dialog {
public:
    explicit TestDialog(Closer closer)
        : Dialog(DialogTemplate{"Test",
                                100,
                                60,
                                {{DIALOG_DEFAULT_PUSH_BUTTON, IDOK, "OK", 10, 10, 50, 14},
                                 {DIALOG_PUSH_BUTTON, IDCANCEL, "Cancel", 10, 30, 50, 14},
                                 {DIALOG_COMBO_BOX, 1004, "", 60, 10, 30, 60}}}),
          closer(closer) {}
    bool OnInitDialog() override {
        comboAddString(1004, "Tab");
        if (closer == CLOSED_BY_ITS_HOOK) endDialog(IDOK);
        return true;
    }
    void OnCancel() override {
        cancels++;
        Dialog::OnCancel();
    }
    Closer closer;
    int cancels = 0;
};

void openAndDelete(Closer closer, std::atomic<int> &done) {
    TestDialog *d = new TestDialog(closer);
    std::thread other;
    if (closer == CLOSED_BY_ANOTHER_THREAD)
        other = std::thread([d] {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            d->endDialog(IDABORT);
        });
    const int result = d->doModal();
    if (other.joinable()) other.join();
    EXPECT_NE(result, -1);
    delete d;
    done++;
}

// One UI frame without a window: the dialogs are laid out and their hooks
// run exactly as in the program; nothing is rasterised.
void drawFrame(bool escape) {
    ImGuiIO &io = ImGui::GetIO();
    io.DisplaySize = ImVec2(800, 600);
    io.DeltaTime = 1.0f / 60.0f;
    std::vector<UiKeyPress> presses;
    if (escape) presses.push_back(UiKeyPress{VK_ESCAPE, false, false, false});
    ImGui::NewFrame();
    drawOpenDialogs(false, presses);
    ImGui::Render();
}

TEST(DialogLifetime, ClosedFromBothThreadsAndDeletedByTheirOpeners) {
    ensureUiContext();
    const int openers = 4, each = 60;
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < openers; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < each; ++i)
                openAndDelete(static_cast<Closer>((t + i) % CLOSER_COUNT), done);
        });
    // Modeless ones that the layer deletes once closed, among them.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE((new TestDialog(CLOSED_BY_ESCAPE))->runModeless(true));
    bool escape = false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((done.load() < openers * each || openDialogCount() > 0) &&
           std::chrono::steady_clock::now() < limit) {
        escape = !escape;
        drawFrame(escape);
    }
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(done.load(), openers * each);
    EXPECT_EQ(openDialogCount(), 0);
}

TEST(DialogLifetime, EscapeIsCancelOnlyForTheDialogWithTheFocus) {
    ensureUiContext();
    TestDialog *first = new TestDialog(CLOSED_BY_ESCAPE);
    TestDialog *second = new TestDialog(CLOSED_BY_ESCAPE);
    ASSERT_TRUE(first->runModeless(false));
    ASSERT_TRUE(second->runModeless(false));
    drawFrame(false);
    drawFrame(false);
    drawFrame(true);
    EXPECT_EQ(openDialogCount(), 1);
    EXPECT_EQ(first->cancels + second->cancels, 1);
    drawFrame(false);
    drawFrame(true); // the focus goes back to the one left
    EXPECT_EQ(openDialogCount(), 0);
    EXPECT_EQ(first->cancels, 1);
    EXPECT_EQ(second->cancels, 1);
    delete first;
    delete second;
}

} // namespace
