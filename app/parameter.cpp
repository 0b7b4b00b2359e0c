/*
 * Builds the rows of a parameter table, derives their display texts, and moves values between a
 * row's untyped storage and floats. The row builders pair a kind with a pointer of the matching
 * type, and reading and writing cast that pointer back by the kind, so the two must agree. A write
 * first corrects the value, then hands it to the row's setter or stores it directly; the reset
 * takes the same path. Rows keep the pointers they are given, so storage, strings and choice
 * arrays must outlive them.
 */
#include "app/parameter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/demo_app.h"

// Cuts the label at "##", so "Gain##left" gives "Gain". When nothing is left the name stands in:
// "fog_density" becomes "Fog density".
std::string parameterLabel(const Parameter &row) {
    std::string label = row.label;
    label = label.substr(0, label.find("##"));
    if (!label.empty()) return label;
    label = row.name;
    for (char &c : label)
        if (c == '_') c = ' ';
    if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    return label;
}

std::string parameterRange(const Parameter &row) {
    if (row.kind != ParameterKind::Number) return "";
    char text[64];
    // %g drops trailing zeros, so 0.5 and 2.0 read "0.5 to 2".
    std::snprintf(text, sizeof text, "%g to %g", static_cast<double>(row.min),
                  static_cast<double>(row.max));
    return text;
}

// Looks for the exact bracketed text: with a range of 0 to 2, help that holds "(0 to 2)" comes
// back unchanged, but "(0 - 2)" still gets the range added.
std::string parameterDescription(const Parameter &row) {
    const std::string help = row.help, range = parameterRange(row);
    if (range.empty() || help.find("(" + range + ")") != std::string::npos) return help;
    return help + " (" + range + ")";
}

namespace {

Parameter row(const char *name, const char *label, const char *group, const char *help,
              ParameterKind kind) {
    Parameter p;
    p.name = name;
    p.label = label;
    p.group = group;
    p.help = help;
    p.kind = kind;
    return p;
}

} // namespace

Parameter switchRow(const char *name, const char *label, const char *group, const char *help,
                    bool *value, bool on) {
    Parameter p = row(name, label, group, help, ParameterKind::Switch);
    p.defaults[0] = on ? 1.0f : 0.0f;
    p.value = value;
    return p;
}

Parameter choiceRow(const char *name, const char *label, const char *group, const char *help,
                    std::int32_t *value, const ParameterChoice *choices, int count, int fallback) {
    Parameter p = row(name, label, group, help, ParameterKind::Choice);
    p.choices = choices;
    p.choiceCount = count;
    // Held as a float like the other defaults; writeParameter turns it back into an index.
    p.defaults[0] = static_cast<float>(fallback);
    p.value = value;
    return p;
}

Parameter numberRow(const char *name, const char *label, const char *group, const char *help,
                    float *value, float min, float max, float fallback) {
    Parameter p = row(name, label, group, help, ParameterKind::Number);
    p.min = min;
    p.max = max;
    p.defaults[0] = fallback;
    p.value = value;
    return p;
}

Parameter colourRow(const char *name, const char *label, const char *group, const char *help,
                    float *value, float red, float green, float blue) {
    Parameter p = row(name, label, group, help, ParameterKind::Colour);
    p.defaults[0] = red;
    p.defaults[1] = green;
    p.defaults[2] = blue;
    p.value = value;
    return p;
}

Parameter buttonRow(const char *name, const char *label, const char *group, const char *help,
                    void (*press)(DemoApp &app)) {
    Parameter p = row(name, label, group, help, ParameterKind::Button);
    p.press = press;
    return p;
}

Parameter textRow(const char *name, const char *label, const char *group, const char *help,
                  const char *text) {
    Parameter p = row(name, label, group, help, ParameterKind::Text);
    p.text = text;
    return p;
}

