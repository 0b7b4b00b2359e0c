#pragma once

#include <strings.h>

#include "foundation/tokenizer.h"
#include "app/console.h"

// How a read into one of the interpreter's 256-character buffers went.
enum ConsoleRead { CONSOLE_READ_NONE, CONSOLE_READ_OK, CONSOLE_READ_TOO_LONG };

// Commands are matched without regard to case.
inline bool isCommand(const char *word, const char *command) {
    return strcasecmp(word, command) == 0;
}

// The next token (words are isAlphabetical); when none is left dst keeps
// what it held.
inline ConsoleRead readConsoleToken(Tokenizer &tokens, char *dst) {
    if (!tokens.next(dst, CONSOLE_TOKEN_SIZE, isAlphabetical))
        return CONSOLE_READ_NONE;
    return tokens.end - tokens.start >= CONSOLE_TOKEN_SIZE ? CONSOLE_READ_TOO_LONG : CONSOLE_READ_OK;
}

// The rest of the line from the last token read.
inline ConsoleRead readConsoleRest(Tokenizer &tokens, char *dst) {
    if (!tokens.getRest(dst, CONSOLE_TOKEN_SIZE))
        return CONSOLE_READ_NONE;
    return tokens.length - tokens.start >= CONSOLE_TOKEN_SIZE ? CONSOLE_READ_TOO_LONG
                                                              : CONSOLE_READ_OK;
}
