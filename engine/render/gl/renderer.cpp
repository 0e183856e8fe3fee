#include "engine/render/gl/renderer.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <tuple>

#include "embedded/shaders.h"
#include "engine/core/cores.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_lod.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/particle_system.h"

namespace engine {
namespace {
constexpr int kMaxLights = Renderer::kMaxSceneLights + 2;  // the torch and one directional light
static_assert(Renderer::kMaxSceneLights + 1 <= MeshPrograms::kMaxPlacedLights);
constexpr std::size_t kMaxCapsuleSizes = 64;

// The mesh and depth passes share how vertices are placed.
const std::string kMeshVertexSource = std::string(shaders::kPlaceVertex) + shaders::kMeshVertex;
const std::string kDepthVertexSource = std::string(shaders::kPlaceVertex) + shaders::kDepthVertex;

glm::vec4 Vec(const Color& c, float scale = 1.0f) { return {c.r * scale, c.g * scale, c.b * scale, c.a}; }

// The torch is held low and to the right of the eye and aimed at what the
// view centres on, so the shadows it casts show beside what casts them.
struct TorchPlace {
    glm::vec3 position, direction;
};
TorchPlace PlaceTorch(const Transform& eye) {
    constexpr float kRight = 0.22f, kDown = 0.2f, kAimDistance = 6.0f;
    glm::vec3 at = eye.position() + eye.right() * kRight - eye.up() * kDown;
    return {at, glm::normalize(eye.position() + eye.forward() * kAimDistance - at)};
}

constexpr std::uint64_t kHashStart = 1469598103934665603ull;
void Mix(std::uint64_t& hash, const void* data, std::size_t bytes) {
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
}

std::uint64_t HashOf(const MeshRenderer& renderer) {
    std::uint64_t hash = kHashStart;
    Mix(hash, renderer.vertices.data(), renderer.vertices.size() * sizeof(glm::vec3));
    Mix(hash, renderer.indices.data(), renderer.indices.size() * sizeof(int));
    return hash;
}
}  // namespace

namespace {
// The framebuffer drawn into now: the caller's, which the renderer puts back.
GLuint BoundFramebuffer() {
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    return GLuint(bound);
}

// A software renderer on a few cores, whose threads wait for the work of a
// whole pass unless it is handed on in pieces; on many they are quick
// enough, and the pieces cost more than they save.
bool HandsOnWorkInPieces() {
    constexpr int kFewCores = 4;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name || CoresToRunOn() > kFewCores) return false;
    const std::string renderer(name);
    return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
           renderer.find("SwiftShader") != std::string::npos;
}

// Times a frame's passes one after the other when asked, waiting for each
// to be drawn; otherwise costs nothing and waits for nothing. What a wait
// costs by itself with nothing to draw is measured first and taken off.
class PassClock {
public:
    explicit PassClock(bool on) : on_(on) {
        if (!on_) return;
        glFinish();
        last_ = std::chrono::steady_clock::now();
        float idle = 0;
        Lap(idle);
        waitCost_ = idle;
    }
    void Lap(float& milliseconds) {
        if (!on_) return;
        glFinish();
        auto now = std::chrono::steady_clock::now();
        milliseconds = std::max(0.0f, std::chrono::duration<float, std::milli>(now - last_).count() - waitCost_);
        last_ = now;
    }

private:
    bool on_;
    float waitCost_ = 0;
    std::chrono::steady_clock::time_point last_;
};
}  // namespace

Renderer::Renderer(std::filesystem::path contentDir)
    : textures_(contentDir),
      models_(contentDir),
      meshPrograms_(kMeshVertexSource, shaders::kMeshFragment),
      particleShader_("particle", shaders::kParticleVertex, shaders::kParticleFragment),
      depthShader_("depth", kDepthVertexSource.c_str(), shaders::kDepthFragment),
      upscaleShader_("upscale", shaders::kUpscaleVertex, shaders::kUpscaleFragment) {
    const MeshVariant everything{.shadowed = {true, true},
                                 .directional = true,
                                 .lights = MeshPrograms::kMaxPlacedLights - 2,
                                 .picture = true,
                                 .tiled = true,
                                 .normalMap = true};
    meshReady_ = meshPrograms_.Get(everything) != nullptr;
    handsOnWork_ = HandsOnWorkInPieces();
    glGenBuffers(1, &instanceBuffer_);
    for (int shape = 0; shape < int(shapes_.size()); ++shape)
        shapes_[shape] = BuildLeveledMesh(BuildShape(MeshShape(shape)), instanceBuffer_, "a shape", kShapeLevelsAbove);

    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &emptyVao_);  // core GL draws only with an array bound
    glGenVertexArrays(1, &billboardVao_);
    glBindVertexArray(billboardVao_);
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &billboardBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
    for (GLuint i = 1; i <= 2; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), (void*)((i - 1) * sizeof(glm::vec4)));
    }
    glBindVertexArray(0);
    lights_.reserve(kMaxLights);
    if (!CreateShadowMap(shadowMaps_[kTorchMap], kShadowMapSize) ||
        !CreateShadowMap(shadowMaps_[kLampMap], kLampShadowMapSize)) {
        Log::Error("The shadow maps could not be made; nothing casts shadows");
        shadowMapsMade_ = shadows_ = false;
    }
}

bool Renderer::CreateShadowMap(ShadowMap& map, int size) {
    glGenTextures(1, &map.depth);
    SizeShadowMap(map, size);
    glBindTexture(GL_TEXTURE_2D, map.depth);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &map.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.depth, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return complete;
}

