#include "render/gl_extensions.h"

#include "render/gl_extension_table.h"

#include <cstring>

namespace {

bool isNameBoundary(char c) {
    return c == ' ' || c == '\0';
}

const char *defaultGLExtensions() {
    return reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
}

// The ARB query takes the device context, the older EXT one takes nothing.
const char *readWindowSystemExtensions(HDC dc, ProcAddressLookup getProcAddress) {
    if (getProcAddress == nullptr) return nullptr;
    wglGetExtensionsStringARB = reinterpret_cast<PFNWGLGETEXTENSIONSSTRINGARBPROC>(
        getProcAddress("wglGetExtensionsStringARB"));
    if (wglGetExtensionsStringARB != nullptr) {
        WGL_ARB_extensions_string_supported = true;
        return wglGetExtensionsStringARB(dc);
    }
    wglGetExtensionsStringEXT = reinterpret_cast<PFNWGLGETEXTENSIONSSTRINGEXTPROC>(
        getProcAddress("wglGetExtensionsStringEXT"));
    if (wglGetExtensionsStringEXT != nullptr) {
        WGL_ARB_extensions_string_supported = true;
        return wglGetExtensionsStringEXT();
    }
    return nullptr;
}

void testExtension(const ExtensionRecord &record, bool found, ProcAddressLookup getProcAddress) {
    *record.flag = found;
    if (found) fetchEntryPoints(record.entries, record.entryCount, getProcAddress);
    if (record.afterTest != nullptr) record.afterTest(getProcAddress);
}

} // namespace

bool isExtensionSupported(const char *extensionString, const char *name) {
    if (extensionString == nullptr || name == nullptr || name[0] == '\0') return false;
    const size_t length = std::strlen(name);
    // Only a whole entry counts: an occurrence must start the string or follow a
    // space, and end it or precede one. So "GL_ARB_shadow" is not found in
    // "GL_ARB_shadow_ambient", nor "GL_ARB_multisample" in "WGL_ARB_multisample".
    for (const char *at = std::strstr(extensionString, name); at != nullptr;
         at = std::strstr(at + 1, name)) {
        const bool startsEntry = at == extensionString || at[-1] == ' ';
        if (startsEntry && isNameBoundary(at[length])) return true;
    }
    return false;
}

void initWindowSystemExtensions(HDC dc, ProcAddressLookup getProcAddress) {
    const char *wglString = readWindowSystemExtensions(dc, getProcAddress);
    for (int i = 0; i < wglExtensionCount; ++i) {
        const ExtensionRecord &record = wglExtensionTable[i];
        testExtension(record, isExtensionSupported(wglString, record.name), getProcAddress);
    }
}

void initExtensions(HDC dc, ProcAddressLookup getProcAddress, ExtensionStringQuery glExtensions) {
    const char *wglString = readWindowSystemExtensions(dc, getProcAddress);
    const char *glString = glExtensions != nullptr ? glExtensions() : defaultGLExtensions();

    for (int i = 0; i < glExtensionCount; ++i) {
        const ExtensionRecord &record = glExtensionTable[i];
        testExtension(record, isExtensionSupported(glString, record.name), getProcAddress);
    }
    // Some drivers list window-system extensions in the GL string only.
    for (int i = 0; i < wglExtensionCount; ++i) {
        const ExtensionRecord &record = wglExtensionTable[i];
        const bool found = isExtensionSupported(wglString, record.name) ||
                           isExtensionSupported(glString, record.name);
        testExtension(record, found, getProcAddress);
    }
}
