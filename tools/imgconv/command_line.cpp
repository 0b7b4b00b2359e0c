/*
 * Turns imgconv's arguments into an ImgconvRequest, and answers by itself the calls that need no
 * image. parseCommandLine() returns -1 when the caller should go on with the request, otherwise
 * the exit status to end with. CLI11 checks the single options first; checkForm() then decides
 * whether the operands fit one of the tool's forms. The tables of extensions and forms also supply
 * the help text, so an entry added there shows up in it.
 */
#include "tools/imgconv/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "foundation/shell_completion.h"
#include "foundation/standard_streams.h"
#include "image/image_io.h"

namespace {

const char *const EXTENSIONS[] = {".dds", ".tga", ".bmp", ".pcx", ".png", ".jpg", ".jpeg"};

// The three ways to call the tool, for --help and for a bad command line.
const struct {
    const char *arguments, *what;
} FORMS[] = {
    {"[--quality N] IN OUT", "convert IN to the file type of OUT"},
    {"--info FILE", "print FILE's size, pixel format and mip-map levels"},
    {"--raw IN OUT", "write IN's base level to OUT as plain 8-bit bytes"},
};

std::string formsText() {
    std::string text;
    for (const auto &form : FORMS) {
        char line[160];
        // The padding to 22 lines up the descriptions; the longest form has 20 characters. A line
        // that outgrew the buffer would be cut, not overrun it.
        std::snprintf(line, sizeof line, "  imgconv %-22s %s\n", form.arguments, form.what);
        text += line;
    }
    return text;
}

std::string description() {
    std::string types;
    for (const char *ext : EXTENSIONS)
        types += std::string(" ") + ext;
    return "imgconv: converts, inspects and dumps image files with the image library\n"
           "of Shadowfog.\n\n" +
           formsText() +
           "\nFile types by extension (any letter case):" + types +
           ".\n"
           "OUT gets what its type holds: in .dds grey becomes RGB; .pcx and .jpg\n"
           "leave the alpha out (said on stderr); compressed and 5-6-5 pixels go out\n"
           "decoded where the type has none.\n"
           "OUT is replaced only once it is written whole, keeping its mode and owner;\n"
           "a failed write leaves what was there. --raw writes the pixels row by row,\n"
           "top first, one byte per channel, red first: compressed levels decoded,\n"
           "5-6-5 words widened, floating point clamped to 0..1.\n";
}

const char FOOTER[] = "Exit status:\n"
                      "  0                         done\n"
                      "  1                         a file could not be read, converted or written\n"
                      "  2                         a bad command line\n";

// Options listed with their value's name only, as in shadowfog's --help.
class HelpFormatter : public CLI::Formatter {
public:
    // CLI11 appends a check's description to the type name after a colon; cutting there leaves "
    // N" for --quality. A name without a colon stays whole, and a flag has none to show.
    std::string make_option_opts(const CLI::Option *option) const override {
        const std::string type = option->get_type_name();
        return type.empty() ? type : " " + type.substr(0, type.find(':'));
    }
};

// The options of --help; hidden ones and operands have no group or no name.
std::vector<CompletionOption> completionOptions(const CLI::App &cli) {
    std::vector<CompletionOption> list;
    for (const CLI::Option *o : cli.get_options())
        if (!o->get_group().empty() && !o->get_lnames().empty())
            list.push_back({o->get_snames(), o->get_lnames(), o->get_type_name()});
    return list;
}

// What parsing left for the forms to decide; "" when the request is whole.
std::string checkForm(const ImgconvRequest &request, bool info) {
    // The value of --info is parsed into a string of its own, so anything in request.in here is an
    // extra operand.
    if (info) return request.in.empty() ? "" : "--info takes FILE alone, without IN or OUT";
    if (request.in.empty()) return "give IN and OUT, or --info FILE";
    if (request.out.empty()) return "give OUT after IN";
    return "";
}

int usageError(const std::string &message, bool withForms) {
    std::fprintf(stderr, "imgconv: %s\n%s%s(see imgconv --help)\n", message.c_str(),
                 withForms ? "usage:\n" : "", withForms ? formsText().c_str() : "");
    return EXIT_STATUS_USAGE;
}

} // namespace

bool isKnownExtension(const char *path) {
    for (const char *ext : EXTENSIONS)
        if (hasExtension(path, ext)) return true;
    return false;
}

int parseCommandLine(int argc, char **argv, ImgconvRequest &request) {
    CLI::App cli(description(), "imgconv");
    cli.set_version_flag("--version", std::string("imgconv ") + SHADOWFOG_VERSION,
                         "Print the version and exit");
    cli.set_help_flag("-h,--help", "Print this help and exit");
    cli.footer(FOOTER);
    cli.formatter(std::make_shared<HelpFormatter>());
    cli.get_formatter()->column_width(28);
    std::string info, shell;
    // Option and flag exclude each other, so --info with --raw already fails in the parse.
    CLI::Option *infoOption =
        cli.add_option("--info", info, "Print FILE's size, pixel format and levels")->type_name("FILE");
    CLI::Option *raw = cli.add_flag("--raw", "Write IN's base level to OUT as plain bytes");
    infoOption->excludes(raw);
    // Without the option request.quality keeps the value it came with.
    cli.add_option("--quality", request.quality, "JPEG quality from 0 to 100 (default 75)")
        ->type_name("N")
        ->check(CLI::Range(0, 100));
    // Neither operand is marked as required, since --info and --completion go without them;
    // checkForm() asks for them later.
    cli.add_option("IN", request.in, "The image file read")->type_name("");
    cli.add_option("OUT", request.out, "The file written; its extension names its type")
        ->type_name("");
    // The empty group hides the option from --help and from the completion list.
    cli.add_option("--completion", shell, "Print the shell's completion script and exit")
        ->check(CLI::IsMember({"bash", "zsh", "fish"}))
        ->group("");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        // CLI11 also throws for --help and --version, with exit code 0; only real errors go to
        // usageError().
        if (e.get_exit_code() != 0) return usageError(e.what(), false);
        cli.exit(e); // --help, --version
        // Output that cannot be written out turns even a help call into a failure.
        return flushStandardOutput("imgconv") ? 0 : EXIT_STATUS_FAILED;
    }
    // Answered before checkForm(), which would complain about the absent operands.
    if (!shell.empty()) {
        std::fputs(completionScript(shell, "imgconv", completionOptions(cli), true).c_str(), stdout);
        return flushStandardOutput("imgconv") ? 0 : EXIT_STATUS_FAILED;
    }
    // Counted rather than tested for an empty string, so --info with an empty name is still the
    // info form.
    const bool infoGiven = cli.count("--info") > 0;
    const std::string fault = checkForm(request, infoGiven);
    if (!fault.empty()) return usageError(fault, true);
    if (infoGiven) {
        request.mode = ImgconvRequest::INFO;
        // Only now, because checkForm() needs request.in to hold nothing but an operand.
        request.in = info;
    } else if (cli.count("--raw") > 0) {
        request.mode = ImgconvRequest::RAW;
    }
    // With neither option, mode stays as the caller set it.
    return -1;
}
