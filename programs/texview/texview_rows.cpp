// The viewer's parameters, one row each: the panel, the console commands of
// the channel, filter, zoom, pan and stepping, and Reset come from here.
// The level and the face have console commands of their own
// (texview_commands.cpp), whose range is the picture's.
#include "programs/texview/texview_app.h"

namespace {

// The rows' callbacks get the app as a DemoApp; they come from TextureViewer::Parameters, so it is
// a TextureViewer.
TextureViewer &viewerOf(DemoApp &app) { return static_cast<TextureViewer &>(app); }

// The position in the table is the value stored in view.channel, which also indexes channelNames
// and channelPrograms, so the order must match theirs.
const ParameterChoice CHANNEL_CHOICES[CHANNEL_COUNT] = {
    {"rgba", "RGBA"}, {"rgb", "RGB"}, {"r", "red"},
    {"g", "green"}, {"b", "blue"}, {"a", "alpha"}};
const ParameterChoice FILTER_CHOICES[FILTER_COUNT] = {
    {"nearest", "nearest texel"}, {"linear", "linear"}, {"mipmapped", "mip-mapped (trilinear)"}};
// The first six stand in the order of Picture::textures and CROSS_CELLS; the cross comes after
// them because it is a way of showing them, not a texture index.
const ParameterChoice FACE_CHOICES[FACE_COUNT + 1] = {
    {"+x", "+X"}, {"-x", "-X"}, {"+y", "+Y"}, {"-y", "-Y"}, {"+z", "+Z"}, {"-z", "-Z"},
    {"cross", "all six, unfolded"}};

// The view's choices and numbers, each at the console by its name.
Parameter choice(const char *name, const char *label, const char *help, std::int32_t *value,
                 const ParameterChoice *choices, int count, const char *answer) {
    return choiceRow(name, label, "View", help, value, choices, count).atConsole(name, answer);
}

// The row points straight at the view's field. A row that needs more than its fixed lo and hi, as
// the mip level does, gets a set callback from the caller.
Parameter number(const char *name, const char *label, const char *help, float *value, float lo,
                 float hi, float fallback, const char *format, const char *answer) {
    Parameter p = numberRow(name, label, "View", help, value, lo, hi, fallback).atConsole(name, answer);
    p.format = format;
    p.answersWithoutWord = true;
    return p;
}

// press is a plain function pointer, so the lambdas passed here cannot capture; they reach the
// viewer through the app argument.
Parameter step(const char *name, const char *label, const char *help, void (*press)(DemoApp &)) {
    Parameter p = buttonRow(name, label, "Files", help, press);
    p.command = name;
    return p;
}

} // namespace

// The rows hold pointers to this viewer's members (the view, panel.open, readoutText), so the
// table must not be used after the viewer is gone.
ParameterTable TextureViewer::Parameters() {
    ParameterTable table{"Texture", "The view:", {}};
    std::vector<Parameter> &rows = table.rows;

    Parameter open = switchRow("panel", "Panel", "", "show or hide the viewer's panel", &panel.open)
                         .savedAs("Panel")
                         .atConsole("panel", "Panel shown", "Panel hidden");
    open.toggles = true;
    open.usage = "it shows or hides the viewer's panel";
    open.inPanel = false;
    rows.push_back(open);

    // This row shows the buffer that DrawFrame rewrites each frame, so its text follows the
    // picture without the table being rebuilt.
    rows.push_back(textRow("readout", "##readout", "Picture", "the file, its size, format and levels",
                           readoutText));
    // Show wraps the index, so stepping back from the first file reaches the last, and the buttons
    // need no check at either end.
    rows.push_back(step("previous", "Previous file", "show the previous file",
                        [](DemoApp &app) { viewerOf(app).Show(viewerOf(app).current - 1); }));
    Parameter next = step("next", "Next file", "show the next file",
                          [](DemoApp &app) { viewerOf(app).Show(viewerOf(app).current + 1); });
    next.beside = true;
    rows.push_back(next);

    // 0 to 15 is the row's fixed range, while the number of levels changes from file to file. The
    // set callback below therefore clamps: asking for 9 of a picture with 4 levels gives 3.
    Parameter level = number("level", "Mip level", "the mip level shown, at its own size",
                             &view.level, 0, 15, 0, "%.0f", "Level %s");
    level.step = 1;
    // Cleared so that the name "level" at the console belongs to runLevel alone, which refuses a
    // level out of range where this row would quietly clamp it.
    level.command = nullptr; // the picture's range: texview_commands.cpp
    level.set = [](DemoApp &app, const float *v) {
        viewerOf(app).view.level = v[0];
        viewerOf(app).ClampView();
    };
    rows.push_back(level);
    rows.push_back(choice("channel", "Channel", "show the colour over the checkerboard, or one channel as grey",
                          &view.channel, CHANNEL_CHOICES, CHANNEL_COUNT, "Showing %s"));
    Parameter face = choice("face", "Cube face", "a cube map's face, or all six unfolded", &view.face,
                            FACE_CHOICES, FACE_COUNT + 1, "Face %s");
    face.command = nullptr; // refused for a picture of one face: texview_commands.cpp
    // For a picture that is no cube map ClampView puts the face back to 0, so the choice has no
    // effect there and drawPicture never indexes a texture the picture lacks.
    face.set = [](DemoApp &app, const float *v) {
        viewerOf(app).view.face = static_cast<std::int32_t>(v[0]);
        viewerOf(app).ClampView();
    };
    rows.push_back(face);
    rows.push_back(choice("filter", "Filtering", "how texels are sampled", &view.filter,
                          FILTER_CHOICES, FILTER_COUNT, "Filtering: %s"));
    // The fallback is 1, apart from startZoom, which ResetCamera goes back to.
    rows.push_back(number("zoom", "Zoom", "pixels a texel is wide", &view.zoom, MIN_ZOOM, MAX_ZOOM, 1,
                          "%.3g x", "Zoom %s"));
    // FitView measures the area noted at the last drawn frame and also sets both pans to 0.
    Parameter fit = buttonRow("fit", "Fit to the view", "View",
                              "zoom so that the picture fits the view, centred",
                              [](DemoApp &app) { viewerOf(app).FitView(); })
                        .atConsole("fit", "Zoomed to fit");
    fit.usage = "it zooms the picture to fit the view";
    rows.push_back(fit);
    // The pan in steps of a pixel, not a slider over the whole range.
    Parameter panX = number("panx", "Pan x", "pixels the picture is moved right of the centre",
                            &view.panX, -16384, 16384, 0, "%.0f", "Pan x %s pixels");
    panX.step = 1;
    rows.push_back(panX);
    // Positive values move the picture down, because drawView sets up a projection whose y grows
    // downwards.
    Parameter panY = number("pany", "Pan y", "pixels the picture is moved below the centre",
                            &view.panY, -16384, 16384, 0, "%.0f", "Pan y %s pixels");
    panY.step = 1;
    rows.push_back(panY);
    return table;
}
