/*
 * Holds the fixed list of virtual-key codes with their display names and finds a code's row by
 * searching it from the top. The row number returned is an index into the same table, so moving a
 * row changes the result for its key.
 */
#include "ui/key_name_table.h"

// Rows are grouped by kind of key, not sorted by code, and no code occurs twice. Adding a row
// means raising KEY_NAME_COUNT: too many rows fail to compile, while too few leave zero codes with
// null names at the end.
const KeyName KeyNameTable[KEY_NAME_COUNT] = {
    {9, "Tab"},         {16, "Shift"},       {17, "Ctrl"},        {13, "Enter"},
    {8, "Backspace"},   {32, "Space"},       {36, "Home"},        {35, "End"},
    {45, "Insert"},     {46, "Delete"},      {37, "Left"},        {39, "Right"},
    {38, "Up"},         {40, "Down"},

    {48, "0"},          {49, "1"},           {50, "2"},           {51, "3"},
    {52, "4"},          {53, "5"},           {54, "6"},           {55, "7"},
    {56, "8"},          {57, "9"},

    {65, "A"},          {66, "B"},           {67, "C"},           {68, "D"},
    {69, "E"},          {70, "F"},           {71, "G"},           {72, "H"},
    {73, "I"},          {74, "J"},           {75, "K"},           {76, "L"},
    {77, "M"},          {78, "N"},           {79, "O"},           {80, "P"},
    {81, "Q"},          {82, "R"},           {83, "S"},           {84, "T"},
    {85, "U"},          {86, "V"},           {87, "W"},           {88, "X"},
    {89, "Y"},          {90, "Z"},

    {96, "Numpad 0"},   {97, "Numpad 1"},    {98, "Numpad 2"},    {99, "Numpad 3"},
    {100, "Numpad 4"},  {101, "Numpad 5"},   {102, "Numpad 6"},   {103, "Numpad 7"},
    {104, "Numpad 8"},  {105, "Numpad 9"},

    {107, "+"},         {109, "-"},          {106, "*"},          {111, "/"},
    {108, "Separator"}, {110, "Decimal"},

    {112, "F1"},        {113, "F2"},         {114, "F3"},         {115, "F4"},
    {116, "F5"},        {117, "F6"},         {118, "F7"},         {119, "F8"},
    {120, "F9"},        {121, "F10"},        {122, "F11"},        {123, "F12"},

    {19, "Pause"},      {20, "Caps Lock"},   {144, "Num Lock"},   {145, "Scroll Lock"},
};

int findKeyName(std::int32_t code) {
    // A linear scan, since the codes are unsorted: 65 ("A") comes after 14 named keys and 10
    // digits, giving 24.
    for (int i = 0; i < KEY_NAME_COUNT; i++) {
        if (KeyNameTable[i].code == code)
            return i;
    }
    // Reached for 27 (Escape), for instance; -1 must not be used as an index.
    return -1;
}
