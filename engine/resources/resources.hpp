#pragma once
// Resources by path under the content root ("Prefabs/UI/Panel/StartPanel"). A path that would leave the
// root (absolute, "..", a drive or a NUL) is refused with a log line, and so is a file that is, or lies
// in a folder that is, a link to somewhere outside the root. Parsed JSON and loaded assets are cached by
// path; so are failed loads, whose fault is logged once.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

namespace resources {

void SetContentRoot(const std::filesystem::path& root);
const std::filesystem::path& ContentRoot();

// Whether a resource path stays below the content root; logs and returns false otherwise.
bool IsSafeResourcePath(std::string_view resourcePath);

// The file of a resource path: the path itself if it exists as given, else with the first extension that
// exists. Nothing when the path is unsafe, the file resolves outside the root (one log line per path),
// or no such file exists (no log line for a plain miss).
std::optional<std::filesystem::path> Locate(std::string_view resourcePath,
                                            std::initializer_list<std::string_view> extensions);

// A JSON asset: the file "<path>.json" (or the path itself), parsed once. With `kind` given, the
// document's top-level "kind" must match. A bad file logs one line naming it and the fault.
std::shared_ptr<const nlohmann::json> LoadJson(std::string_view resourcePath, std::string_view kind = {});

// Resource paths (without extension) of the files with the extension below a folder, sorted.
std::vector<std::string> List(std::string_view folder, std::string_view extension);

void ClearCache();
// Drops what is cached for one resource path (its JSON, its assets of every type, a failed load), so
// that the next load reads the file again.
void Forget(std::string_view resourcePath);

namespace detail {
// What is known of an asset: nullptr when it was never loaded, else the asset, empty when its load
// failed.
const std::shared_ptr<void>* KnownAsset(std::type_index type, std::string_view path);
// An empty asset records a failed load.
void StoreAsset(std::type_index type, const std::string& path, std::shared_ptr<void> asset);
void ForEachCachedAsset(std::type_index type, const std::function<void(const std::shared_ptr<void>&)>& fn);
// Reports a fault that escaped an asset's loader.
void ReportEscapedFault(const std::string& path, const std::exception& fault);
}  // namespace detail

}  // namespace resources

// How an asset type is loaded; each asset type specialises it:
//   template <> struct AssetLoader<Sprite> { static std::shared_ptr<Sprite> Load(std::string_view path); };
template <class T>
struct AssetLoader;

namespace resources {
// Counts the assets stored in the cache so far: changes whenever something new was loaded.
uint64_t LoadCount();
// Changes whenever cached assets may have been dropped (ClearCache, Forget): an asset kept from an earlier
// Load is the one Load answers now as long as this stays the same.
uint64_t CacheEpoch();
// Every cached asset of a type.
template <class T, class Fn>
void ForEachCached(Fn&& fn) {
    detail::ForEachCachedAsset(typeid(T), [&](const std::shared_ptr<void>& asset) {
        if (asset) fn(*std::static_pointer_cast<const T>(asset));
    });
}

// Loads (or returns the cached) asset of a type at a resource path; nullptr if it cannot be loaded (the
// loader has logged why, the first time: a failed load is not tried again, so an asset looked up every
// frame does not log every frame).
template <class T>
std::shared_ptr<const T> Load(std::string_view resourcePath) {
    if (const std::shared_ptr<void>* known = detail::KnownAsset(typeid(T), resourcePath))
        return std::static_pointer_cast<const T>(*known);
    const std::string key(resourcePath);
    std::shared_ptr<T> asset;
    try {
        asset = AssetLoader<T>::Load(resourcePath);
    } catch (const std::exception& fault) {
        // The readers check every value they take; this only keeps a fault they missed from ending
        // the game.
        detail::ReportEscapedFault(key, fault);
    }
    detail::StoreAsset(typeid(T), key, asset);
    return asset;
}
}  // namespace resources

}  // namespace engine
