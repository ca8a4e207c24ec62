/*
 * Maps a resource path without an extension to a file under _dir and builds the matching asset
 * from it. Load checks the path, finds the first existing candidate file, settles the kind if Any
 * was asked for, and passes on to one loader per kind. A result takes one of three forms: an
 * asset, missing with the names that were tried, or an error for a file that exists but cannot be
 * used. The methods are const and keep nothing between calls, so every Load reads the disk again.
 */
#include "engine/resources/AssetLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/animation/AnimatorController.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/AudioClip.h"
#include "engine/resources/AudioFileInfo.h"
#include "engine/resources/Font.h"
#include "engine/resources/ImageDecoder.h"
#include "engine/resources/ImageHeader.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/SpriteMeta.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/Texture.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Files larger than this are refused: no resource of this game comes near it.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Leaves asset null and missing false, which is how a caller tells a broken file from an absent
// one.
LoadResult Broken(const std::string& message) {
    LoadResult r;
    r.error = message;
    return r;
}

// Makes a second copy of the file's contents, so a large file is briefly held twice in memory.
std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Anything that parses a document at one of these suffixes.
const char* const kAnyOrder[] = {
    ".prefab.json", ".controller.json", ".png", ".wav", ".ogg", ".json", ".txt", ".ttf"};

// Expects the full suffix, not just the last extension: ".prefab.json" is a prefab, while plain
// ".json" falls through to Text. A ".png" counts as a Sprite, so a request for Any also applies
// the sprite's metadata.
AssetKind KindOfSuffix(const std::string& suffix) {
    if (suffix == ".prefab.json") return AssetKind::Prefab;
    if (suffix == ".controller.json") return AssetKind::AnimatorController;
    if (suffix == ".png") return AssetKind::Sprite;
    if (suffix == ".wav" || suffix == ".ogg") return AssetKind::AudioClip;
    if (suffix == ".ttf") return AssetKind::Font;
    return AssetKind::Text;
}
}  // namespace

