// The application's base console layer: the camera and the camera paths.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/demo_app.h"
#include "foundation/string.h"
#include "app/built_in_flight.h"
#include "app/camera_path.h"
#include "app/demo_playback.h"
#include "ui/main_frame.h"
#include "app/console.h"
#include "app/console_handlers.h"
#include "app/console_tokens.h"
#include "app/working_directory.h"

namespace {

// Three numbers as "a,b,c" or "a b c", a sign being a token of its own. When
// the line runs out the buffer keeps the last token, so missing values
// repeat it (and the command word itself reads as 0).
bool readThreeNumbers(Tokenizer &tokens, char *token, float out[3]) {
    for (int i = 0; i < 3; i++) {
        if (readConsoleToken(tokens, token) == CONSOLE_READ_TOO_LONG)
            return false;
        // The comma is optional and skipped only between values. In "1,-2,3" the second round
        // passes the comma, then finds the minus sign and reads 2 after it.
        if (i > 0 && token[0] == ',' && readConsoleToken(tokens, token) == CONSOLE_READ_TOO_LONG)
            return false;
        if (token[0] == '-') {
            if (readConsoleToken(tokens, token) == CONSOLE_READ_TOO_LONG)
                return false;
            out[i] = static_cast<float>(-std::atof(token));
        } else {
            // atof gives 0 for text that is not a number, so a wrong word is taken as 0 and not
            // refused.
            out[i] = static_cast<float>(std::atof(token));
        }
    }
    return true;
}

// The file name of "demorec": the rest of the line from its next token.
// False, with the line refused, when there is none or it is too long.
bool readPathArgument(ConsoleCall &call, char *path) {
    // This read only establishes that a name follows; readConsoleRest then takes the line from
    // that same token, so path needs room for CONSOLE_TOKEN_SIZE characters.
    if (readConsoleToken(call.tokens, call.token) == CONSOLE_READ_NONE) {
        refuse(call, "No filename specified");
        return false;
    }
    if (readConsoleRest(call.tokens, path) != CONSOLE_READ_OK) {
        refuse(call, consoleInputTooLong);
        return false;
    }
    return true;
}

// While a benchmark runs, its path is played to the end: true, with the
// answer set, for the path commands then.
bool benchmarkHoldsThePath(ConsoleCall &call) {
    // A finished benchmark no longer holds the path, even if active is still set.
    if (!call.app.benchmark.active || call.app.benchmark.finished)
        return false;
    refuse(call, "The benchmark plays its path to the end (Escape stops it)");
    return true;
}

} // namespace

void runPos(ConsoleCall &call) {
    const DemoApp &app = call.app;
    format(call.answer, "(%f, %f, %f)", static_cast<double>(app.position.x),
           static_cast<double>(app.position.y), static_cast<double>(app.position.z));
}

// Pitch, yaw, roll is also the order in which runSetAngles takes its values.
void runAngles(ConsoleCall &call) {
    const DemoApp &app = call.app;
    format(call.answer, "(%f, %f, %f)", static_cast<double>(app.pitch),
           static_cast<double>(app.yaw), static_cast<double>(app.roll));
}

// The command's "a,b,c" into values; false, with the answer given, when the
// input does not hold them.
bool takeThreeNumbers(ConsoleCall &call, float values[3]) {
    if (readThreeNumbers(call.tokens, call.token, values))
        return true;
    refuse(call, consoleInputTooLong);
    return false;
}

void runSetPos(ConsoleCall &call) {
    float values[3];
    // The position is assigned only after all three values have been read, so a refused line
    // leaves the camera where it was.
    if (takeThreeNumbers(call, values))
        call.app.position = Vector3(values[0], values[1], values[2]);
}

void runSetAngles(ConsoleCall &call) {
    float values[3];
    if (!takeThreeNumbers(call, values))
        return;
    call.app.pitch = values[0];
    call.app.yaw = values[1];
    call.app.roll = values[2];
}

void runDemoRec(ConsoleCall &call) {
    if (benchmarkHoldsThePath(call))
        return;
    DemoApp &app = call.app;
    // Recording and playback share the one demoFile member, as pose file or as frame-time log, so
    // neither may start while the other holds it.
    if (app.recording) {
        refuse(call, "Demo already being recorded");
        return;
    }
    if (app.playing) {
        refuse(call, "Stop demo playback first");
        return;
    }
    char path[CONSOLE_TOKEN_SIZE];
    if (!readPathArgument(call, path))
        return;
    const std::string file = userFilePath(path);
    // The flag follows the result of the open, so a file that cannot be opened leaves the
    // application not recording.
    app.recording = app.OpenDemoRecording(file.c_str());
    format(call.answer, app.recording ? "Demo recording initialized: %s" : "Error recording demo: %s",
           file.c_str());
    // The answer is formatted in place and does not go through refuse, so the failure has to be
    // marked here.
    call.failed = !app.recording;
}

