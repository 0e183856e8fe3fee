#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/areas.h"
#include "engine/render/gl/gpu_mesh.h"
#include "engine/render/gl/gpu_models.h"
#include "engine/render/gl/mesh_programs.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/gl/static_batches.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/render/light.h"
#include "engine/render/stillness.h"

namespace engine {

class Camera;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Scene;

struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;  // renderers drawn
    int particles = 0;
    int lights = 0;                               // including the torch
    int shadowPasses = 0;                         // shadow maps drawn this frame
    int triangles = 0;                            // in every pass
    int shadowTriangles = 0, depthTriangles = 0;  // of those, in the shadow maps and the view's depth pass
    int areas = 0;                                // reached from the view; 0 when the view is in none
    int portals = 0;                              // passed on the way
    // Where the frame's time went, when the renderer times its passes.
    struct Milliseconds {
        float prepare = 0, shadows = 0, depth = 0, shading = 0, upscale = 0;
    } milliseconds;
};

// Draws the scenes from their first active camera: every active
// MeshRenderer lit by the torch, up to kMaxSceneLights point and spot lights
// nearest the camera and one directional light, over low ambient light and
// distance fog; then the particles as glowing billboards. The torch casts
// shadows from a shadow map drawn every frame, and so does the strongest
// shadow-casting lamp at the camera, from a map redrawn only when the lamp
// or what stands in its view changes. Each pass draws what its view can
// see: opaque renderers batched by shape and pictures and drawn instanced,
// one call per batch, in the view first into the depth buffer alone and then
// shaded, so each pixel is lit once (meshes of many triangles skip the
// depth pass and place their own depth); transparent ones follow, farthest
// first. The frame's buffers are kept and reused. Opaque renderers of their
// own meshes that stand still a while are drawn from their area's merged
// batch instead; dense meshes at the level of detail their size on screen
// calls for.
//
// Renderers on the InHand layer are drawn last, over the scene with its
// depth cleared, lit as it is but casting no shadows.
//
// Where the scene is cut into areas joined by portals, each pass draws only
// the areas its view reaches through open portals, from the area its eye is
// in, and of those only what the portals' openings let it see.
class Renderer {
public:
    static constexpr int kMaxSceneLights = 8;
    // The torch's and the lamp's shadow maps at render scale 1; smaller
    // with the scale.
    static constexpr int kShadowMapSize = 1024;
    static constexpr int kLampShadowMapSize = 1024;
    static constexpr int kMinShadowMapSize = 256;

