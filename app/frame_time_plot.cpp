/*
 * Draws a benchmark's frame times as a chart and saves it as a PNG. writeFrameTimePlot gathers the
 * times, the scene's figures as bands and the summary as legend text, draws them into an
 * off-screen target or else the window, reads the pixels back and saves them. It needs a window
 * and a live GL context, so it must run before these are torn down. plotPathFault can check the
 * path beforehand without either.
 */
#include "app/frame_time_plot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/demo_app.h"
#include "app/program_identity.h"
#include "image/image.h"
#include "image/image_io.h"
#include "image/pixel_format.h"
#include "platform/frame_time_chart.h"
#include "platform/frame_window.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "render/gl_types.h"
#include "render/render_target.h"
#include "render/screenshot.h"

namespace {

void addLines(std::vector<std::string> &lines, const std::string &text) {
    std::istringstream rows(text);
    // A newline at the end of the text adds no empty row, so the tables' last lines join up with
    // what follows.
    for (std::string line; std::getline(rows, line);)
        lines.push_back(line);
}

std::vector<std::string> legendOf(const BenchmarkSummary &s) {
    std::vector<std::string> lines;
    addLines(lines, frameStatsTable(s.stats));
    lines.push_back("window        " + std::to_string(s.width) + " x " + std::to_string(s.height));
    lines.push_back("renderer");
    lines.push_back("  " + s.renderer);
    lines.push_back(programIdentity().command + " " + s.version);
    addLines(lines, extraFiguresText(s.extras, s.countedMs));
    return lines;
}

// The scene's figures (the passes' times) as bands under the frame times.
std::vector<platform::ChartBand> bandsOf(const ExtraFigures &extras) {
    std::vector<platform::ChartBand> bands;
    for (const ExtraFigure &f : extras.figures) {
        platform::ChartBand band{f.name, {}};
        // Each sample is a pair, its first part widened to the type the chart's bands take.
        for (const auto &s : f.samples)
            band.samples.emplace_back(static_cast<long long>(s.first), s.second);
        bands.push_back(std::move(band));
    }
    return bands;
}

} // namespace

std::string plotPathFault(const std::string &path) {
    if (!hasExtension(path.c_str(), ".png"))
        return path + ": the chart is a PNG file, its name must end in .png";
    // A file where a folder of the path should be is named as such, not
    // left to "Not a directory".
    struct stat info;
    std::string folder = platform::folderOfPath(path), above;
    // Climbs to the nearest path that exists, and stops when folderOfPath gives back its own
    // argument, which would otherwise loop forever. For /a/b/c.png where /a is a plain file, /a/b
    // can't be found, so the climb ends at /a and the message names it.
    while (stat(folder.c_str(), &info) != 0 && (above = platform::folderOfPath(folder)) != folder)
        folder = above;
    if (stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
        return "cannot write " + path + ": " + folder + " is not a folder";
    return platform::newFileFault(path);
}

bool writeFrameTimePlot(DemoApp &app, const std::string &path, const BenchmarkSummary &summary,
                        const std::vector<float> &ms) {
    platform::FrameWindow *window = platform::mainWindow();
    // Stays false on each path that fails, with no window, no pixels or a failed save, so the
    // single message at the end covers them all.
    bool saved = false;
    if (window && app.glContext) {
        platform::FrameTimeChart chart;
        // The chart points into the caller's vector, which must stay unchanged until the drawing
        // is done.
        chart.ms = ms.data();
        chart.count = static_cast<int>(ms.size());
        chart.median = static_cast<float>(summary.stats.msMedian);
        chart.p99 = static_cast<float>(summary.stats.msP99);
        chart.bands = bandsOf(summary.extras);
        chart.legend = legendOf(summary);
        // Off screen, at the chart's own size whatever the window's; a
        // driver without framebuffer objects gets it at the window's size.
        int width = app.runOptions.plotWidth, height = app.runOptions.plotHeight;
        RenderTarget target;
        // The target's real size is compared with the one asked for, so a target of another size
        // is not used and the window's size is taken instead.
        const bool offScreen = target.create(width, height, false, false, 0) &&
                               target.width == width && target.height == height &&
                               target.makeCurrent();
        if (!offScreen) {
            const platform::Rect client = window->clientRect();
            width = client.width();
            height = client.height();
        }
        platform::drawFrameTimeChart(window, app.glContext, width, height, chart);
        // Read while the target is still current; after leaveRenderTarget the chart would no
        // longer be what is being read.
        unsigned char *pixels = readFramePixels(width, height);
        if (offScreen) leaveRenderTarget();
        target.destroy();
        // The texture is deleted separately if the target still names one after destroy. This
        // comes after the read-back, which needs the drawn chart.
        if (target.texture != 0) glDeleteTextures(1, &target.texture);
        if (pixels) {
            Image image;
            image.setPixels(pixels, width, height, FORMAT_RGB8, true, false);
            saved = image.saveImage(path.c_str(), true, 75);
        }
    }
    if (!saved)
        std::fprintf(stderr, "%s: could not write the chart %s\n", programName(), path.c_str());
    return saved;
}
