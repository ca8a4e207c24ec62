/*
 * Turns the JSON entries of the engine's own components into live components and declares which
 * keys each entry may hold. A reader adds its component to the object first and then fills in the
 * fields through the context, which also takes the error reports. RegisterAll ties each type name
 * to its reader and field list, so a key added to a reader has to be added to its list as well, or
 * documents using it are rejected when they are checked.
 */
#include "engine/prefab/BuiltinComponents.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/JsonValues.h"
#include "engine/prefab/PrefabContext.h"
#include "engine/resources/AudioClip.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/UiComponents.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

namespace {
using json = nlohmann::json;
using K = FieldKind;

void ReadSpriteRenderer(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* r = o.AddComponent<SpriteRenderer>();
    r->sprite = ctx.LoadSprite(j, "sprite");
    // The component's present colour is handed in as the fallback, so its default is set in one
    // place, the component class. The fields below use fixed fallbacks instead.
    r->color = ctx.ReadColor(j, "color", r->color);
    r->sortingOrder = ctx.ReadInt(j, "sortingOrder", 0);
    r->flipX = ctx.ReadBool(j, "flipX", false);
    r->flipY = ctx.ReadBool(j, "flipY", false);
}

void ReadAnimator(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* a = o.AddComponent<Animator>();
    a->speed = ctx.ReadFloat(j, "speed", 1);
    a->keepStateOnDisable = ctx.ReadBool(j, "keepStateOnDisable", false);
    // The controller is set last, when speed and keepStateOnDisable already hold their values from
    // the document.
    a->SetController(ctx.LoadController(j, "controller"));
}

// A number or [min, max].
void ReadRange(const json& j, const char* key, PrefabContext& ctx, float& min, float& max) {
    // On entry min and max hold the component's own range, and a missing or null key leaves them
    // that way. A value of the wrong shape is reported under its key, and reading goes on with the
    // next field.
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!JsonValues::ToRange(*it, min, max)) ctx.Error(key, "expected a number or [min, max]");
}

void ReadParticles(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* p = o.AddComponent<ParticleSystem>();
    p->duration = ctx.ReadFloat(j, "duration", p->duration);
    p->looping = ctx.ReadBool(j, "looping", p->looping);
    p->playOnAwake = ctx.ReadBool(j, "playOnAwake", p->playOnAwake);
    p->rateOverTime = ctx.ReadFloat(j, "rateOverTime", p->rateOverTime);
    // A missing list, or a value that is not an array, adds no bursts.
    if (auto it = j.find("bursts"); it != j.end() && it->is_array())
        for (auto& b : *it) {
            ParticleBurst burst;
            burst.time = ctx.ReadFloat(b, "time", 0);
            burst.count = ctx.ReadInt(b, "count", 0);
            p->bursts.push_back(burst);
        }
    ReadRange(j, "startLifetime", ctx, p->startLifetimeMin, p->startLifetimeMax);
    ReadRange(j, "startSpeed", ctx, p->startSpeedMin, p->startSpeedMax);
    ReadRange(j, "startSize", ctx, p->startSizeMin, p->startSizeMax);
    p->startColor = ctx.ReadColor(j, "startColor", p->startColor);
    if (auto it = j.find("colorOverLife"); it != j.end()) {
        // The order of the tests matters: the value must be known to be an array of exactly two
        // before elements 0 and 1 are touched. Unlike the ranges above, an explicit null is an
        // error here; only leaving the key out keeps the default colours.
        if (!it->is_array() || it->size() != 2 || !JsonValues::ToColor((*it)[0], p->colorStart) ||
            !JsonValues::ToColor((*it)[1], p->colorEnd))
            ctx.Error("colorOverLife", "expected [colour at birth, colour at death]");
    }
    p->gravity = ctx.ReadVec2(j, "gravity", p->gravity);
    p->angle = ctx.ReadFloat(j, "angle", p->angle);
    p->spread = ctx.ReadFloat(j, "spread", p->spread);
    p->radius = ctx.ReadFloat(j, "radius", p->radius);
    p->maxParticles = ctx.ReadInt(j, "maxParticles", p->maxParticles);
    p->sprite = ctx.LoadSprite(j, "sprite");
    p->sortingOrder = ctx.ReadInt(j, "sortingOrder", 0);
}

void ReadAudioSource(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* a = o.AddComponent<AudioSource>();
    a->clip = ctx.LoadClip(j, "clip");
    a->SetVolume(ctx.ReadFloat(j, "volume", 1));
    a->loop = ctx.ReadBool(j, "loop", false);
    a->playOnAwake = ctx.ReadBool(j, "playOnAwake", false);
}

void ReadCamera(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* c = o.AddComponent<Camera>();
    c->orthographicSize = ctx.ReadFloat(j, "orthographicSize", c->orthographicSize);
    c->backgroundColor = ctx.ReadColor(j, "backgroundColor", c->backgroundColor);
    // A camera without a role counts as "main". An unknown role is reported and leaves the
    // component's role as it was, and the depth is still read.
    std::string role = ctx.ReadString(j, "role", "main");
    if (role == "main")
        c->role = Camera::Role::Main;
    else if (role == "background")
        c->role = Camera::Role::Background;
    else if (role == "other")
        c->role = Camera::Role::Other;
    else
        ctx.Error("role", "expected \"main\", \"background\" or \"other\"");
    c->depth = ctx.ReadInt(j, "depth", 0);
}
}  // namespace

// Runs inside the registry's one-time set-up, so entries must go in through Put.
// ComponentRegistry::Register would wait for that same set-up to finish.
void BuiltinComponents::RegisterAll() {
    Put("SpriteRenderer", ReadSpriteRenderer,
        {{"sprite", K::Sprite},
         {"color", K::Color},
         {"sortingOrder", K::Integer},
         {"flipX", K::Bool},
         {"flipY", K::Bool}});
    Put("Animator", ReadAnimator,
        {{"controller", K::Controller}, {"speed", K::Number}, {"keepStateOnDisable", K::Bool}});
    // The three start ranges are declared as Any because they take either a number or a pair;
    // ReadRange checks their shape instead.
    Put("ParticleSystem", ReadParticles,
        {{"duration", K::Number},
         {"looping", K::Bool},
         {"playOnAwake", K::Bool},
         {"rateOverTime", K::Number},
         {"bursts", K::Array},
         {"startLifetime", K::Any},
         {"startSpeed", K::Any},
         {"startSize", K::Any},
         {"startColor", K::Color},
         {"colorOverLife", K::Array},
         {"gravity", K::Vec2},
         {"angle", K::Number},
         {"spread", K::Number},
         {"radius", K::Number},
         {"maxParticles", K::Integer},
         {"sprite", K::Sprite},
         {"sortingOrder", K::Integer}});
    Put("AudioSource", ReadAudioSource,
        {{"clip", K::AudioClip},
         {"volume", K::Number},
         {"loop", K::Bool},
         {"playOnAwake", K::Bool}});
    Put("Camera", ReadCamera,
        {{"orthographicSize", K::Number},
         {"backgroundColor", K::Color},
         {"role", K::String},
         {"depth", K::Integer}});
    // Put is private, so its address is passed on to let the UI readers enter the table by the
    // same route during set-up.
    UiComponents::RegisterAll(&BuiltinComponents::Put);
}

}  // namespace engine