void Renderer::SizeShadowMap(ShadowMap& map, int size) {
    if (map.size == size) return;
    map.size = size;
    map.drawnFor = 0;
    glBindTexture(GL_TEXTURE_2D, map.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// A view drawn at a fraction of its size gets as fine a shadow as it can
// show; a map's depth pass is a fixed cost a small view would not earn back.
int Renderer::ShadowMapSize(int atFullScale) const {
    return std::max(kMinShadowMapSize, int(std::lround(float(atFullScale) * renderScale_)));
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &billboardBuffer_);
    glDeleteBuffers(1, &cornerBuffer_);
    glDeleteVertexArrays(1, &billboardVao_);
    glDeleteVertexArrays(1, &emptyVao_);
    for (ShadowMap& map : shadowMaps_) {
        glDeleteFramebuffers(1, &map.framebuffer);
        glDeleteTextures(1, &map.depth);
    }
    glDeleteFramebuffers(1, &viewFramebuffer_);
    glDeleteTextures(1, &viewColor_);
    glDeleteRenderbuffers(1, &viewDepth_);
}

void Renderer::SetRenderScale(float scale) {
    renderScale_ = std::isfinite(scale) ? std::clamp(scale, kMinRenderScale, 1.0f) : 1.0f;
}

// The view is always drawn into a framebuffer of its own: the window has
// no depth buffer, which lets the software renderer put the finished view
// up along its fast path for flat rectangles. False when there is none.
bool Renderer::SizeView(int width, int height) {
    glm::ivec2 size = glm::max(glm::ivec2(glm::vec2(width, height) * renderScale_), glm::ivec2(1));
    return size == viewSize_ || MakeViewFramebuffer(size);
}

bool Renderer::MakeViewFramebuffer(glm::ivec2 size) {
    if (!viewFramebuffer_) {
        glGenFramebuffers(1, &viewFramebuffer_);
        glGenTextures(1, &viewColor_);
        glGenRenderbuffers(1, &viewDepth_);
    }
    // BGRA, the window's own order: the fast path copies it as it stands.
    glBindTexture(GL_TEXTURE_2D, viewColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, viewDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    const GLuint target = BoundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, viewColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, viewDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    viewSize_ = complete ? size : glm::ivec2(0);
    if (!complete && !warnedNoView_) {
        Log::Error("The view's framebuffer could not be made; drawing straight to the window");
        warnedNoView_ = true;
    }
    return complete;
}

// The view was drawn upside down, row for row as the window holds its
// pixels: at full size it goes up as a plain copy, and scaled as one flat
// textured rectangle, which the software renderer fills twice as fast as
// it blits. A whole number of window pixels to each of the view's needs no
// blending of neighbours.
void Renderer::PutUp() {
    if (!viewToPutUp_) return;
    viewToPutUp_ = false;
    PassClock clock(passTiming_);
    PutUpView();
    clock.Lap(stats_.milliseconds.upscale);
    CullFor(SolidFacing::NotSolid);
    glBindVertexArray(0);
    glUseProgram(0);
}

void Renderer::PutUpView() {
    const int width = putUpSize_.x, height = putUpSize_.y;
    const GLuint target = BoundFramebuffer();
    glViewport(0, 0, width, height);
    ++stats_.drawCalls;
    if (viewSize_ == putUpSize_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, viewFramebuffer_);
        glBlitFramebuffer(0, height, width, 0, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        return;
    }
    const bool whole =
        width % viewSize_.x == 0 && height % viewSize_.y == 0 && width / viewSize_.x == height / viewSize_.y;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    CullFor(SolidFacing::NotSolid);
    glUseProgram(upscaleShader_.id());
    glUniform1i(upscaleShader_.Uniform("uView"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, viewColor_);
    const GLint filter = whole ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void Renderer::Gather(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* mesh = dynamic_cast<const MeshRenderer*>(component.get()))
            renderers_.push_back(mesh);
        else if (auto* light = dynamic_cast<const Light*>(component.get()))
            sceneLights_.push_back(light);
        else if (auto* particles = dynamic_cast<const ParticleSystem*>(component.get()))
            particleSystems_.push_back(particles);
        else if (auto* camera = dynamic_cast<Camera*>(component.get()); camera && !camera_)
            camera_ = camera;
    }
    for (auto& child : object.children()) Gather(*child);
}

void Renderer::Collect(Scene* scene) {
    if (!scene) return;
    for (auto& root : scene->roots()) Gather(*root);
}

void Renderer::Render(Scene* scene, Scene* persistent, int width, int height) {
    Prepare(scene, persistent, width, height);
    Draw();
    PutUp();
}

void Renderer::Prepare(Scene* scene, Scene* persistent, int width, int height) {
    ++frame_;
    stats_ = {};
    PassClock clock(passTiming_);
    camera_ = nullptr;
    renderers_.clear();
    sceneLights_.clear();
    particleSystems_.clear();
    Collect(scene);
    Collect(persistent);
    areaMap_.Gather({scene, persistent});

    frameSize_ = {width, height};
    shadowsDrawn_ = false;
    prepared_ = camera_ && ready() && width > 0 && height > 0;
    if (!prepared_) {
        if (!camera_ && !warnedNoCamera_) Log::Warning("Nothing to draw from: the scene has no active Camera");
        warnedNoCamera_ = warnedNoCamera_ || !camera_;
        return;
    }
    const Camera& camera = *camera_;
    view_ = ViewMatrix(camera);
    projection_ = ProjectionMatrix(camera, float(width) / float(height));
    ChooseLights(camera);
    viewHeight_ = std::max(1.0f, float(height) * renderScale_);
    PrepareItems(camera);
    PlaceShadowMaps(camera);
    PreparePasses(projection_ * view_, camera.transform().position());
    clock.Lap(stats_.milliseconds.prepare);
}

void Renderer::Draw() {
    const int width = frameSize_.x, height = frameSize_.y;
    culling_.reset();  // whoever drew since may have changed it
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    if (!prepared_) {
        viewToPutUp_ = false;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    DrawShadows();
    ReadShadowMapsAhead();
    prepared_ = false;  // what was prepared is drawn once
    PassClock clock(passTiming_);
    const Camera& camera = *camera_;
    const GLuint target = BoundFramebuffer();
    // Sized only now: a view Draw drew before may still wait in it.
    const bool ownView = SizeView(width, height);
    glm::mat4 projection = projection_;
    if (ownView) projection = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)) * projection;

    // Upside down is mirrored once more.
    mirroredView_ = (glm::determinant(glm::mat3(view_)) < 0.0f) != ownView;
    const glm::ivec2 size = ownView ? viewSize_ : glm::ivec2(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, ownView ? viewFramebuffer_ : target);
    glViewport(0, 0, size.x, size.y);
    glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const glm::mat4 viewProjection = projection * view_;
    DrawDepth(viewProjection, viewPass_, true);
    clock.Lap(stats_.milliseconds.depth);
    stats_.depthTriangles = stats_.triangles - stats_.shadowTriangles;
    DrawMeshes(viewProjection);
    DrawParticles(view_, projection);
    clock.Lap(stats_.milliseconds.shading);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    viewToPutUp_ = ownView;
    putUpSize_ = frameSize_;
    ForgetUnseenMeshes();
    CullFor(SolidFacing::NotSolid);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
}

// In pieces of about this many triangles: a flush costs the software
// renderer little, an idle thread a share of the frame.
constexpr int kHandOnTriangles = 2000;

void Renderer::Drawn(int triangles) {
    ++stats_.drawCalls;
    stats_.triangles += triangles;
    if (!handsOnWork_) return;
    trianglesNotHanded_ += triangles;
    if (trianglesNotHanded_ < kHandOnTriangles) return;
    glFlush();
    trianglesNotHanded_ = 0;
}

void Renderer::CullFor(SolidFacing facing, bool mirrored) {
    // Mirrored once by the placing and once by the view is not mirrored.
    if (facing != SolidFacing::NotSolid && mirrored != mirroredView_) facing = Mirrored(facing);
    if (facing == culling_) return;
    culling_ = facing;
    if (facing == SolidFacing::NotSolid) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(facing == SolidFacing::CounterClockwise ? GL_CCW : GL_CW);
}

void Renderer::ChooseLights(const Camera& camera) {
    lights_.clear();
    shadowedLights_ = 0;
    lightAreas_.clear();
    const Transform& eye = camera.transform();
    // The shader lights points and spots alike: a point light is a spot
    // whose cone is all round. Walls stop them.
    constexpr float kAllRound = -2.0f;
    auto add = [&](glm::vec3 position, glm::vec3 direction, LightType kind, const Color& color, float intensity,
                   float range, float spotAngle, float innerShare) {
        float outer = glm::radians(std::clamp(spotAngle, 1.0f, 179.0f) * 0.5f);
        range = std::max(range, 0.01f);
        float cosOuter = kind == LightType::Spot ? std::cos(outer) : kAllRound;
        // The cone's soft edge as its cosine times a sharpness plus a start.
        float sharpness = 0, start = 1;
        if (kind == LightType::Spot) {
            sharpness = 1.0f / std::max(std::cos(outer * innerShare) - cosOuter, 1e-4f);
            start = -cosOuter * sharpness;
        }
        glm::vec4 shaded = Vec(color, intensity);
        lights_.push_back({kind, glm::vec4(position, 1.0f / range), glm::vec4(direction, sharpness),
                           glm::vec4(glm::vec3(shaded), start), range, cosOuter});
        lightAreas_.push_back(kind == LightType::Directional ? ~std::uint64_t(0)
                                                             : areaMap_.AreasLitFrom(position, range));
    };
    auto addScene = [&](const Light& light) {
        const Transform& at = light.transform();
        add(at.position(), at.forward(), light.type, light.color, light.intensity, light.range, light.spotAngle,
            kSpotInnerShare);
    };
    auto castsShadows = [&](int map) { shadowMapOf_[size_t(shadowedLights_++)] = map; };
    const Torch& torch = camera.torch;
    if (torch.enabled && torch.intensity > 0) {
        TorchPlace place = PlaceTorch(eye);
        add(place.position, place.direction, LightType::Spot, torch.color, torch.intensity, torch.range,
            torch.spotAngle, 0.6f);
        if (shadows_) castsShadows(kTorchMap);
    }
    glm::vec3 from = eye.position();
    shadowLamp_ = shadows_ ? StrongestShadowLight(sceneLights_, from) : nullptr;
    if (shadowLamp_) {
        addScene(*shadowLamp_);
        castsShadows(kLampMap);
    }
    // Nearest first, so the lights the player stands among win the few slots.
    auto distance = [&](const Light* l) { return glm::length(l->transform().position() - from) - l->range; };
    std::sort(sceneLights_.begin(), sceneLights_.end(), [&](const Light* a, const Light* b) {
        if ((a->type == LightType::Directional) != (b->type == LightType::Directional))
            return a->type == LightType::Directional;
        return distance(a) < distance(b);
    });
    int local = shadowLamp_ ? 1 : 0;
    bool directional = false;
    directional_ = -1;
    for (const Light* light : sceneLights_) {
        if (light == shadowLamp_) continue;
        if (light->type == LightType::Directional) {
            if (directional) continue;
            directional = true;
            directional_ = int(lights_.size());
        } else if (local++ >= kMaxSceneLights) {
            break;
        }
        addScene(*light);
    }
    stats_.lights = int(lights_.size());
}

const LeveledMesh& Renderer::MeshFor(const MeshRenderer& renderer) {
    switch (renderer.shape) {
        case MeshShape::Mesh: {
            CustomMesh& custom = customMeshes_[&renderer];
            std::uint64_t hash = HashOf(renderer);
            if (!custom.mesh.whole || custom.hash != hash) {
                const std::string owner = renderer.gameObject().path();
                custom.mesh = {std::make_unique<GpuMesh>(BuildCustomMesh(renderer.vertices, renderer.indices, owner),
                                                         instanceBuffer_),
                               {}};
                std::vector<std::uint32_t> indices(renderer.indices.begin(), renderer.indices.end());
                for (const auto& level : SimplifiedLevels(renderer.vertices, indices, owner))
                    custom.mesh.coarser.push_back(std::make_unique<GpuMesh>(
                        BuildCustomMesh(renderer.vertices, std::vector<int>(level.begin(), level.end()), owner),
                        instanceBuffer_));
                custom.hash = hash;
                drawnLevels_.erase(&renderer);
            }
            custom.seenFrame = frame_;
            return custom.mesh;
        }
        case MeshShape::Capsule: {
            if (renderer.size == glm::vec3(1.0f)) return shapes_[int(MeshShape::Capsule)];
            std::array<float, 3> key{renderer.size.x, renderer.size.y, renderer.size.z};
            auto it = capsules_.find(key);
            if (it == capsules_.end()) {
                if (capsules_.size() >= kMaxCapsuleSizes) capsules_.clear();  // sizes that keep changing
                it = capsules_
                         .emplace(key, BuildLeveledMesh(BuildShape(MeshShape::Capsule, renderer.size), instanceBuffer_,
                                                        "a capsule", kShapeLevelsAbove))
                         .first;
            }
            return it->second;
        }
        default: {
            int index = int(renderer.shape);
            if (index < 0 || index >= int(shapes_.size())) {
                Log::Error("MeshRenderer on " + renderer.gameObject().path() + " has an unknown shape " +
                           std::to_string(index) + "; drawn as a box");
                index = 0;
            }
            return shapes_[index];
        }
    }
}

// A mesh with coarser levels is drawn at the one its size on screen calls for.
const GpuMesh* Renderer::LevelFor(const std::vector<std::unique_ptr<GpuMesh>>& coarser, int& level,
                                  const GpuMesh* whole, float radius, float distance) const {
    if (coarser.empty()) return whole;
    float pixels = ProjectedRadius(radius, distance, camera_->fieldOfView, viewHeight_);
    level = ChooseLevel(pixels, int(coarser.size()) + 1, level);
    return level == 0 ? whole : coarser[std::size_t(level - 1)].get();
}

void Renderer::AddDrawItem(const MeshRenderer& renderer, const glm::vec3& eye) {
    const Material& material = renderer.material;
    const GpuModels::Part* imported =
        renderer.model.empty() ? nullptr : &models_.Get(renderer, instanceBuffer_, textures_);
    const LeveledMesh& leveled = imported ? imported->mesh : MeshFor(renderer);
    const GpuMesh* whole = leveled.whole.get();
    GLuint texture = imported && material.picture.empty() ? imported->texture : textures_.Get(material.picture).id;
    glm::vec4 color = imported ? Vec(material.color) * Vec(imported->color) : Vec(material.color);
    // Without a tiling there are no directions to lay a normal map along.
    GLuint normalMap = material.tiling > 0 && !material.normalMap.empty() ? textures_.Get(material.normalMap).id : 0;
    glm::mat4 model = renderer.transform().localToWorldMatrix() *
                      glm::scale(glm::mat4(1.0f), ShapeScale(renderer.shape, renderer.size));
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    bool transparent = color.a < 0.999f;
    float stretch = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    float away = glm::length(glm::vec3(model[3]) - eye);
    float distance = transparent ? away : 0.0f;
    const GpuMesh* mesh = whole;
    const GpuMesh* shadowMesh = whole;
    const bool levels = !leveled.coarser.empty();
    if (levels) {
        DrawnLevel& drawn = drawnLevels_[&renderer];
        drawn.seenFrame = frame_;
        mesh = LevelFor(leveled.coarser, drawn.level, whole, whole->radius() * stretch, away);
        // A shadow shows only an outline: one level coarser than the mesh,
        // and never finer than the quarter.
        const std::size_t shadowLevel = std::min<std::size_t>(std::max(drawn.level, 1), leveled.coarser.size() - 1);
        shadowMesh = leveled.coarser[shadowLevel].get();
    }
    glm::vec4 emissive = Vec(material.emissive);
    emissive.w = std::max(material.tiling, 0.0f);
    Instance instance{
        model, {glm::vec4(normal[0], 0), glm::vec4(normal[1], 0), glm::vec4(normal[2], 0)}, color, emissive};
    float radius = mesh->radius() * stretch;
    // An imported part's bounds are its mesh's, which the scene does not hold.
    glm::vec3 centre(model[3]);
    Bounds bounds = imported ? Bounds{centre - radius, centre + radius} : WorldBounds(renderer);
    std::uint64_t areas = areaMap_.areaCount() ? areaMap_.AreasOf(bounds) : 0;
    // The shapes every box and ball share are drawn instanced, one call for
    // all in view of a picture: merging them per area would cost more calls.
    // A mesh with levels changes with its distance; what is in hand moves.
    bool inHand = renderer.gameObject().layer == Layers::InHand;
    bool apart = inHand || levels || std::any_of(shapes_.begin(), shapes_.end(), [&](const auto& shape) {
                     return shape.whole.get() == whole;
                 });
    items_.push_back(
        {transparent, apart, distance, radius, areas, &renderer, mesh, texture, normalMap, instance, inHand});
    items_.back().tiled = emissive.w > 0;
    items_.back().shadowMesh = shadowMesh;
    items_.back().lights = LightsReaching(centre, radius, areas);
    items_.back().mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
}

namespace {
// Whether a sphere is within a cone from `apex` along `axis` (a unit vector)
// with half-angle cosine `cosine`, no longer than `length`.
bool SphereInCone(glm::vec3 centre, float radius, glm::vec3 apex, glm::vec3 axis, float cosine, float length) {
    glm::vec3 to = centre - apex;
    float along = glm::dot(to, axis);
    float aside = std::sqrt(std::max(glm::dot(to, to) - along * along, 0.0f));
    float sine = std::sqrt(std::max(1.0f - cosine * cosine, 0.0f));
    return along >= -radius && along <= length + radius && cosine * aside - along * sine <= radius;
}
}  // namespace

unsigned Renderer::LightsReaching(const glm::vec3& centre, float radius, std::uint64_t areas) const {
    unsigned bits = 0;
    for (std::size_t i = 0; i < lights_.size(); ++i) {
        const LightData& light = lights_[i];
        if (areas && !(areas & lightAreas_[i])) continue;
        const glm::vec3 at(light.place);
        const float range = light.range;
        bool reaches = light.kind == LightType::Directional ||
                       (light.kind == LightType::Spot
                            ? SphereInCone(centre, radius, at, glm::vec3(light.aim), light.cosOuter, range)
                            : glm::length(centre - at) <= range + radius);
        if (reaches) bits |= 1u << i;
    }
    return bits;
}

// Opaque batches first, grouped by what they are drawn with; then the
// transparent ones from the farthest in, so nearer glass blends over farther.
void Renderer::PrepareItems(const Camera& camera) {
    items_.clear();
    glm::vec3 eye = camera.transform().position();
    for (const MeshRenderer* renderer : renderers_) AddDrawItem(*renderer, eye);
    stats_.meshes = int(items_.size());
    MergeStillItems();
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return b.transparent;
        if (a.transparent) return a.distance > b.distance;
        return std::tie(a.mesh, a.texture, a.normalMap, a.tiled, a.lights) <
               std::tie(b.mesh, b.texture, b.normalMap, b.tiled, b.lights);
    });
}

