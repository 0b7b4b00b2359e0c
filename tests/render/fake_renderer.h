/*
 * Replaces the renderer's virtual hooks with ones that record text in a single list, so a test can
 * compare the sequence of state changes with the one it expects. Objects get their names from one
 * counter shared by textures, shaders and programs. Uploads, shader and program creation,
 * makeCurrent() and the swap interval leave no entry, so the log cannot show whether they
 * happened.
 */
#pragma once

#include <string>
#include <vector>

#include "image/image.h"
#include "render/renderer.h"

// A Renderer without a library behind it: it hands out names and writes
// down every virtual call, so the table logic and the order of apply() can be
// checked on their own.
class FakeRenderer : public Renderer {
public:
    std::vector<std::string> calls;
    // Starts at 1 because OpenGL keeps name 0 for no object. A texture created first gets 1 and a
    // shader created next gets 2.
    unsigned nextName = 1;

    explicit FakeRenderer(int units = 4) {
        nTextureUnits = units;
        reset();
    }

    void log(const std::string &call) { calls.push_back(call); }
    static std::string num(long v) { return std::to_string(v); }

    void createTexture(Texture &t) override { t.id = nextName++; log("createTexture"); }
    void destroyTexture(Texture &t) override { log("destroyTexture " + num(t.id)); }
    bool uploadTexture(Texture &) override { return true; }
    void unbindTextures() override { log("unbindTextures"); }
    void createFragmentShader(FragmentShader &s) override { s.id = nextName++; }
    void destroyFragmentShader(FragmentShader &s) override { log("destroyFragmentShader " + num(s.id)); }
    void uploadFragmentShader(FragmentShader &) override {}
    void createVertexProgram(VertexProgram &p) override { p.id = nextName++; }
    void destroyVertexProgram(VertexProgram &p) override { log("destroyVertexProgram " + num(p.id)); }
    void uploadVertexProgram(VertexProgram &) override {}
    bool makeCurrent() override { return true; }

    void changeTextureUnit(std::int32_t unit) override {
        // Besides logging, this hook stores the unit in inherited state; the other change hooks
        // only log.
        activeTextureUnit = unit;
        log("unit " + num(unit));
    }
    void changeTexture(std::int32_t texture) override { log("texture " + num(texture)); }
    void changeTextureCombine(std::int32_t c, std::int32_t a) override {
        log("combine " + num(c) + " " + num(a));
    }
    void changeTexGen(std::int32_t mode) override { log("texgen " + num(mode)); }
    void changeFragmentShader(std::int32_t s) override { log("fragment " + num(s)); }
    void changeVertexProgram(std::int32_t p) override { log("vertex " + num(p)); }
    void changeBlending(std::int32_t s, std::int32_t d, std::int32_t e) override {
        // The on/off suffix is read from selectedBlendEnabled at the moment of the call, so it
        // shows the state the caller had set by then.
        log("blend " + num(s) + " " + num(d) + " " + num(e) + (selectedBlendEnabled ? " on" : " off"));
    }
    void setSwapInterval(std::uint8_t) override {}
    void setAnisotropic(std::int32_t texture, bool enable) override {
        log("anisotropic " + num(texture) + (enable ? " on" : " off"));
    }

    // A texture whose record carries a real Image, as the adders make them.
    std::int32_t addPlainTexture() {
        // The record gets its name before it is inserted. Each call also leaves a "createTexture"
        // entry, which a test comparing the whole log must expect or clear.
        Texture t = {};
        t.type = TEXTURE_2D;
        t.images[0] = new Image();
        createTexture(t);
        return insertTexture(t);
    }
};
