/*
 * Loads, checks and hands out the static JSON document. Root starts one lazy load, from the file
 * given to UseFile or else from the resource, and both routes end in Init, which parses the text,
 * logs the checker's problems and keeps the raw tree beside the typed records. Val walks the tree
 * and Document returns the records, both after going through Root.
 */
#include "game/services/Statics.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/TextAsset.h"
#include "game/rules/StaticDocument.h"
#include "game/services/CachedResources.h"

namespace roadmend {

namespace {

// The run's document, kept by the runtime.
struct StaticsState {
    std::unique_ptr<Statics::Node> statics;
    // Set and cleared together with the raw tree, so the two are either both present or both
    // absent.
    std::unique_ptr<StaticDocument> document;
    // A designer's own document, read in place of the resource when set.
    std::string sourceFile;
    // The lazy load is tried once: a broken or missing document is not re-read and re-reported
    // on every lookup.
    bool lazyTried = false;
};

StaticsState& S() {
    return engine::RuntimeState<StaticsState>();
}

template <typename Keys>
const Statics::Node* Walk(const Statics::Node* node, const Keys& keys) {
    for (const auto& key : keys) {
        // Tested before each step, so an array or plain value in the middle of a path gives null.
        // An empty key list returns the root itself.
        if (!node || !node->is_object()) return nullptr;
        auto it = node->find(std::string_view(key));
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

bool LoadSourceFile() {
    std::ifstream in(S().sourceFile, std::ios::binary);
    std::ostringstream text;
    if (in.is_open()) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        engine::Log::Error("Static data file " + S().sourceFile +
                           " cannot be read: no stages or cars this run");
        return false;
    }
    // Problems name the file without its folders: "levels/mine.json" is reported as "mine.json".
    return Statics::Init(text.str(), std::filesystem::path(S().sourceFile).filename().string());
}

}  // namespace

bool Statics::Init(const std::string& staticText, const std::string& fileName) {
    // Dropped before the parse, so a rejected text leaves no document instead of the earlier one.
    // Pointers that Val and Document gave out are no longer valid from here on.
    S().statics.reset();
    S().document.reset();
    Node parsed;
    core::JsonPlaces places;
    std::string error;
    if (!StaticDocument::Parse(staticText, parsed, places, error, fileName)) {
        engine::Log::Error(error);
        return false;
    }
    // Checked once, here: every problem is logged and the game plays what it can.
    auto checks = std::make_unique<StaticDocument>();
    // The checker has to read the tree before it is moved into the state below.
    checks->Read(parsed, places, fileName);
    for (const StaticProblem& problem : checks->problems()) engine::Log::Error(problem.Text());
    S().statics = std::make_unique<Node>(std::move(parsed));
    S().document = std::move(checks);
    return true;
}

const Statics::Node* Statics::Val(std::initializer_list<std::string_view> keys) {
    return Walk(Root(), keys);
}

const Statics::Node* Statics::Val(const std::vector<std::string>& keys) {
    return Walk(Root(), keys);
}

const StaticDocument* Statics::Document() {
    // Called for its side effect: the lazy load fills the document returned on the next line.
    Root();
    return S().document.get();
}

bool Statics::IsOne(const Node* node) {
    return node && StaticDocument::IsOne(*node);
}

void Statics::Reset() {
    engine::DropRuntimeState<StaticsState>();
}

const Statics::Node* Statics::Root() {
    if (!S().statics && !S().lazyTried) {
        S().lazyTried = true;
        LoadDocument();
    }
    return S().statics.get();
}

void Statics::UseFile(const std::string& path) {
    S().sourceFile = path;
    S().statics.reset();
    S().document.reset();
    // Lets the next lookup load from the new source even when an earlier try had failed.
    S().lazyTried = false;
}

const std::string& Statics::SourceFile() {
    return S().sourceFile;
}

bool Statics::Load() {
    if (!S().sourceFile.empty()) return LoadSourceFile();
    const std::string path(_staticDataPath);
    auto text = CachedResources::Load<engine::TextAsset>(path);
    if (!text) {
        engine::Log::Error("No static data at \"" + path + "\": no stages or cars this run");
        return false;
    }
    return Init(text->text);
}

void Statics::LoadDocument() {
    if (!S().sourceFile.empty()) {
        LoadSourceFile();
        return;
    }
    // A missing resource is reported by the loader; every path then reads absent.
    if (auto text = CachedResources::Load<engine::TextAsset>(std::string(_staticDataPath)))
        Init(text->text);
}

}  // namespace roadmend