// Case counts, and the first match wins. The pointer leads into table.rows, so it holds until that
// vector changes.
const Parameter *findParameter(const ParameterTable &table, const char *name) {
    for (const Parameter &row : table.rows)
        if (std::strcmp(row.name, name) == 0) return &row;
    return nullptr;
}

namespace {

int componentsOf(ParameterKind kind) {
    switch (kind) {
    case ParameterKind::Colour: return 3;
    case ParameterKind::Switch:
    case ParameterKind::Choice:
    case ParameterKind::Number: return 1;
    default: return 0;
    }
}

// NaN goes to the default, anything else into the range.
bool clampInto(float &v, float lo, float hi, float fallback) {
    const float was = v;
    if (!(v == v)) v = fallback;
    v = std::clamp(v, lo, hi);
    // Negated equality, so that a NaN in was counts as a change.
    return !(v == was);
}

} // namespace

// Unused components are zero, and so is the whole value for a row without storage.
void readParameter(const Parameter &row, float value[3]) {
    value[0] = value[1] = value[2] = 0.0f;
    if (!row.value) return;
    switch (row.kind) {
    case ParameterKind::Switch:
        value[0] = *static_cast<const bool *>(row.value) ? 1.0f : 0.0f;
        break;
    case ParameterKind::Choice:
        value[0] = static_cast<float>(*static_cast<const std::int32_t *>(row.value));
        break;
    case ParameterKind::Number:
        value[0] = *static_cast<const float *>(row.value);
        break;
    case ParameterKind::Colour:
        std::memcpy(value, row.value, 3 * sizeof(float));
        break;
    default:
        break;
    }
}

bool writeParameter(DemoApp &app, const Parameter &row, const float in[3]) {
    // Works on a copy: the caller's array may be the row's own defaults, as in a reset.
    float v[3] = {in[0], in[1], in[2]};
    bool clamped = false;
    const int n = componentsOf(row.kind);
    if (row.kind == ParameterKind::Choice) {
        // At least 0 even with no choices, because std::clamp needs its upper end not below its
        // lower.
        const float last = static_cast<float>(std::max(row.choiceCount - 1, 0));
        // A fraction counts as clamped too. With three choices, 2.7 is clamped to 2, while 1.5
        // lies in range but is cut to 1; both return true.
        clamped = clampInto(v[0], 0.0f, last, row.defaults[0]) || v[0] != static_cast<int>(v[0]);
        v[0] = static_cast<float>(static_cast<int>(v[0]));
    } else if (row.kind == ParameterKind::Switch) {
        // Any nonzero value means on, and this is not reported as clamping.
        v[0] = v[0] != 0.0f ? 1.0f : 0.0f;
    } else {
        const bool colour = row.kind == ParameterKind::Colour;
        for (int i = 0; i < n; ++i)
            clamped |= clampInto(v[i], colour ? 0.0f : row.min, colour ? 1.0f : row.max,
                                 row.defaults[i]);
    }
    // The setter replaces the store below, so a row that has one must update its storage there if
    // readParameter is to see the new value.
    if (row.set) {
        row.set(app, v);
        return clamped;
    }
    if (!row.value) return clamped;
    switch (row.kind) {
    case ParameterKind::Switch:
        *static_cast<bool *>(row.value) = v[0] != 0.0f;
        break;
    case ParameterKind::Choice:
        *static_cast<std::int32_t *>(row.value) = static_cast<std::int32_t>(v[0]);
        break;
    case ParameterKind::Number:
        *static_cast<float *>(row.value) = v[0];
        break;
    case ParameterKind::Colour:
        std::memcpy(row.value, v, 3 * sizeof(float));
        break;
    default:
        break;
    }
    return clamped;
}

// Goes through writeParameter so that setters run as for any other change. Rows outside the panel
// keep their values, and buttons and texts, having neither storage nor setter, are passed over.
void resetParameters(DemoApp &app) {
    // What the panel shows; its own open state stays.
    for (const Parameter &row : app.parameterTable().rows)
        if (row.inPanel && (row.value || row.set)) writeParameter(app, row, row.defaults);
}
