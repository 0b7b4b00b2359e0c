#include "app/frame_time_plot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/demo_app.h"
#include "image/image.h"
#include "image/image_io.h"
#include "image/pixel_format.h"
#include "platform/frame_time_chart.h"
#include "platform/frame_window.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "render/screenshot.h"

namespace {

std::vector<std::string> legendOf(const BenchmarkSummary &s) {
    std::vector<std::string> lines;
    std::istringstream table(frameStatsTable(s.stats));
    for (std::string line; std::getline(table, line);)
        lines.push_back(line);
    lines.push_back("window        " + std::to_string(s.width) + " x " + std::to_string(s.height));
    lines.push_back("renderer");
    lines.push_back("  " + s.renderer);
    lines.push_back("shadowfog " + s.version);
    return lines;
}

} // namespace

std::string plotPathFault(const std::string &path) {
    if (!hasExtension(path.c_str(), ".png"))
        return path + ": the chart is a PNG file, its name must end in .png";
    // A file where a folder of the path should be is named as such, not
    // left to "Not a directory".
    struct stat info;
    std::string folder = platform::folderOfPath(path), above;
    while (stat(folder.c_str(), &info) != 0 && (above = platform::folderOfPath(folder)) != folder)
        folder = above;
    if (stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
        return "cannot write " + path + ": " + folder + " is not a folder";
    return platform::newFileFault(path);
}

bool writeFrameTimePlot(DemoApp &app, const std::string &path, const BenchmarkSummary &summary,
                        const std::vector<float> &ms) {
    platform::FrameWindow *window = platform::mainWindow();
    bool saved = false;
    if (window && app.glContext) {
        const platform::Rect client = window->clientRect();
        platform::FrameTimeChart chart;
        chart.ms = ms.data();
        chart.count = static_cast<int>(ms.size());
        chart.median = static_cast<float>(summary.stats.msMedian);
        chart.p99 = static_cast<float>(summary.stats.msP99);
        chart.legend = legendOf(summary);
        platform::drawFrameTimeChart(window, app.glContext, client.width(), client.height(), chart);
        unsigned char *pixels = readFramePixels(client.width(), client.height());
        if (pixels) {
            Image image;
            image.setPixels(pixels, client.width(), client.height(), FORMAT_RGB8, true, false);
            saved = image.saveImage(path.c_str(), true, 75);
        }
    }
    if (!saved) std::fprintf(stderr, "shadowfog: could not write the chart %s\n", path.c_str());
    return saved;
}