bool AssetLoader::SafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    std::stringstream ss(path);
    std::string part;
    // Whole segments are compared, so "a/../b" and "a//b" are refused but "a..b" is accepted.
    while (std::getline(ss, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    // getline yields no empty last part for "a/", so a trailing slash needs its own test.
    return path.back() != '/';
}

std::vector<std::string> AssetLoader::Candidates(AssetKind kind, const std::string& path) {
    switch (kind) {
        case AssetKind::Texture:
        case AssetKind::Sprite:
            return {path + ".png"};
        case AssetKind::AudioClip:
            return {path + ".wav", path + ".ogg"};
        case AssetKind::Text:
            return {path + ".json", path + ".txt"};
        case AssetKind::Prefab:
            return {path + ".prefab.json"};
        case AssetKind::AnimatorController:
            return {path + ".controller.json"};
        case AssetKind::Font:
            return {path + ".ttf"};
        case AssetKind::Any: {
            std::vector<std::string> all;
            // Order decides when several files share a base name: with both x.png and x.wav
            // present, Any picks x.png.
            for (const char* s : kAnyOrder) all.push_back(path + s);
            return all;
        }
    }
    return {};
}

std::string AssetLoader::Find(AssetKind kind, const std::string& path) const {
    for (auto& c : Candidates(kind, path)) {
        std::error_code ec;
        // The error_code overload does not throw; a failed query counts as "not there", as does a
        // directory with a matching name.
        if (fs::is_regular_file(fs::path(_dir) / c, ec)) return c;
    }
    return {};
}

// Tests only that a file is present. Load can still fail on its contents.
bool AssetLoader::Exists(AssetKind kind, const std::string& path) const {
    return SafePath(path) && !Find(kind, path).empty();
}

bool AssetLoader::Read(const std::string& file, std::string& out) const {
    fs::path full = fs::path(_dir) / file;
    std::error_code ec;
    auto size = fs::file_size(full, ec);
    // The limit is 64 * 1024 * 1024 = 67108864 bytes, and a file of exactly that size is still
    // read. Checking before the allocation keeps an oversized file from being loaded at all.
    if (ec || size > kMaxFileBytes) return false;
    std::ifstream in(full, std::ios::binary);
    if (!in) return false;
    out.assign(static_cast<size_t>(size), '\0');
    in.read(out.data(), static_cast<std::streamsize>(size));
    // Fails if fewer bytes arrive than file_size promised, for instance when the file shrank in
    // between. An empty file succeeds with an empty string.
    return static_cast<bool>(in) || in.gcount() == static_cast<std::streamsize>(size);
}

LoadResult AssetLoader::Load(AssetKind kind, const std::string& path) const {
    LoadResult r;
    if (!SafePath(path))
        return Broken("refused resource path \"" + path +
                      "\": paths are relative and stay inside the resources folder");
    std::string file = Find(kind, path);
    if (file.empty()) {
        r.missing = true;
        // For an AudioClip "hit" this gives "hit.wav, hit.ogg".
        for (auto& c : Candidates(kind, path)) r.looked += (r.looked.empty() ? "" : ", ") + c;
        return r;
    }
    // Candidates are the path plus a suffix, so cutting off path.size() characters leaves the
    // suffix: "ui/menu.prefab.json" minus the 7 of "ui/menu" is ".prefab.json".
    if (kind == AssetKind::Any) kind = KindOfSuffix(file.substr(path.size()));
    switch (kind) {
        case AssetKind::Texture:
            r = Texture(path);
            break;
        case AssetKind::Sprite:
            r = Sprite(path);
            break;
        case AssetKind::AudioClip:
            r = Audio(path);
            break;
        case AssetKind::Text:
            r = Text(path);
            break;
        case AssetKind::Prefab:
        case AssetKind::AnimatorController:
            r = Document(kind, path);
            break;
        case AssetKind::Font:
            r = Font(path);
            break;
        // Not reached, since KindOfSuffix has already replaced Any with a concrete kind; listed so
        // that the switch names every enumerator.
        case AssetKind::Any:
            break;
    }
    if (r.asset) r.asset->SetPath(path);
    return r;
}

LoadResult AssetLoader::Texture(const std::string& path) const {
    std::string file = path + ".png", text;
    if (!Read(file, text)) return Broken(file + ": cannot be read");
    std::vector<uint8_t> bytes = Bytes(text);
    LoadResult r;
    // The engine:: prefix is needed because the member function Texture hides the class of that
    // name here.
    std::shared_ptr<engine::Texture> tex;
    if (_decoder) {
        DecodedImage img;
        std::string error;
        if (!_decoder->Decode(bytes, img, error)) return Broken(file + ": " + error);
        tex = std::make_shared<engine::Texture>(img.width, img.height, std::move(img.rgba));
    } else {
        // Without a decoder only the size is read from the PNG header, and the texture is made
        // with its dimensions but no pixels.
        int w = 0, h = 0;
        if (!ImageHeader::ReadPngSize(bytes, w, h)) return Broken(file + ": not a PNG image");
        tex = std::make_shared<engine::Texture>(w, h);
    }
    tex->SetFilePath((fs::path(_dir) / file).string());
    // Set here because Load stamps only the outermost asset: for a sprite that is the Sprite, and
    // its texture would be left without a path.
    tex->SetPath(path);
    r.asset = tex;
    return r;
}

LoadResult AssetLoader::Sprite(const std::string& path) const {
    LoadResult r = Texture(path);
    if (!r.asset) return r;
    // The static cast holds because Texture puts nothing but an engine::Texture into asset.
    auto sprite =
        std::make_shared<engine::Sprite>(std::static_pointer_cast<engine::Texture>(r.asset));
    std::string meta = path + ".sprite.json", text;
    std::error_code ec;
    // The metadata file is optional: without "x.sprite.json" the sprite stays as constructed from
    // its texture. Once the file exists, a fault in it fails the whole sprite.
    if (fs::is_regular_file(fs::path(_dir) / meta, ec)) {
        std::string error;
        if (!Read(meta, text)) return Broken(meta + ": cannot be read");
        if (!SpriteMeta::Apply(text, meta, *sprite, error)) return Broken(error);
    }
    r.asset = sprite;
    return r;
}

LoadResult AssetLoader::Audio(const std::string& path) const {
    // Load knows that a candidate exists but does not pass on which one, so it is looked up again.
    // The order is the same under Any, ".wav" before ".ogg", so both lookups agree.
    std::string file = Find(AssetKind::AudioClip, path), text, error;
    if (!Read(file, text)) return Broken(file + ": cannot be read");
    AudioFormat format;
    // The length test keeps size() - 4 from wrapping around. For "hit.wav", 7 characters long, the
    // comparison starts at 3.
    bool wav = file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0;
    bool ok = wav ? AudioFileInfo::ReadWav(Bytes(text), format, error)
                  : AudioFileInfo::ReadOgg(Bytes(text), format, error);
    if (!ok) return Broken(file + ": " + error);
    // Only the format is taken from the bytes. samples stays empty, and a backend works from
    // filePath in the way that load tells it.
    auto clip = std::make_shared<AudioClip>();
    clip->length = format.length;
    clip->channels = format.channels;
    clip->frequency = format.frequency;
    clip->filePath = (fs::path(_dir) / file).string();
    // Ogg Vorbis files are the music: streamed. WAV files are effects: decoded whole.
    clip->load = wav ? AudioLoad::Decoded : AudioLoad::Streamed;
    LoadResult r;
    r.asset = clip;
    return r;
}

LoadResult AssetLoader::Text(const std::string& path) const {
    // With both files present, ".json" is taken before ".txt".
    std::string file = Find(AssetKind::Text, path), text;
    if (!Read(file, text)) return Broken(file + ": cannot be read");
    LoadResult r;
    r.asset = std::make_shared<TextAsset>(std::move(text));
    return r;
}

LoadResult AssetLoader::Document(AssetKind kind, const std::string& path) const {
    // Both kinds handled here have exactly one candidate, so front() is the file that Load found.
    std::string file = Candidates(kind, path).front(), text, error;
    if (!Read(file, text)) return Broken(file + ": cannot be read");
    LoadResult r;
    if (kind == AssetKind::Prefab)
        r.asset = Prefab::Parse(text, file, error);
    else
        r.asset = AnimatorController::Parse(text, file, error);
    if (!r.asset) r.error = error;
    return r;
}

// The font file is not opened, so a damaged one still gives an asset here, and the size limit in
// Read does not apply.
LoadResult AssetLoader::Font(const std::string& path) const {
    auto font = std::make_shared<engine::Font>();
    font->filePath = (fs::path(_dir) / (path + ".ttf")).string();
    LoadResult r;
    r.asset = font;
    return r;
}

}  // namespace engine
