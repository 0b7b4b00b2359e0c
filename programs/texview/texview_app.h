#pragma once

#include <string>
#include <vector>

#include "app/demo_app.h"
#include "app/parameter.h"
#include "platform/virtual_keys.h"
#include "programs/texview/picture.h"
#include "programs/texview/view_settings.h"

// The texture viewer: a DemoApp that shows one picture of a list at a time
// on a checkerboard, through the renderer's own textures and state.
class TextureViewer : public DemoApp {
public:
    std::vector<std::string> files; // what Page Up and Page Down step through
    std::vector<std::string> listFaults; // names that gave no file, said once
    int current = 0;
    Picture picture;
    ViewSettings view;
    float startZoom = 1.0f; // the command line's, which the reset key goes back to
    int areaWidth = 1, areaHeight = 1; // of the last frame drawn
    std::int32_t checker = -1;
    std::int32_t channelPrograms[CHANNEL_COUNT] = {-1, -1, -1, -1, -1, -1};
    // What the panel's readout shows, kept where its row points.
    char readoutText[1024] = "";
    // Its own keys, beside the framework's (ProgramKeyBindings).
    std::atomic<std::int32_t> nextFileKey{platform::VK_NEXT};
    std::atomic<std::int32_t> previousFileKey{platform::VK_PRIOR};

    bool Load() override;
    void Unload() override;
    bool DrawFrame() override;
    void OnKey(std::int32_t key, bool pressed) override;
    void ProcessControls() override;
    void ResetCamera() override;
    std::vector<ConsoleCommand> ConsoleCommands() const override;
    std::vector<ProgramKeyBinding> ProgramKeyBindings() override;
    ParameterTable Parameters() override;
    void DescribeTechnique(nlohmann::ordered_json &values) const override;

    // Shows file `index` of the list (wrapping), reading it anew.
    void Show(int index);
    // The readouts: the file, its place in the list, size, levels, format,
    // and with withView what is shown of it.
    std::string Readout(bool withView = true) const;
    // Keeps the level, face and zoom within what the picture has.
    void ClampView();
    // The zoom that shows what is shown whole, centred, in the last frame's area.
    void FitView();
};
