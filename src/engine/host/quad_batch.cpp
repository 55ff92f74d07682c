/*
 * Draws tinted, textured quads, gathering neighbours that share a texture into one draw call. A
 * pass starts with Begin or BeginCopy, which set the state afresh through Reset; Add turns each
 * quad into six vertices in clip space, and Flush sends them when the texture changes or a mask
 * begins or ends. Masks nest by counting in the stencil: quads between BeginMask and EndMask raise
 * or lower the count, and maskDepth tells which pixels later colours may reach.
 */
#include "engine/host/quad_batch.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine {
namespace {

// The numbers are attribute locations, shared by all the programs, so one description of the
// vertices serves each of them.
enum Attribute : GLuint { kPosition, kSource, kColor };

constexpr GLuint kAllBits = 0xFF;

constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 source;
attribute vec4 color;
varying vec2 texel;
varying vec4 tint;
void main() {
    gl_Position = vec4(position, 0.0, 1.0);
    texel = source;
    tint = color;
})";

// Medium precision cannot address every pixel of an atlas page.
constexpr const char* kFragmentHeader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture;
varying vec2 texel;
varying vec4 tint;
)";

constexpr const char* kColourShader = R"(
void main() {
    gl_FragColor = texture2D(picture, texel) * tint;
})";

constexpr const char* kCopyShader = R"(
void main() {
    gl_FragColor = texture2D(picture, texel);
})";

// A discarded pixel leaves the stencil as it was, so the mask takes the shape of the picture's
// alpha at the cutoff.
constexpr const char* kMaskShader = R"(
uniform float cutoff;
void main() {
    if (texture2D(picture, texel).a < cutoff) discard;
    gl_FragColor = tint;
})";

void Attach(GLuint program, GLenum type, std::initializer_list<const char*> sources) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.begin(), nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader: it lives on while it is attached and goes with the program. A failed
    // compilation is not looked at here, but makes the link fail.
    glDeleteShader(shader);
}

GLuint MakeProgram(const char* fragmentShader) {
    const GLuint program = glCreateProgram();
    Attach(program, GL_VERTEX_SHADER, {kVertexShader});
    Attach(program, GL_FRAGMENT_SHADER, {kFragmentHeader, fragmentShader});
    // Locations take effect at the link, so they are bound before it.
    glBindAttribLocation(program, kPosition, "position");
    glBindAttribLocation(program, kSource, "source");
    glBindAttribLocation(program, kColor, "color");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) throw HostError("no usable graphics: the driver rejects the shaders");
    // The compiler's own tables take megabytes, and the driver builds them again when it needs
    // them.
    glReleaseShaderCompiler();
    return program;
}

void Describe(Attribute attribute, GLint count, GLenum type, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): OpenGL takes the offset as a pointer.
    const auto* start = reinterpret_cast<const void*>(offset);
    // Bytes are normalised, so a colour's 255 reaches the shader as 1; floats pass unchanged.
    glVertexAttribPointer(attribute, count, type, type == GL_FLOAT ? GL_FALSE : GL_TRUE, stride,
                          start);
}

// Scales the channels by alpha, as the blend function expects. Red 1 at alpha 0.5 gives 127.5,
// which rounds to 128, and the alpha byte comes out as 128 too. Clamping keeps the result within a
// byte.
std::array<std::uint8_t, 4> Premultiplied(ui::Color color) {
    const float alpha = std::clamp(color.a, 0.0F, 1.0F);
    const auto byte = [alpha](float channel) {
        return static_cast<std::uint8_t>(std::lrint(std::clamp(channel, 0.0F, 1.0F) * alpha * 255));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(1)};
}

// Takes 0 for the box's min and anything else for its max, on each axis apart.
ui::Vec2 Corner(const ui::Box& box, ui::Vec2 which) {
    return {which.x == 0 ? box.min.x : box.max.x, which.y == 0 ? box.min.y : box.max.y};
}

}  // namespace