// Which opaque renderers have stood still a while; of those, the ones of
// their own meshes are drawn from their area's merged batch instead of on
// their own.
void Renderer::MergeStillItems() {
    stillPieces_.clear();
    const double now = Time::unscaledTime();
    for (DrawItem& item : items_) {
        if (item.transparent) continue;
        std::uint64_t state = kHashStart;
        Mix(state, &item.instance, sizeof item.instance);
        Mix(state, &item.mesh, sizeof item.mesh);
        Mix(state, &item.texture, sizeof item.texture);
        Mix(state, &item.normalMap, sizeof item.normalMap);
        Mix(state, &item.areas, sizeof item.areas);
        item.state = state;
        item.still = stillness_.Still(item.renderer, state, now);
    }
    if (staticBatching_) {
        std::erase_if(items_, [&](const DrawItem& item) {
            if (item.transparent || item.apart || !item.still) return false;
            const std::uint64_t state = item.state;
            const glm::vec4* n = item.instance.normal;
            const SolidFacing facing = item.mirrored ? Mirrored(item.mesh->facing()) : item.mesh->facing();
            stillPieces_.push_back({item.renderer, state, item.areas, item.texture, item.normalMap, &item.mesh->data(),
                                    item.instance.model, glm::mat3(glm::vec3(n[0]), glm::vec3(n[1]), glm::vec3(n[2])),
                                    item.instance.color, item.instance.emissive, facing});
            return true;
        });
    }
    stillness_.EndFrame();
    staticBatches_.Update(stillPieces_);
}

