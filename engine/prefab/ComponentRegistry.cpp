/*
 * Keeps one process-wide table from component type to reader and field list, guarded by a mutex.
 * Public calls reach it through TheTable, which fills in the built-in readers on first use, while
 * the built-ins themselves write through RawTable. Lookups return copies, so the lock is released
 * before a caller runs a reader, and that reader may use the registry itself.
 */
#include "engine/prefab/ComponentRegistry.h"

#include <map>
#include <mutex>

#include "engine/prefab/BuiltinComponents.h"

namespace engine {

namespace {
struct Entry {
    ComponentReader reader;
    std::vector<FieldRule> fields;
};

struct Table {
    std::mutex mutex;
    std::map<std::string, Entry> entries;
};

// Being local to the function, the table is created at first use, so it also works for
// registrations made during static initialisation.
Table& RawTable() {
    static Table table;
    return table;
}

// The engine's own readers are there before anyone asks.
Table& TheTable() {
    // Set-up must finish before a caller takes the table's mutex, because each built-in
    // registration locks that mutex too.
    static std::once_flag once;
    std::call_once(once, [] { BuiltinComponents::RegisterAll(); });
    return RawTable();
}

void Put(Table& t, const std::string& type, ComponentReader reader, std::vector<FieldRule> fields) {
    std::lock_guard lock(t.mutex);
    // Assignment replaces an existing entry whole, so the old field list goes together with the
    // old reader.
    t.entries[type] = Entry{std::move(reader), std::move(fields)};
}
}  // namespace

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Any:
            return "value";
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Number:
            return "number";
        case FieldKind::Integer:
            return "integer";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec2:
            return "vec2 [x, y]";
        case FieldKind::Vec3:
            return "vec3 [x, y, z]";
        case FieldKind::Color:
            return "colour (\"#RRGGBB[AA]\" or [r, g, b(, a)])";
        case FieldKind::Array:
            return "array";
        case FieldKind::Object:
            return "object";
        case FieldKind::Sprite:
            return "sprite path (string or null)";
        case FieldKind::AudioClip:
            return "audio clip path (string or null)";
        case FieldKind::Controller:
            return "controller path (string or null)";
        case FieldKind::Font:
            return "font path (string or null)";
    }
    // Reached only by a number cast to FieldKind that matches no enumerator.
    return "value";
}

void ComponentRegistry::Register(const std::string& type, ComponentReader reader,
                                 std::vector<FieldRule> fields) {
    // Built-ins register through the raw table while the once-flag runs.
    Put(TheTable(), type, std::move(reader), std::move(fields));
}

void BuiltinComponents::Put(const std::string& type, ComponentReader reader,
                            std::vector<FieldRule> fields) {
    // The qualified name is needed: inside this class a plain Put would find the member and not
    // the helper above.
    engine::Put(RawTable(), type, std::move(reader), std::move(fields));
}

bool ComponentRegistry::Has(const std::string& type) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    return t.entries.count(type) != 0;
}

ComponentReader ComponentRegistry::Reader(const std::string& type) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(type);
    return it == t.entries.end() ? ComponentReader{} : it->second.reader;
}

std::vector<FieldRule> ComponentRegistry::Fields(const std::string& type) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(type);
    return it == t.entries.end() ? std::vector<FieldRule>{} : it->second.fields;
}

std::vector<std::string> ComponentRegistry::Types() {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    std::vector<std::string> out;
    // The map is walked in key order, so the names come out sorted.
    for (auto& [k, v] : t.entries) out.push_back(k);
    return out;
}

}  // namespace engine