    explicit Renderer(std::filesystem::path contentDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the shaders failed (logged); Render then only clears.
    bool ready() const {
        return meshReady_ && particleShader_.valid() && depthShader_.valid() && upscaleShader_.valid();
    }

    // Scenes may be null. Draws into the bound framebuffer of this size.
    void Render(Scene* scene, Scene* persistent, int width, int height);
    // Render in its parts, for a caller that overlaps them with its
    // own work. Prepare works out what the frame draws, the processor's
    // share, and draws nothing: it may run while the frame before is still
    // being drawn. Draw then draws it, once, for the framebuffer bound by
    // then; the scenes must not change in between. With nothing prepared it
    // clears. A view drawn at its own size waits in the renderer's
    // framebuffer until PutUp puts it on the one bound then: reading it
    // makes a software renderer wait until it is drawn, so a caller may
    // step the next frame first.
    void Prepare(Scene* scene, Scene* persistent, int width, int height);
    // The prepared frame's shadow maps, which Draw draws first unless done
    // already: sent before the view before is put up, a software renderer's
    // threads draw them while that view goes up.
    void DrawShadows();
    void Draw();
    void PutUp();
    const RenderStats& stats() const { return stats_; }
    TextureCache& textures() { return textures_; }
    // The torch's and the lamp's shadows (on by default, where their maps
    // could be made); off saves their depth passes and their lookups.
    void SetShadows(bool on) { shadows_ = on && shadowMapsMade_; }
    bool shadows() const { return shadows_; }
    // The relief of materials with a normal map (on by default).
    void SetNormalMaps(bool on) { normalMaps_ = on; }
    // Off draws everything the view frustum holds, to compare against.
    void SetAreaCulling(bool on) { areaCulling_ = on; }
    // On, each pass is waited for and timed into the stats: for measuring
    // only, as the waits cost the overlap of drawing and the next frame.
    void SetPassTiming(bool on) { passTiming_ = on; }
    // Off draws every renderer on its own, to compare against.
    void SetStaticBatching(bool on) { staticBatching_ = on; }
    int batchRebuilds() const { return staticBatches_.rebuilds(); }
    // The share of the target's size the 3D view is drawn at, then scaled up
    // to fill it: slow machines trade sharpness for frames. Kept within
    // kMinRenderScale..1.
    static constexpr float kMinRenderScale = 0.25f;
    void SetRenderScale(float scale);
    float renderScale() const { return renderScale_; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 normal[3];
        glm::vec4 color;
        glm::vec4 emissive;
    };
    struct DrawItem {
        bool transparent;
        bool apart;           // never merged: a shape many share, or a mesh with levels
        float distance;       // from the camera, for the transparent ones
        float radius;         // of a sphere round its position that holds it
        std::uint64_t areas;  // the areas it stands in, as AreaMap's bits
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        GLuint texture, normalMap;
        Instance instance;
        bool inHand = false;      // drawn over the scene, casting no shadow
        bool still = false;       // unchanged a while
        std::uint64_t state = 0;  // a hash of all it is drawn with
        bool tiled = false;       // its picture laid over the world
        unsigned lights = 0;      // the lights that reach it, as bits of lights_
        bool mirrored = false;    // placed turned inside out, so its faces wind the other way

        const GpuMesh* shadowMesh = nullptr;  // what it casts its shadow with

        // Drawn in one call when shaded.
        bool SameBatch(const DrawItem& other) const {
            return transparent == other.transparent && mesh == other.mesh && texture == other.texture &&
                   normalMap == other.normalMap && tiled == other.tiled && lights == other.lights &&
                   mirrored == other.mirrored;
        }
    };
    struct Billboard {
        glm::vec4 positionSize;
        glm::vec4 color;
    };
    struct LightData {
        LightType kind;
        // What the shader takes, in order: where it is, with one over its
        // range; where it points, with how sharp its cone's edge is; its
        // colour times its intensity, with where the edge starts.
        glm::vec4 place, aim, color;
        float range;
        float cosOuter;  // of its cone's outer edge; below -1 for a light all round
    };
    // A run of drawOrder_: the items a pass draws, in batches; and a run of
    // batchOrder_: the merged batches it draws before them.
    struct Pass {
        std::size_t begin = 0, end = 0;
        std::size_t batchBegin = 0, batchEnd = 0;
    };
    // A depth map from a light and what it was drawn from.
    struct ShadowMap {
        int size = 0;
        GLuint framebuffer = 0, depth = 0;
        glm::mat4 matrix{1.0f};      // world to the map's clip space
        std::uint64_t drawnFor = 0;  // a hash of the light and what it sees; 0: never
        Pass pass;                   // what it sees this frame
        glm::vec3 eye{0.0f};         // where the light is
    };
    struct CustomMesh {
        std::uint64_t hash = 0;
        int seenFrame = 0;
        LeveledMesh mesh;
    };

    void Gather(GameObject& object);
    void Collect(Scene* scene);
    const LeveledMesh& MeshFor(const MeshRenderer& renderer);
    // The level of detail to draw, for a mesh `whole` with these coarser
    // levels, kept in `level` from frame to frame.
    const GpuMesh* LevelFor(const std::vector<std::unique_ptr<GpuMesh>>& coarser, int& level, const GpuMesh* whole,
                            float radius, float distance) const;
    void AddDrawItem(const MeshRenderer& renderer, const glm::vec3& eye);
    void PrepareItems(const Camera& camera);
    void MergeStillItems();
    void ChooseLights(const Camera& camera);
    void PlaceShadowMaps(const Camera& camera);
    enum class Takes { All, Opaque, StillOpaque };
    Pass ItemsInView(const glm::mat4& viewProjection, const AreaReach& reach, Takes takes);
    void PreparePasses(const glm::mat4& viewProjection, const glm::vec3& eye);
    void DrawShadowMaps(GLuint target);
    void ReadShadowMapsAhead();
    void DrawShadowMap(ShadowMap& map, GLuint target);
    std::uint64_t LampViewHash(const ShadowMap& map) const;
    void DrawDepth(const glm::mat4& viewProjection, const Pass& pass, bool prepass);
    // What a pass draws: the view's depth, a shadow map's, or the view shaded.
    enum class Draws { ViewDepth, ShadowDepth, Shaded };
    template <class DrawBatch>
    void ForEachBatch(const Pass& pass, Draws draws, DrawBatch&& draw);
    template <class UseBatch>
    void DrawMerged(const Pass& pass, UseBatch&& use);
    void DrawMeshes(const glm::mat4& viewProjection);
    // Which lights reach a sphere: bits of lights_.
    unsigned LightsReaching(const glm::vec3& centre, float radius, std::uint64_t areas) const;
    // Uses the mesh program for a draw and gives it what it has not had yet.
    bool UseMeshProgram(unsigned lights, GLuint texture, bool tiled, GLuint normalMap);
    void SetFrameUniforms(const ShaderProgram& shader);
    void BindShadowMaps();
    bool CreateShadowMap(ShadowMap& map, int size);
    void SizeShadowMap(ShadowMap& map, int size);
    int ShadowMapSize(int atFullScale) const;
    // Readies the framebuffer the view is drawn into at this scale; false
    // when there is none, and the view is drawn straight into the target.
    bool SizeView(int width, int height);
    bool MakeViewFramebuffer(glm::ivec2 size);
    void PutUpView();
    void DrawParticles(const glm::mat4& view, const glm::mat4& projection);
    // A draw call of this many triangles was made: counted, and handed on
    // to a software renderer once enough have gathered.
    void Drawn(int triangles);
    // Solid meshes skip the faces turned away, whichever way theirs wind;
    // anything else shows both sides.
    void CullFor(SolidFacing facing, bool mirrored = false);
    void ForgetUnseenMeshes();
    template <class T>
    static void UploadStream(GLuint buffer, std::size_t& capacity, const std::vector<T>& data);

    TextureCache textures_;
    GpuModels models_;  // imported models, drawn in place of a shape
    MeshPrograms meshPrograms_;
    bool meshReady_ = false;
    // A software renderer rasterizes only what it was handed: on a few
    // cores its threads start on a pass's first draws while the rest are
    // still being sent.
    bool handsOnWork_ = false;
    int trianglesNotHanded_ = 0;
    const MeshPrograms::Program* meshProgram_ = nullptr;  // in use
    glm::mat4 viewProjection_{1.0f};
    ShaderProgram particleShader_, depthShader_, upscaleShader_;
    enum { kTorchMap, kLampMap };
    std::array<ShadowMap, 2> shadowMaps_;
    bool shadowMapsMade_ = true, shadows_ = true;
    bool normalMaps_ = true;
    bool areaCulling_ = true;
    bool passTiming_ = false;
    bool staticBatching_ = true;
    StillnessTracker stillness_;
    StaticBatches staticBatches_;
    AreaMap areaMap_;
    float renderScale_ = 1.0f;
    GLuint viewFramebuffer_ = 0, viewColor_ = 0, viewDepth_ = 0;
    glm::ivec2 viewSize_{0, 0};
    // What Prepare left for Draw.
    bool prepared_ = false;
    bool shadowsDrawn_ = false;
    glm::ivec2 frameSize_{0, 0};
    glm::mat4 view_{1.0f}, projection_{1.0f};
    // Draw left the view in viewFramebuffer_, for a target of putUpSize_.
    bool viewToPutUp_ = false;
    glm::ivec2 putUpSize_{0, 0};
    std::optional<SolidFacing> culling_;  // the fronts GL keeps, as last set; none: not known
    float viewHeight_ = 1.0f;             // of the 3D view being drawn, in its own pixels
    // The view being drawn is mirrored (ours turns our +Z forward into GL's
    // -Z), which turns every winding on screen.
    bool mirroredView_ = false;
    // The first shadowedLights_ of lights_ cast shadows, from these maps.
    int shadowedLights_ = 0;
    std::array<int, 2> shadowMapOf_{};
    const Light* shadowLamp_ = nullptr;
    GLuint instanceBuffer_ = 0, billboardBuffer_ = 0, billboardVao_ = 0, cornerBuffer_ = 0, emptyVao_ = 0;
    std::size_t instanceCapacity_ = 0, billboardCapacity_ = 0;
    // The shapes many renderers share: balls and capsules are hundreds of
    // triangles each, so they have levels of detail too.
    static constexpr int kShapeLevelsAbove = 300;
    std::array<LeveledMesh, 5> shapes_;  // Box .. Capsule; capsules of size 1
    std::map<std::array<float, 3>, LeveledMesh> capsules_;
    std::map<const MeshRenderer*, CustomMesh> customMeshes_;
    struct DrawnLevel {
        int level = 0, seenFrame = 0;
    };
    std::map<const MeshRenderer*, DrawnLevel> drawnLevels_;  // the level each renderer with levels was drawn at

    // Reused every frame.
    Camera* camera_ = nullptr;
    std::vector<const MeshRenderer*> renderers_;
    std::vector<const Light*> sceneLights_;
    std::vector<const ParticleSystem*> particleSystems_;
    std::vector<DrawItem> items_;
    std::vector<std::size_t> drawOrder_;  // indices in items_, pass after pass
    std::vector<BatchPiece> stillPieces_;
    std::vector<const StaticBatches::Batch*> batchOrder_;
    Pass viewPass_, handPass_;
    std::vector<Instance> instances_;
    std::vector<Billboard> billboards_;
    std::vector<LightData> lights_;
    std::vector<std::uint64_t> lightAreas_;  // per light, the areas it shines into
    int directional_ = -1;                   // the one directional light in lights_, if any
    int frame_ = 0;
    bool warnedNoCamera_ = false, warnedNoView_ = false;
    RenderStats stats_;
};

}  // namespace engine
