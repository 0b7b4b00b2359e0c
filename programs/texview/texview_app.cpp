/*
 * Runs the viewer: it holds the file list, the one picture loaded from it and the view settings,
 * and ties them to keys, frames and readouts. Show is the path to a new picture: it releases the
 * old textures, loads the next file and calls ClampView, since level, face and zoom carry over
 * from one picture to the next. Load must make the checker and the channel programs before a frame
 * is drawn. DrawFrame refreshes the readout text and then hands the viewer to drawView.
 */
#include "programs/texview/texview_app.h"

#include <nlohmann/json.hpp>
#include <cmath>
#include <cstdio>

#include "app/working_directory.h"
#include "programs/texview/view_drawing.h"
#include "render/renderer.h"

bool TextureViewer::Load() {
    // The overlay font is the demo's, from the data folder beside it.
    fontTexture = renderer->addTexture(dataPath("font2.dds").c_str(), 0);
    checker = addCheckerTexture(*renderer);
    addChannelPrograms(*renderer, channelPrograms);
    // This must come before the first drawView, as FitView divides areaWidth and areaHeight, which
    // are still 1 x 1 until then.
    noteViewArea(*this); // for a fit asked before the first frame
    for (const std::string &fault : listFaults) std::fprintf(stderr, "texview: %s\n", fault.c_str());
    if (!listFaults.empty() && runOptions.unattended()) exitCode = 1;
    if (!files.empty()) Show(current);
    return true;
}

void TextureViewer::Unload() {
    releasePicture(*renderer, picture);
}

void TextureViewer::Show(int index) {
    if (files.empty()) return;
    const int count = static_cast<int>(files.size());
    // The second modulo handles negative steps, as % keeps the sign in C++: with 5 files, index -1
    // gives -1, then 4, and index 5 gives 0.
    current = ((index % count) + count) % count;
    // The assignment below overwrites the texture handles, so they must be given back to the
    // renderer first.
    releasePicture(*renderer, picture);
    picture = loadPicture(*renderer, files[static_cast<std::size_t>(current)]);
    if (!picture.problem.empty()) {
        std::fprintf(stderr, "texview: cannot show %s: %s\n", picture.path.c_str(),
                     picture.problem.c_str());
        // A run nobody watches says with its status that a file did not read.
        if (runOptions.unattended()) exitCode = 1;
    }
    ClampView();
}

void TextureViewer::ClampView() {
    const float last = static_cast<float>(std::max(0, picture.levels - 1));
    // The level is a float because the panel's row edits floats; floor makes it whole, so with 4
    // levels 2.7 becomes 2 and 9 becomes 3.
    view.level = std::floor(std::fmin(last, std::fmax(0.0f, view.level)));
    if (picture.faces < FACE_COUNT && view.face != 0) view.face = 0;
    view.zoom = std::fmin(MAX_ZOOM, std::fmax(MIN_ZOOM, view.zoom));
}

void TextureViewer::FitView() {
    const bool cross = picture.faces == FACE_COUNT && view.face == FACE_CROSS;
    const float width = static_cast<float>(std::max(1, picture.width >> view.shownLevel()) * (cross ? 4 : 1));
    const float height = static_cast<float>(std::max(1, picture.height >> view.shownLevel()) * (cross ? 3 : 1));
    // The tighter side decides: a 256 x 256 level in a 1024 x 768 area gives min(4, 3) = 3, and as
    // a cross 1024 x 768 it gives 1. ClampView may still limit the result.
    view.zoom = std::fmin(static_cast<float>(areaWidth) / width, static_cast<float>(areaHeight) / height);
    view.panX = view.panY = 0.0f;
    ClampView();
}

bool TextureViewer::DrawFrame() {
    // The panel's shows the view in its own rows.
    const std::string readout = files.empty() ? "no pictures to show" : Readout(!panel.open);
    // Copied into the fixed buffer because the panel's row points at it; longer text is cut at
    // 1023 characters.
    std::snprintf(readoutText, sizeof readoutText, "%s", readout.c_str());
    drawView(*this);
    return true;
}

void TextureViewer::OnKey(std::int32_t key, bool pressed) {
    // A picture has no camera path to fly: the demo flight's key does nothing.
    if (key == toggleDemoKey.load()) return;
    DemoApp::OnKey(key, pressed);
    if (!pressed) return;
    if (key == nextFileKey.load())
        Show(current + 1);
    else if (key == previousFileKey.load())
        Show(current - 1);
}

std::vector<ProgramKeyBinding> TextureViewer::ProgramKeyBindings() {
    return {{&nextFileKey, "NextFileKey", "Next file", "show the next file"},
            {&previousFileKey, "PreviousFileKey", "Previous file", "show the previous file"}};
}

// The framework's flight keys move the picture, and up and down zoom.
void TextureViewer::ProcessControls() {
    const float step = 400.0f * motionStep;
    if (keys[leftKey.load() & 0xff]) view.panX += step;
    if (keys[rightKey.load() & 0xff]) view.panX -= step;
    if (keys[forwardsKey.load() & 0xff]) view.panY += step;
    if (keys[backwardsKey.load() & 0xff]) view.panY -= step;
    // Scaling by a power of two makes zooming independent of the frame rate: steps that add up to
    // 1 double the zoom however they are split.
    if (keys[upKey.load() & 0xff]) view.zoom *= std::exp2(motionStep);
    if (keys[downKey.load() & 0xff]) view.zoom /= std::exp2(motionStep);
    if (keys[resetKey.load() & 0xff]) ResetCamera();
    ClampView();
}

// The reset key (and the start): the zoom asked for, centred.
void TextureViewer::ResetCamera() {
    view.zoom = startZoom;
    view.panX = view.panY = 0.0f;
}

std::string TextureViewer::Readout(bool withView) const {
    // Short lines, for the panel's column.
    const std::size_t slash = picture.path.rfind('/');
    char line[160];
    std::snprintf(line, sizeof line, "%d of %zu, in %s", current + 1, files.size(),
                  slash == std::string::npos ? "." : slash == 0 ? "/" : picture.path.substr(0, slash).c_str());
    // Without a slash, npos + 1 wraps to 0 and the whole path is the file name.
    std::string text = picture.path.substr(slash + 1) + "\n" + line + "\n";
    if (!picture.problem.empty()) return text + "cannot show it: " + picture.problem;
    std::snprintf(line, sizeof line, "%d x %d, %d level%s%s\n", picture.width, picture.height,
                  picture.levels, picture.levels == 1 ? "" : "s",
                  picture.faces == FACE_COUNT ? ", a cube map" : "");
    text += line + picture.format;
    if (!withView) return text;
    std::snprintf(line, sizeof line, "\nlevel %d (%d x %d), %s, %s, %s, zoom %g", view.shownLevel(),
                  std::max(1, picture.width >> view.shownLevel()), std::max(1, picture.height >> view.shownLevel()),
                  channelNames[view.channel], picture.faces == FACE_COUNT ? faceNames[view.face] : "-",
                  filterNames[view.filter], static_cast<double>(view.zoom));
    return text + line;
}

void TextureViewer::DescribeTechnique(nlohmann::ordered_json &values) const {
    values["file"] = picture.path;
    values["level"] = view.shownLevel();
    values["channel"] = channelNames[view.channel];
    // ClampView keeps the face at 0 for a picture that is no cube map, so the first face's name is
    // reported there.
    values["face"] = faceNames[view.face];
    values["filter"] = filterNames[view.filter];
    values["zoom"] = view.zoom;
}
