/*
 * Finds content files by resource path and keeps parsed JSON and typed assets in one process-wide
 * state. Locate checks the path's text, looks for a file, then checks where its links lead;
 * LoadJson reads through it and caches the document. Typed assets are put in by StoreAsset and
 * found again by KnownAsset. ClearCache and Forget drop entries and raise the epoch, so anyone
 * holding on to a looked-up asset can compare epochs to learn that it may be stale.
 */
#include "engine/resources/resources.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/resources/json_reader.hpp"
#include "engine/resources/load_report.hpp"

namespace engine::resources {
namespace {

// Assets by type and path, looked up by a path that is not a string of its own: an animation shows a
// cached sprite every few frames, and that must not allocate.
struct AssetKeyLess {
    using is_transparent = void;
    // Either side may hold a string or a string_view; both compare as views, so a lookup orders
    // exactly as the stored keys do.
    template <class A, class B>
    bool operator()(const std::pair<std::type_index, A>& a, const std::pair<std::type_index, B>& b) const {
        if (a.first != b.first) return a.first < b.first;
        return std::string_view(a.second) < std::string_view(b.second);
    }
};

struct ResourceState {
    std::filesystem::path root = "content";
    // The root with every link resolved; empty until first needed.
    std::filesystem::path resolvedRoot;
    // Shared, so a document a caller still holds outlives its removal from the cache.
    std::map<std::string, std::shared_ptr<const nlohmann::json>> json;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, AssetKeyLess> assets;
    uint64_t loads = 0;  // assets stored so far
    uint64_t epoch = 0;  // bumped when cached assets are dropped
    // Resource paths refused for resolving outside the root, each logged once.
    std::set<std::string, std::less<>> refusedLinks;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Whether a file found under the root is really inside it: a link (or a linked folder on the way) that
// leads elsewhere would let a content file read anything the player can read.
bool ResolvesInsideRoot(const std::filesystem::path& file, std::string_view resourcePath) {
    ResourceState& state = State();
    std::error_code ec;
    // canonical needs an existing path and gives an empty one on failure, so a missing root is
    // tried again on the next call instead of being remembered.
    if (state.resolvedRoot.empty()) state.resolvedRoot = std::filesystem::canonical(state.root, ec);
    std::filesystem::path resolved = std::filesystem::canonical(file, ec);
    if (!ec && !state.resolvedRoot.empty()) {
        // With the root /game/content, /game/content/a.json gives "a.json" and passes, while
        // /game/content2/a.json gives "../content2/a.json" and is refused. Comparing whole path
        // parts is what tells those two folders apart; a plain prefix test would not.
        std::filesystem::path inside = resolved.lexically_relative(state.resolvedRoot);
        if (!inside.empty() && *inside.begin() != "..") return true;
    }
    if (state.refusedLinks.insert(std::string(resourcePath)).second) {
        log::Error("resources: refused \"" + std::string(resourcePath) + "\": " + file.string() +
                   " leads outside the content root" + (ec ? "" : " (to " + resolved.string() + ")"));
    }
    return false;
}

}  // namespace

// Cache keys do not include the root, so entries read under the old one must go, along with its
// resolved form.
void SetContentRoot(const std::filesystem::path& root) {
    State().root = root;
    State().resolvedRoot.clear();
    ClearCache();
}

const std::filesystem::path& ContentRoot() {
    return State().root;
}

bool IsSafeResourcePath(std::string_view resourcePath) {
    // Backslashes and colons are refused on every platform, though only some read them as
    // separators or drives, so a path is accepted everywhere or nowhere. A zero character would
    // end the name early once it reached the system.
    bool safe = !resourcePath.empty() && resourcePath.find('\0') == std::string_view::npos &&
                resourcePath.find('\\') == std::string_view::npos &&
                resourcePath.find(':') == std::string_view::npos;
    if (safe) {
        std::filesystem::path p{std::string(resourcePath)};
        safe = p.is_relative() && !p.has_root_name() && !p.has_root_directory();
        // Only a whole ".." part counts: "a..b" passes, but "maps/../a" is refused even though it
        // would stay inside.
        for (const auto& part : p)
            safe = safe && part != "..";
    }
    if (!safe)
        log::Error("resources: refused the resource path \"" + std::string(resourcePath) +
                   "\" (it leaves the content root)");
    return safe;
}

std::optional<std::filesystem::path> Locate(std::string_view resourcePath,
                                            std::initializer_list<std::string_view> extensions) {
    if (!IsSafeResourcePath(resourcePath)) return std::nullopt;
    std::filesystem::path base = ContentRoot() / std::string(resourcePath);
    std::error_code ec;
    auto inside = [&](std::filesystem::path file) -> std::optional<std::filesystem::path> {
        if (!ResolvesInsideRoot(file, resourcePath)) return std::nullopt;
        return file;
    };
    // Extensions are appended, not swapped in, so "hero.v2" with ".json" looks for "hero.v2.json".
    // They are tried in the given order and the bare path last. The first existing file decides:
    // if it leads outside the root, the search ends with nothing.
    for (std::string_view ext : extensions) {
        std::filesystem::path candidate = base;
        candidate += std::string(ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return inside(std::move(candidate));
    }
    if (std::filesystem::is_regular_file(base, ec)) return inside(std::move(base));
    return std::nullopt;
}

std::shared_ptr<const nlohmann::json> LoadJson(std::string_view resourcePath, std::string_view kind) {
    std::string key(resourcePath);
    ResourceState& state = State();
    // Only parsed documents are cached; a missing or broken file is tried again on each call. The
    // kind is checked after the cache, since one document may be asked for under different kinds,
    // and a mismatch leaves it cached.
    auto cached = state.json.find(key);
    std::shared_ptr<const nlohmann::json> doc;
    if (cached != state.json.end()) {
        doc = cached->second;
    } else {
        auto file = Locate(resourcePath, {".json"});
        if (!file) return nullptr;  // callers say what was missing
        std::ifstream in(*file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string fault;
        auto parsed = ParseJsonText(text.str(), fault);
        if (!parsed) {
            ReportLoadProblem(file->string(), "", fault);
            return nullptr;
        }
        doc = std::make_shared<const nlohmann::json>(std::move(*parsed));
        state.json[key] = doc;
    }
    if (!kind.empty()) {
        auto k = doc->find("kind");
        // The order matters: each test guards the next, and reading a kind that is not a string
        // would throw.
        if (!doc->is_object() || k == doc->end() || !k->is_string() || k->get<std::string>() != kind) {
            ReportLoadProblem(key, "", "expected a \"" + std::string(kind) + "\" asset");
            return nullptr;
        }
    }
    return doc;
}

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> result;
    if (!IsSafeResourcePath(folder)) return result;
    std::filesystem::path dir = ContentRoot() / std::string(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return result;
    for (auto it = std::filesystem::recursive_directory_iterator(
             dir, std::filesystem::directory_options::follow_directory_symlink, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file()) continue;
        std::string name = it->path().filename().string();
        // The name must be at least as long as the extension before its tail is compared, or the
        // subtraction would wrap.
        if (name.size() < extension.size() ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        // Lexically: the name is the path below the root as written; loading it checks where it leads.
        std::filesystem::path rel = it->path().lexically_relative(ContentRoot());
        std::string s = rel.generic_string();
        // For the extension ".json", content/maps/a.json under the root "content" is listed as
        // "maps/a", which Locate finds again given the same extension.
        result.push_back(s.substr(0, s.size() - extension.size()));
    }
    // Directories are walked in no set order; sorting makes the list the same on each run.
    std::sort(result.begin(), result.end());
    return result;
}

void ClearCache() {
    State().json.clear();
    State().assets.clear();
    State().refusedLinks.clear();
    ++State().epoch;
}

// Drops the document and the assets of every type under exactly this spelling of the path. The
// epoch rises even when nothing was cached.
void Forget(std::string_view resourcePath) {
    ResourceState& state = State();
    std::string key(resourcePath);
    state.json.erase(key);
    std::erase_if(state.assets, [&](const auto& entry) { return entry.first.second == key; });
    state.refusedLinks.erase(key);
    ++state.epoch;
}

uint64_t LoadCount() {
    return State().loads;
}

uint64_t CacheEpoch() {
    return State().epoch;
}

namespace detail {
// The pointer is to the cache's own slot. It survives other assets being stored, but not the
// removal of its entry by ClearCache or Forget.
const std::shared_ptr<void>* KnownAsset(std::type_index type, std::string_view path) {
    auto& assets = State().assets;
    auto it = assets.find(std::pair<std::type_index, std::string_view>(type, path));
    return it == assets.end() ? nullptr : &it->second;
}
// Replaces an asset already stored under the same type and path, and counts that as a load as
// well.
void StoreAsset(std::type_index type, const std::string& path, std::shared_ptr<void> asset) {
    State().assets[{type, path}] = std::move(asset);
    ++State().loads;
}
// `fn` runs in the middle of the walk, so it must not call ClearCache or Forget: erasing the
// current entry would break the iteration.
void ForEachCachedAsset(std::type_index type, const std::function<void(const std::shared_ptr<void>&)>& fn) {
    for (const auto& [key, asset] : State().assets) {
        if (key.first == type) fn(asset);
    }
}
void ReportEscapedFault(const std::string& path, const std::exception& fault) {
    ReportEscapedLoadFault(path, fault);
}
}  // namespace detail

}  // namespace engine::resources