Renderer::Pass Renderer::ItemsInView(const glm::mat4& viewProjection, const AreaReach& reach, Takes takes) {
    const bool opaqueOnly = takes != Takes::All;
    Pass pass{drawOrder_.size(), drawOrder_.size(), batchOrder_.size(), batchOrder_.size()};
    for (const StaticBatches::Batch* batch : staticBatches_.batches())
        if (SphereInView(viewProjection, batch->centre, batch->radius) &&
            AreaMap::Sees(reach, viewProjection, batch->areas, batch->centre, batch->radius))
            batchOrder_.push_back(batch);
    pass.batchEnd = batchOrder_.size();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        if (opaqueOnly && item.transparent) break;
        if (item.inHand || (takes == Takes::StillOpaque && !item.still)) continue;
        glm::vec3 centre(item.instance.model[3]);
        if (SphereInView(viewProjection, centre, item.radius) &&
            AreaMap::Sees(reach, viewProjection, item.areas, centre, item.radius))
            drawOrder_.push_back(i);
    }
    pass.end = drawOrder_.size();
    return pass;
}

// Each pass draws only what its view can see; all their instances go up
// in one buffer when drawing starts, so no pass waits on another's upload.
void Renderer::PreparePasses(const glm::mat4& viewProjection, const glm::vec3& eye) {
    drawOrder_.clear();
    batchOrder_.clear();
    auto reachFrom = [&](const glm::mat4& matrix, const glm::vec3& at) {
        return areaCulling_ ? areaMap_.Reach(matrix, at) : AreaReach{};
    };
    AreaReach reach = reachFrom(viewProjection, eye);
    stats_.areas = std::popcount(reach.areas);
    stats_.portals = reach.portalsPassed;
    viewPass_ = ItemsInView(viewProjection, reach, Takes::All);
    // The lamp's map holds what stands still, so it is seldom redrawn; what
    // moves casts its shadow from the torch.
    for (int i = 0; i < shadowedLights_; ++i) {
        ShadowMap& map = shadowMaps_[size_t(shadowMapOf_[size_t(i)])];
        bool lamp = shadowMapOf_[size_t(i)] == kLampMap;
        map.pass = ItemsInView(map.matrix, reachFrom(map.matrix, map.eye), lamp ? Takes::StillOpaque : Takes::Opaque);
    }
    handPass_ = {drawOrder_.size(), drawOrder_.size(), batchOrder_.size(), batchOrder_.size()};
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].inHand) drawOrder_.push_back(i);
    handPass_.end = drawOrder_.size();
    instances_.clear();
    for (std::size_t index : drawOrder_) instances_.push_back(items_[index].instance);
}

