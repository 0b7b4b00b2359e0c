// The console output's rows, with the output full to its scroll-back bounds:
// one answer appended as the console appends it (the whole log set again,
// then scrolled to its end), and the whole output wrapped anew after a
// change of width. Side by side: answers of short lines, which fit a row,
// and answers of long lines, which wrap onto several.
//
//   build/bench/bench_console_rows
// Counters: "rows", what the full output takes at its width.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/text_control.h"

namespace {

std::string answerOf(bool wrapped) {
    std::string answer;
    for (int i = 0; i < 10; ++i) {
        answer += "\r\n";
        answer += wrapped ? std::string(40, ' ') + std::string(360, 'x')
                          : "GL_EXT_extension_" + std::to_string(i);
    }
    return answer;
}

void fill(platform::TextControl &output, const std::string &answer) {
    output.style = platform::ES_MULTILINE | platform::ES_READONLY;
    output.rect = platform::Rect{0, 0, 800, 202};
    for (int i = 0; i < 2000; ++i)
        output.setText((output.getText() + "\r\n> command" + answer).c_str());
}

void BM_AnswerInAFullConsole(benchmark::State &state) {
    const std::string answer = answerOf(state.range(0) != 0);
    platform::TextControl output;
    fill(output, answer);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string log = output.getText() + "\r\n> command" + answer;
        state.ResumeTiming();
        output.setText(log.c_str());
        output.rowScroll(output.getRowCount());
    }
    state.counters["rows"] = output.getRowCount();
    state.SetLabel(state.range(0) ? "wrapped lines" : "short lines");
}

void BM_WidthChangeOfAFullConsole(benchmark::State &state) {
    platform::TextControl output;
    fill(output, answerOf(state.range(0) != 0));
    int width = 800;
    for (auto _ : state) {
        width = width == 800 ? 640 : 800;
        output.moveWindow(platform::Rect{0, 0, width, 202});
    }
    state.counters["rows"] = output.getRowCount();
    state.SetLabel(state.range(0) ? "wrapped lines" : "short lines");
}

} // namespace

BENCHMARK(BM_AnswerInAFullConsole)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WidthChangeOfAFullConsole)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