QuadBatch::QuadBatch() : colourProgram(MakeProgram(kColourShader)) {
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Each description refers to the buffer bound at that moment, so the binding above has to come
    // first.
    Describe(kPosition, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    Describe(kSource, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, source));
    Describe(kColor, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
    // The source is taken whole because its colours are already multiplied by alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 1);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &buffer);
    glDeleteProgram(colourProgram);
    // These two are made on first use and may still be 0, which GL ignores.
    glDeleteProgram(maskProgram);
    glDeleteProgram(copyProgram);
}

void QuadBatch::Begin(const Viewport& viewport) {
    glDisable(GL_SCISSOR_TEST);
    Start(viewport);
}

// A surface that keeps its rows from the top has the box's bottom row that far below its top.
void QuadBatch::Begin(const Viewport& viewport, const PixelBox& only, bool clears) {
    glEnable(GL_SCISSOR_TEST);
    // In a viewport 100 high, a box with top 30 starts at 70 when turned over, and at its own
    // bottom otherwise.
    const int bottom = viewport.upsideDown ? viewport.height - only.top : only.bottom;
    glScissor(viewport.x + only.left, viewport.y + bottom, only.right - only.left,
              only.top - only.bottom);
    Start(viewport, clears);
}

// Blackens what the viewport leaves free. On a surface of 200 by 100 with a viewport 60 wide at x
// 70 and full height, the bars span 0 to 70 and 130 to 200, while those below and above are empty
// and skipped.
void QuadBatch::ClearBars(const Viewport& viewport, PixelSize surface) {
    glEnable(GL_SCISSOR_TEST);
    const int right = viewport.x + viewport.width;
    const int top = viewport.y + viewport.height;
    // The bars: left, right, below and above.
    for (const PixelBox& bar : {PixelBox{0, 0, viewport.x, surface.height},
                                PixelBox{right, 0, surface.width, surface.height},
                                PixelBox{viewport.x, 0, right, viewport.y},
                                PixelBox{viewport.x, top, right, surface.height}}) {
        if (bar.IsEmpty()) continue;
        // A clear ignores the viewport and heeds only the scissor, which therefore has to outline
        // each bar.
        glScissor(bar.left, bar.bottom, bar.right - bar.left, bar.top - bar.bottom);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

void QuadBatch::BeginCopy(const Viewport& viewport) {
    glDisable(GL_SCISSOR_TEST);
    Reset(viewport);
    // Follows Reset, which turns blending on and selects the colour program; both are replaced
    // here. The copy shader ignores the tint.
    glDisable(GL_BLEND);
    if (copyProgram == 0) copyProgram = MakeProgram(kCopyShader);
    glUseProgram(copyProgram);
}

void QuadBatch::Start(const Viewport& viewport, bool clears) {
    Reset(viewport);
    if (clears) glClear(GL_COLOR_BUFFER_BIT);
}

void QuadBatch::Reset(const Viewport& viewport) {
    vertices.clear();
    maskDepth = 0;
    drawCalls = 0;
    const float rowsUp = viewport.upsideDown ? -1 : 1;
    // Maps pixels to the range -1 to 1. With a width of 200, pixel 150 becomes 150 * 0.01 - 1 =
    // 0.5. Upside down, both the scale and the origin of y change sign, so y 0 lands at 1 instead
    // of -1.
    toClipSpace = {2 / static_cast<float>(viewport.width),
                   rowsUp * 2 / static_cast<float>(viewport.height)};
    fromClipOrigin = {1, rowsUp};
    // Needs the depth of 0 set above, which switches the stencil test off for the new pass.
    ShowColours();
    glEnable(GL_BLEND);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    stencilCleared = false;
}

void QuadBatch::Add(const ui::Patch& patch, const ui::Affine& toPixels, const Region& region,
                    ui::Color color) {
    constexpr std::array<ui::Vec2, 6> kTwoTriangles{
        {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}};
    // The waiting vertices belong to the old texture, so they are drawn before it is replaced.
    // Drawing order is thereby kept as well.
    if (region.texture != texture) Flush();
    texture = region.texture;
    const auto tint = Premultiplied(color);
    for (const ui::Vec2 corner : kTwoTriangles) {
        vertices.push_back(
            {toPixels.Apply(Corner(patch.area, corner)) * toClipSpace - fromClipOrigin,
             region.At(Corner(patch.source, corner)), tint});
    }
}

// The stencil counts the masks that cover each pixel, and colours show where all of them do.
void QuadBatch::BeginMask(MaskStep step, float cutoff) {
    // Colours added so far must be drawn under the state they were added in, before the mask's
    // program and stencil rules apply.
    Flush();
    // Most passes draw no mask, and clearing costs as much as drawing over all that they cover.
    if (!std::exchange(stencilCleared, true)) glClear(GL_STENCIL_BUFFER_BIT);
    if (maskProgram == 0) maskProgram = MakeProgram(kMaskShader);
    glUseProgram(maskProgram);
    glUniform1f(glGetUniformLocation(maskProgram, "cutoff"), cutoff);
    // Mask quads write to the stencil alone.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    // Uses the depth before this step. A push at depth 1 raises pixels that hold 1 to 2; where its
    // quads overlap, the second finds 2 and leaves it, so a mask counts once. A pop lowers the
    // pixels at the current depth, and so has to draw the same shape as its push.
    glStencilFunc(GL_EQUAL, maskDepth, kAllBits);
    glStencilOp(GL_KEEP, GL_KEEP, step == MaskStep::Push ? GL_INCR : GL_DECR);
    maskDepth += step == MaskStep::Push ? 1 : -1;
}

void QuadBatch::EndMask() {
    // The mask's quads have to be drawn while its program and stencil operation are still set.
    Flush();
    ShowColours();
}

void QuadBatch::ShowColours() const {
    glUseProgram(colourProgram);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    (maskDepth > 0 ? glEnable : glDisable)(GL_STENCIL_TEST);
    // Only pixels inside all open masks hold exactly this count. At depth 0 the test is off, so a
    // stencil that was not cleared does no harm.
    glStencilFunc(GL_EQUAL, maskDepth, kAllBits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void QuadBatch::Flush() {
    // Nothing waiting means no call to the driver, and none counted.
    if (vertices.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    // Replaces the buffer's whole contents, so the vertices of each call start at 0.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    vertices.clear();
    ++drawCalls;
}

}  // namespace engine
