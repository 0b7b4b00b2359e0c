// The viewer's console commands: each sets one of the view's values, with
// its range check, and answers with what is shown now.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/console_command.h"
#include "foundation/string.h"
#include "foundation/tokenizer.h"
#include "programs/texview/texview_app.h"

namespace {

TextureViewer &viewerOf(ConsoleCall &call) { return static_cast<TextureViewer &>(call.app); }

std::vector<std::string> words(ConsoleCall &call) {
    std::istringstream in(call.tokens.str ? call.tokens.str + call.tokens.end : "");
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

bool number(const std::string &word, double lo, double hi, double &out) {
    char *end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (end == word.c_str() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

std::string nameList(const char *const *names, int count) {
    std::string list;
    for (int i = 0; i < count; i++) list += (i ? ", " : "") + std::string(names[i]);
    return list;
}

// The answer: the view's line of the readout.
void answerView(ConsoleCall &call) {
    const std::string text = viewerOf(call).Readout();
    call.answer.assign(text.substr(text.rfind('\n') + 1).c_str());
}

// A word of `names` into `value`; refused otherwise.
void runName(ConsoleCall &call, const char *command, const char *const *names, int count, int &value) {
    const std::vector<std::string> w = words(call);
    const int found = w.size() == 1 ? findName(names, count, w[0].c_str()) : -1;
    if (found < 0) {
        refuse(call, (std::string(command) + " takes one of " + nameList(names, count)).c_str());
        return;
    }
    value = found;
    viewerOf(call).ClampView();
    answerView(call);
}

void runChannel(ConsoleCall &call) {
    runName(call, "channel", channelNames, CHANNEL_COUNT, viewerOf(call).view.channel);
}

void runFilter(ConsoleCall &call) {
    runName(call, "filter", filterNames, FILTER_COUNT, viewerOf(call).view.filter);
}

void runFace(ConsoleCall &call) {
    TextureViewer &viewer = viewerOf(call);
    if (viewer.picture.faces != FACE_COUNT) {
        refuse(call, "face: the picture shown is no cube map");
        return;
    }
    runName(call, "face", faceNames, FACE_COUNT + 1, viewer.view.face);
}

void runLevel(ConsoleCall &call) {
    TextureViewer &viewer = viewerOf(call);
    const std::vector<std::string> w = words(call);
    const int last = std::max(0, viewer.picture.levels - 1);
    double level = 0;
    if (w.size() != 1 || !number(w[0], 0, last, level) || level != std::floor(level)) {
        refuse(call, ("level takes a mip level from 0 to " + std::to_string(last)).c_str());
        return;
    }
    viewer.view.level = static_cast<int>(level);
    answerView(call);
}

void runZoom(ConsoleCall &call) {
    const std::vector<std::string> w = words(call);
    double zoom = 1;
    if (w.size() != 1 || !number(w[0], MIN_ZOOM, MAX_ZOOM, zoom)) {
        refuse(call, "zoom takes a factor from 0.0625 to 64 (1: one texel a pixel)");
        return;
    }
    viewerOf(call).view.zoom = static_cast<float>(zoom);
    answerView(call);
}

void runPan(ConsoleCall &call) {
    const std::vector<std::string> w = words(call);
    double x = 0, y = 0;
    if (w.size() != 2 || !number(w[0], -1e5, 1e5, x) || !number(w[1], -1e5, 1e5, y)) {
        refuse(call, "pan takes two distances in pixels from the centre: pan X Y");
        return;
    }
    viewerOf(call).view.panX = static_cast<float>(x);
    viewerOf(call).view.panY = static_cast<float>(y);
    answerView(call);
}

void runStep(ConsoleCall &call, int by) {
    TextureViewer &viewer = viewerOf(call);
    if (viewer.files.empty()) {
        refuse(call, "no pictures to step through");
        return;
    }
    viewer.Show(viewer.current + by);
    const std::string text = viewer.Readout();
    if (!viewer.picture.problem.empty()) refuse(call, text.c_str());
    else call.answer.assign(text.substr(0, text.find('\n')).c_str());
}

void runNext(ConsoleCall &call) { runStep(call, 1); }
void runPrevious(ConsoleCall &call) { runStep(call, -1); }

void runInfo(ConsoleCall &call) { call.answer.assign(viewerOf(call).Readout().c_str()); }

} // namespace

std::vector<ConsoleCommand> TextureViewer::ConsoleCommands() const {
    return {
        {nullptr, nullptr, "", "Texture viewer", nullptr},
        {"level", nullptr, "N", "show mip level N at its own size", runLevel},
        {"channel", nullptr, "rgba|rgb|r|g|b|a", "show the colour over the checkerboard, or one channel",
         runChannel},
        {"face", nullptr, "+x|-x|+y|-y|+z|-z|cross", "show a cube map's face, or all six unfolded",
         runFace},
        {"filter", nullptr, "nearest|linear|mipmapped", "how texels are sampled", runFilter},
        {"zoom", nullptr, "F", "draw a texel F pixels wide", runZoom},
        {"pan", nullptr, "X Y", "move the picture X, Y pixels from the centre", runPan},
        {"next", nullptr, "", "show the next file (Page Down)", runNext},
        {"previous", "prev", "", "show the previous file (Page Up)", runPrevious},
        {"info", nullptr, "", "the file, its size, pixel format and levels", runInfo},
    };
}