template <class DrawBatch>
void Renderer::ForEachBatch(const Pass& pass, Draws draws, DrawBatch&& draw) {
    const bool depthOnly = draws != Draws::Shaded;
    auto meshOf = [&](const DrawItem& item) { return draws == Draws::ShadowDepth ? item.shadowMesh : item.mesh; };
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    auto item = [&](std::size_t at) -> const DrawItem& { return items_[drawOrder_[at]]; };
    auto same = [&](const DrawItem& a, const DrawItem& b) {
        return depthOnly ? meshOf(a) == meshOf(b) && a.transparent == b.transparent && a.mirrored == b.mirrored
                         : a.SameBatch(b);
    };
    for (std::size_t first = pass.begin; first < pass.end;) {
        if (depthOnly && item(first).transparent) return;
        std::size_t end = first + 1;
        while (end < pass.end && same(item(end), item(first))) ++end;
        if (!draw(item(first))) {
            first = end;
            continue;
        }
        // What shows through keeps its far side.
        const DrawItem& drawn = item(first);
        CullFor(drawn.transparent ? SolidFacing::NotSolid : meshOf(drawn)->facing(), drawn.mirrored);
        meshOf(drawn)->DrawInstances(first, int(end - first), sizeof(Instance));
        Drawn(meshOf(drawn)->triangles() * int(end - first));
        first = end;
    }
}