void runDemoStop(ConsoleCall &call) {
    if (benchmarkHoldsThePath(call))
        return;
    DemoApp &app = call.app;
    String &answer = call.answer;
    if (app.recording) {
        // Both figures are taken before the close, so the report does not depend on what closing
        // leaves in the application.
        const std::int64_t poses = app.recordedPoses;
        const double seconds = static_cast<double>(app.realTime - app.recordingStartTime);
        app.CloseDemoRecording();
        char text[160];
        std::snprintf(text, sizeof text, "Demo recording stopped: %lld poses over %.2f s",
                      static_cast<long long>(poses), seconds);
        answer.assign(text);
        // 600 poses over 10 s suggest a rate of 60. Only changed poses are counted, so a camera at
        // rest for part of the time lowers the figure. The test also keeps a recording of no
        // duration out of the division.
        if (poses > 0 && seconds > 0.0) {
            std::snprintf(text, sizeof text, " (--path-rate %.0f plays it at the speed it was flown)",
                          static_cast<double>(poses) / seconds);
            answer.append(text);
        }
    } else if (app.playing) {
        stopDemoPlayback(app);
        answer.assign("Demo play stopped");
    } else {
        refuse(call, "No demo active");
    }
}

void runDemoPlay(ConsoleCall &call) {
    if (benchmarkHoldsThePath(call))
        return;
    DemoApp &app = call.app;
    Tokenizer &tokens = call.tokens;
    char *token = call.token;
    String &answer = call.answer;
    // Only a recording is refused here; if a path is already playing, the request goes on to
    // startDemoPlayback.
    if (app.recording) {
        refuse(call, "Stop demo recording first");
        return;
    }
    // Without a name: the flight that ships with the program.
    std::string path = builtInFlightPath();
    if (readConsoleToken(tokens, token) != CONSOLE_READ_NONE) {
        char rest[CONSOLE_TOKEN_SIZE];
        if (readConsoleRest(tokens, rest) != CONSOLE_READ_OK) {
            refuse(call, consoleInputTooLong);
            return;
        }
        // A typed name goes through userFilePath just as in runDemoRec, so both commands resolve
        // it the same way; the built-in path is used as it is.
        path = userFilePath(rest);
    }
    std::string log;
    switch (startDemoPlayback(app, path.c_str(), &log)) {
    case PLAYBACK_FAILED:
        call.failed = true;
        // The loader's reason is added when there is one; otherwise the answer names only the
        // path.
        if (app.demoLoadProblem.empty())
            format(answer, "Error playing demo: %s", path.c_str());
        else
            format(answer, "Error playing demo: %s: %s", path.c_str(), app.demoLoadProblem.c_str());
        break;
    case PLAYBACK_STARTED:
        format(answer, "Demo play initialized: %s, frame times in %s", path.c_str(), log.c_str());
        break;
    // A missing log does not count as a failure: the path plays and failed stays false, so an
    // --exec run goes on.
    case PLAYBACK_STARTED_WITHOUT_LOG:
        format(answer, "Demo play initialized: %s (demo.log could not be created: no frame times "
                       "are logged)", path.c_str());
        break;
    }
}

void runDemoStats(ConsoleCall &call) {
    String &answer = call.answer;
    const PlaybackTimes &t = call.app.playbackTimes;
    // Having no finished pass yet is an ordinary answer and not a refusal, so it does not mark the
    // call as failed.
    if (!t.havePass) {
        answer.assign("No demo pass completed yet");
        return;
    }
    char head[64];
    std::snprintf(head, sizeof head, "Demo pass %d:\r\n", static_cast<int>(t.passesDone));
    answer.assign(head);
    const std::string table = frameStatsTable(t.lastPass);
    // The output's lines end in "\r\n" while the table's end in "\n", so a carriage return goes in
    // before each newline. The other characters pass through one at a time as short strings.
    for (char c : table) {
        if (c == '\n')
            answer.append("\r");
        const char one[2] = {c, 0};
        answer.append(one);
    }
}

void runGraph(ConsoleCall &call) {
    char word[CONSOLE_TOKEN_SIZE], extra[CONSOLE_TOKEN_SIZE];
    // Without an argument the command flips the current state, so this default stands when no word
    // follows.
    bool show = !call.app.showFrameTimeGraph;
    const ConsoleRead read = readConsoleToken(call.tokens, word);
    if (read != CONSOLE_READ_NONE) {
        // The second read happens only after a valid word and must find nothing: "graph on"
        // passes, "graph on now" is refused.
        const bool onOrOff = read == CONSOLE_READ_OK && (isCommand(word, "on") || isCommand(word, "off")) &&
                             readConsoleToken(call.tokens, extra) == CONSOLE_READ_NONE;
        if (!onOrOff) {
            refuse(call, "graph takes on, off or nothing: it shows or hides the frame-time graph");
            return;
        }
        show = isCommand(word, "on");
    }
    // The toggle can only flip, so it is called just when the wanted state differs; "graph on"
    // with the graph already shown changes nothing.
    if (show != call.app.showFrameTimeGraph) toggleFrameTimeGraph(call.app);
    // Reads the flag again, so the answer reports the state the application is really in.
    call.answer.assign(call.app.showFrameTimeGraph ? "Frame-time graph shown"
                                                   : "Frame-time graph hidden");
}
