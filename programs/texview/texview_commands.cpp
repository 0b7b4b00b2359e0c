// The viewer's console commands: each sets one of the view's values, with
// its range check, and answers with what is shown now.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/console_command.h"
#include "foundation/string.h"
#include "foundation/tokenizer.h"
#include "app/working_directory.h"
#include "programs/texview/picture_list.h"
#include "programs/texview/texview_app.h"

namespace {

// The cast holds because these handlers are registered by TextureViewer::ConsoleCommands, so the
// app they are called with must be a TextureViewer.
TextureViewer &viewerOf(ConsoleCall &call) { return static_cast<TextureViewer &>(call.app); }

std::vector<std::string> words(const ConsoleCall &call) {
    return whiteSpaceWords(consoleArgumentText(call));
}

// Takes the word only if strtod uses all of it: "3x", an empty word, infinity and NaN are refused.
// On refusal out keeps its old value.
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

// A word of `names` into `value`; refused otherwise.
void runName(ConsoleCall &call, const char *command, const char *const *names, int count, int &value) {
    const std::vector<std::string> w = words(call);
    // Exactly one word is wanted; none or several count as not found, and the refusal then lists
    // the valid names.
    const int found = w.size() == 1 ? findName(names, count, w[0].c_str()) : -1;
    if (found < 0) {
        refuse(call, (std::string(command) + " takes one of " + nameList(names, count)).c_str());
        return;
    }
    value = found;
    viewerOf(call).ClampView();
    // The answer is worded for the face, as runFace is the one caller.
    call.answer.assign(("Face " + std::string(names[found])).c_str());
}

void runFace(ConsoleCall &call) {
    TextureViewer &viewer = viewerOf(call);
    // Checked before the name is stored, since ClampView would put the face back to 0 and the
    // answer would still claim the new one.
    if (viewer.picture.faces != FACE_COUNT) {
        refuse(call, "face: the picture shown is no cube map");
        return;
    }
    // One more than the six faces, for the cross.
    runName(call, "face", faceNames, FACE_COUNT + 1, viewer.view.face);
}

void runLevel(ConsoleCall &call) {
    TextureViewer &viewer = viewerOf(call);
    const std::vector<std::string> w = words(call);
    const int last = std::max(0, viewer.picture.levels - 1);
    double level = 0;
    // The size test comes first, so w[0] exists when it is read. With 10 levels, 0 to 9 pass,
    // "2.0" passes as 2, and "2.5" is refused for not being whole.
    if (w.size() != 1 || !number(w[0], 0, last, level) || level != std::floor(level)) {
        refuse(call, ("level takes a mip level from 0 to " + std::to_string(last)).c_str());
        return;
    }
    viewer.view.level = static_cast<float>(level);
    char text[64];
    std::snprintf(text, sizeof text, "Level %d (%d x %d)", viewer.view.shownLevel(),
                  std::max(1, viewer.picture.width >> viewer.view.shownLevel()),
                  std::max(1, viewer.picture.height >> viewer.view.shownLevel()));
    call.answer.assign(text);
}

// The rest of the line is one name, blanks and all.
void runOpen(ConsoleCall &call) {
    TextureViewer &viewer = viewerOf(call);
    std::string name = consoleArgumentText(call);
    // For a line of blanks the search gives npos and everything is erased; below, npos + 1 is 0,
    // which is harmless on an empty name. So " my pic.png " becomes "my pic.png" and a blank line
    // is refused.
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t\r\n") + 1);
    if (name.empty()) {
        refuse(call, "open takes a picture or a folder of pictures");
        return;
    }
    // Built apart from viewer.files, so a folder that gives no pictures leaves the present list
    // and picture as they are.
    PictureList list = listPictures({userFilePath(name.c_str())});
    if (list.files.empty()) {
        refuse(call, list.faults.empty() ? "nothing to show" : list.faults.front().c_str());
        return;
    }
    viewer.files = std::move(list.files);
    // The new list is in place by now: a first file that does not read is answered as a refusal,
    // but the viewer stays on the new list.
    viewer.Show(0);
    const std::string text = viewer.Readout(false);
    if (!viewer.picture.problem.empty()) refuse(call, text.c_str());
    else call.answer.assign(text.c_str());
}

void runInfo(ConsoleCall &call) { call.answer.assign(viewerOf(call).Readout().c_str()); }

} // namespace

std::vector<ConsoleCommand> TextureViewer::ConsoleCommands() const {
    // The first entry has neither name nor handler and carries just the title text.
    return {
        {nullptr, nullptr, "", "The picture:", nullptr},
        {"level", nullptr, "N", "show mip level N at its own size", runLevel},
        {"face", nullptr, "+x|-x|+y|-y|+z|-z|cross", "show a cube map's face, or all six unfolded",
         runFace},
        {"info", nullptr, "", "the file, its place in the list, size, pixel format and levels", runInfo},
        {"open", nullptr, "FILE|FOLDER", "show that picture, or step through the folder's", runOpen},
    };
}