// Batches draw before the items, each after `use` says it may.
template <class UseBatch>
void Renderer::DrawMerged(const Pass& pass, UseBatch&& use) {
    if (pass.batchBegin == pass.batchEnd) return;
    StaticBatches::BeginDrawing();
    for (std::size_t at = pass.batchBegin; at < pass.batchEnd; ++at) {
        const StaticBatches::Batch& batch = *batchOrder_[at];
        if (!use(batch)) continue;
        CullFor(batch.solid ? SolidFacing::CounterClockwise : SolidFacing::NotSolid);
        StaticBatches::Draw(batch);
        Drawn(batch.triangles);
    }
}

namespace {
glm::mat4 SpotShadowMatrix(glm::vec3 position, glm::vec3 direction, float spotAngle, float range) {
    glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(position, position + direction, up);
    // A little wider than the beam, so its soft rim is covered too.
    float angle = glm::radians(std::clamp(spotAngle + 10.0f, 10.0f, 170.0f));
    return glm::perspective(angle, 1.0f, 0.1f, std::max(range, 0.2f)) * view;
}

// A point lamp hangs from a ceiling: its map looks down, wide.
constexpr float kPointLampShadowAngle = 140.0f;

glm::mat4 LampShadowMatrix(const Light& lamp) {
    const Transform& at = lamp.transform();
    if (lamp.type == LightType::Spot) return SpotShadowMatrix(at.position(), at.forward(), lamp.spotAngle, lamp.range);
    return SpotShadowMatrix(at.position(), glm::vec3(0, -1, 0), kPointLampShadowAngle - 10.0f, lamp.range);
}
}  // namespace

// What the lamp's map shows: its place and the opaque things in its view.
std::uint64_t Renderer::LampViewHash(const ShadowMap& map) const {
    std::uint64_t hash = kHashStart;
    Mix(hash, &map.matrix, sizeof map.matrix);
    for (std::size_t at = map.pass.begin; at < map.pass.end; ++at) {
        const DrawItem& item = items_[drawOrder_[at]];
        Mix(hash, &item.shadowMesh, sizeof item.shadowMesh);
        Mix(hash, &item.instance.model, sizeof item.instance.model);
    }
    for (std::size_t at = map.pass.batchBegin; at < map.pass.batchEnd; ++at) {
        const StaticBatches::Batch* batch = batchOrder_[at];
        Mix(hash, &batch, sizeof batch);
        Mix(hash, &batch->members, sizeof batch->members);
    }
    return hash | 1;  // never 0, which means not drawn
}

