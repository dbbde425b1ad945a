/*
 * Finds a resource compiled into the program by name and type with a linear search of the embedded
 * table, converts its bytes from Windows-1252 to UTF-8, and caches the text under a "name - type"
 * key for the rest of the run. One mutex covers lookup, conversion and insertion, and the returned
 * reference stays valid because std::map never moves its elements on insertion.
 */
#include "Resources.h"

#include <cstddef>
#include <map>
#include <mutex>

#include "CodePage.h"

namespace qx3 {
namespace detail {
struct EmbeddedResource {
    const char* name;
    const char* type;
    const unsigned char* data;
    std::size_t size;
};
extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;
} // namespace detail

const std::string& GetResourceData(std::string_view name, std::string_view type) {
    static std::mutex mutex;
    static std::map<std::string, std::string, std::less<>> cache;
    std::string key;
    key.reserve(name.size() + type.size() + 3);
    key.append(name).append(" - ").append(type);
    const std::lock_guard lock(mutex);
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    std::string text;
    for (std::size_t i = 0; i < detail::kEmbeddedResourceCount; ++i) {
        const auto& r = detail::kEmbeddedResources[i];
        if (name == r.name && type == r.type) {
            text = Cp1252ToUtf8(
                std::string_view(reinterpret_cast<const char*>(r.data), r.size));
            break;
        }
    }
    // A pair that matches no resource is cached as the empty text too, so the table is searched at
    // most once for each key.
    return cache.emplace(std::move(key), std::move(text)).first->second;
}

} // namespace qx3