void Renderer::PlaceShadowMaps(const Camera& camera) {
    for (int i = 0; i < shadowedLights_; ++i) {
        ShadowMap& map = shadowMaps_[size_t(shadowMapOf_[size_t(i)])];
        if (shadowMapOf_[size_t(i)] == kTorchMap) {
            SizeShadowMap(map, ShadowMapSize(kShadowMapSize));
            TorchPlace place = PlaceTorch(camera.transform());
            map.matrix = SpotShadowMatrix(place.position, place.direction, camera.torch.spotAngle, camera.torch.range);
            map.eye = place.position;
        } else {
            SizeShadowMap(map, ShadowMapSize(kLampShadowMapSize));
            map.matrix = LampShadowMatrix(*shadowLamp_);
            map.eye = shadowLamp_->transform().position();
        }
    }
}

void Renderer::DrawShadows() {
    if (!prepared_ || shadowsDrawn_) return;
    shadowsDrawn_ = true;
    culling_.reset();  // whoever drew since may have changed it
    PassClock clock(passTiming_);
    if (!instances_.empty()) UploadStream(instanceBuffer_, instanceCapacity_, instances_);
    DrawShadowMaps(BoundFramebuffer());
    clock.Lap(stats_.milliseconds.shadows);
    stats_.shadowTriangles = stats_.triangles;
}

// A software renderer that reads a map drawn lately may first wait for
// all it was handed. Read once here, before the view's depth pass is handed
// on, the wait is not for that pass too: one empty triangle, drawn nowhere.
// Handed on in pieces, the view's passes are under way by then anyway.
void Renderer::ReadShadowMapsAhead() {
    if (shadowedLights_ == 0 || handsOnWork_) return;
    MeshVariant variant;
    variant.shadowed[0] = true;
    variant.shadowed[1] = shadowedLights_ > 1;
    const MeshPrograms::Program* program = meshPrograms_.Get(variant);
    if (!program) return;
    BindShadowMaps();
    glUseProgram(program->shader.id());
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    meshProgram_ = nullptr;
}

// The torch's map every frame; the lamp's when what it shows has changed.
void Renderer::DrawShadowMaps(GLuint target) {
    if (items_.empty() && staticBatches_.batches().empty()) return;
    for (int i = 0; i < shadowedLights_; ++i) {
        ShadowMap& map = shadowMaps_[size_t(shadowMapOf_[size_t(i)])];
        if (shadowMapOf_[size_t(i)] == kLampMap) {
            std::uint64_t view = LampViewHash(map);
            if (view == map.drawnFor) continue;
            map.drawnFor = view;
        }
        DrawShadowMap(map, target);
    }
}

void Renderer::DrawShadowMap(ShadowMap& map, GLuint target) {
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glViewport(0, 0, map.size, map.size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 4.0f);  // keeps lit faces from shadowing themselves
    mirroredView_ = false;        // a light's map looks along GL's own -Z
    DrawDepth(map.matrix, map.pass, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    ++stats_.shadowPasses;
}

namespace {
// Meshes of more triangles than this are left out of the view's depth pass
// and place their own depth when shaded: in the software renderer their
// second round of vertex work costs more than the pixels it would save.
// Merged batches are dense by making, and place their own too.
constexpr int kDepthPassTriangles = 100;

bool InDepthPass(const GpuMesh& mesh) { return mesh.triangles() <= kDepthPassTriangles; }
}  // namespace

// For the view (`prepass`) only the meshes worth placing first; for a
// shadow map every opaque one.
void Renderer::DrawDepth(const glm::mat4& viewProjection, const Pass& pass, bool prepass) {
    if (pass.begin == pass.end && pass.batchBegin == pass.batchEnd) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUseProgram(depthShader_.id());
    glUniformMatrix4fv(depthShader_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    if (!prepass) DrawMerged(pass, [](const StaticBatches::Batch&) { return true; });
    ForEachBatch(pass, prepass ? Draws::ViewDepth : Draws::ShadowDepth,
                 [&](const DrawItem& item) { return !prepass || InDepthPass(*item.mesh); });
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

template <class T>
void Renderer::UploadStream(GLuint buffer, std::size_t& capacity, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (data.size() > capacity) {
        capacity = std::max(data.size(), capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity * sizeof(T)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(data.size() * sizeof(T)), data.data());
}

void Renderer::DrawMeshes(const glm::mat4& viewProjection) {
    if (items_.empty() && staticBatches_.batches().empty()) return;
    viewProjection_ = viewProjection;
    meshProgram_ = nullptr;
    BindShadowMaps();

    // Most opaque pixels were placed by the depth pass and are shaded once.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawMerged(viewPass_, [&](const StaticBatches::Batch& batch) {
        return UseMeshProgram(LightsReaching(batch.centre, batch.radius, batch.areas), batch.texture, batch.tiled,
                              batch.normalMap);
    });
    bool blending = false;
    ForEachBatch(viewPass_, Draws::Shaded, [&](const DrawItem& item) {
        if (item.transparent && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            blending = true;
        }
        glDepthMask(item.transparent || InDepthPass(*item.mesh) ? GL_FALSE : GL_TRUE);
        return UseMeshProgram(item.lights, item.texture, item.tiled, item.normalMap);
    });
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    if (handPass_.begin == handPass_.end) return;
    glClear(GL_DEPTH_BUFFER_BIT);
    ForEachBatch(handPass_, Draws::Shaded, [&](const DrawItem& item) {
        return UseMeshProgram(item.lights, item.texture, item.tiled, item.normalMap);
    });
}

bool Renderer::UseMeshProgram(unsigned lights, GLuint texture, bool tiled, GLuint normalMap) {
    const unsigned shadowed = (1u << shadowedLights_) - 1u;
    MeshVariant variant;
    variant.shadowed[0] = (lights & 1u & shadowed) != 0;
    variant.shadowed[1] = (lights & 2u & shadowed) != 0;
    const unsigned sun = directional_ < 0 ? 0u : 1u << directional_;
    variant.directional = (lights & sun) != 0;
    lights &= ~sun;
    variant.lights = std::popcount(lights & ~shadowed);
    variant.picture = texture != textures_.white();
    if (!normalMaps_) normalMap = 0;
    variant.tiled = tiled && (variant.picture || normalMap);
    variant.normalMap = variant.tiled && normalMap;
    MeshPrograms::Program* program = meshPrograms_.Get(variant);
    if (!program) return false;
    if (program != meshProgram_) {
        glUseProgram(program->shader.id());
        meshProgram_ = program;
    }
    if (program->frame != frame_) {
        SetFrameUniforms(program->shader);
        program->frame = frame_;
        program->lights = ~0u;
    }
    // Lights with a place go up in the order of the shader's: the shadowed first.
    if (lights != 0 && program->lights != lights) {
        glm::vec4 places[MeshPrograms::kMaxPlacedLights * 2], colors[MeshPrograms::kMaxPlacedLights];
        int count = 0;
        for (std::size_t i = 0; i < lights_.size() && count < MeshPrograms::kMaxPlacedLights; ++i) {
            if (!(lights >> i & 1u)) continue;
            const LightData& light = lights_[i];
            places[2 * count] = light.place;
            places[2 * count + 1] = light.aim;
            colors[count++] = light.color;
        }
        glUniform4fv(program->placesAt, 2 * count, &places[0].x);
        glUniform4fv(program->colorsAt, count, &colors[0].x);
        program->lights = lights;
    }
    glActiveTexture(GL_TEXTURE0 + MeshPrograms::kNormalMapUnit);
    glBindTexture(GL_TEXTURE_2D, normalMap);
    glActiveTexture(GL_TEXTURE0 + MeshPrograms::kPictureUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
    return true;
}

// What every draw of a frame shares: the view, the camera's air, the
// shadow maps' matrices and the directional light.
void Renderer::SetFrameUniforms(const ShaderProgram& shader) {
    const Camera& camera = *camera_;
    glUniformMatrix4fv(shader.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3f(shader.Uniform("uAmbient"), camera.ambientColor.r, camera.ambientColor.g, camera.ambientColor.b);
    glm::vec3 eye = camera.transform().position();
    glUniform3f(shader.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    glUniform3f(shader.Uniform("uFogColor"), camera.fogColor.r, camera.fogColor.g, camera.fogColor.b);
    glUniform1f(shader.Uniform("uFogDensity"), std::max(camera.fogDensity, 0.0f));
    glm::mat4 matrices[2]{glm::mat4(1.0f), glm::mat4(1.0f)};
    for (int i = 0; i < shadowedLights_; ++i) matrices[i] = shadowMaps_[size_t(shadowMapOf_[size_t(i)])].matrix;
    glUniformMatrix4fv(shader.Uniform("uShadowMatrix"), 2, GL_FALSE, glm::value_ptr(matrices[0]));
    if (directional_ >= 0) {
        const LightData& light = lights_[size_t(directional_)];
        glUniform4fv(shader.Uniform("uDirectional"), 2, &light.aim.x);
    }
}

// A depth texture on both units, used or not.
void Renderer::BindShadowMaps() {
    for (int unit = 0; unit < 2; ++unit) {
        glActiveTexture(GLenum(GL_TEXTURE0 + MeshPrograms::kShadowMapUnit + unit));
        glBindTexture(GL_TEXTURE_2D, shadowMaps_[size_t(unit)].depth);
    }
    for (int i = 0; i < shadowedLights_; ++i) {
        glActiveTexture(GLenum(GL_TEXTURE0 + MeshPrograms::kShadowMapUnit + i));
        glBindTexture(GL_TEXTURE_2D, shadowMaps_[size_t(shadowMapOf_[size_t(i)])].depth);
    }
}

void Renderer::DrawParticles(const glm::mat4& view, const glm::mat4& projection) {
    billboards_.clear();
    for (const ParticleSystem* system : particleSystems_) {
        float lifetime = std::max(system->lifetime, 1e-3f);
        for (const Particle& p : system->particles()) {
            float fade = std::clamp(1.0f - p.age / lifetime, 0.0f, 1.0f);
            billboards_.push_back({glm::vec4(p.position, system->size),
                                   {system->color.r, system->color.g, system->color.b, system->color.a * fade}});
        }
    }
    stats_.particles = int(billboards_.size());
    if (billboards_.empty()) return;
    UploadStream(billboardBuffer_, billboardCapacity_, billboards_);
    glUseProgram(particleShader_.id());
    glUniformMatrix4fv(particleShader_.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(particleShader_.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    CullFor(SolidFacing::NotSolid);
    glBindVertexArray(billboardVao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(billboards_.size()));
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::ForgetUnseenMeshes() {
    std::erase_if(customMeshes_, [&](const auto& entry) { return entry.second.seenFrame != frame_; });
    std::erase_if(drawnLevels_, [&](const auto& entry) { return entry.second.seenFrame != frame_; });
}

}  // namespace engine
