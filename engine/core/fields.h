/*
 * Lets one Reflect function serve both loading and saving. Each call of operator() lands in Visit,
 * which, by mode, stores the field in the JSON node or looks it up there, with the Read or Write
 * overload picked by the field's C++ type. Lists go element by element and records open a nested
 * Fields on the same context, so paths and errors work at any depth. A bad value is reported to
 * the context and the walk continues with the next field.
 */
#pragma once
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/operations.h"

namespace engine {

// An authored range; a value read outside it is reported and clamped.
struct Range {
    // Both ends are allowed values. They are doubles so that one type serves integer and
    // floating-point fields.
    double min, max;
};

// Resolves references and reports bad data while fields are read or written.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Returns null when nothing matches; the reader then reports the path as an error.
    virtual GameObject* ResolveObject(std::string_view path) = 0;
    virtual std::string PathOf(const GameObject* object) = 0;
    virtual void Error(const std::string& fieldPath, const std::string& message) = 0;
};

// Declared ahead because the Record concept already names it.
class Fields;

// A plain record (not a component) with a field list.
template <class T>
concept Record = requires(T& t, Fields& f) {
    t.Reflect(f);
}
&&!std::is_base_of_v<Component, T>;

// The component class must be complete wherever its pointer is reflected, as is_base_of needs its
// definition.
template <class T>
concept ComponentPointer = std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>;

// The one list of a component's or record's fields, walked to read them from
// a scene file or to write them out:
//   void Reflect(engine::Fields& f) override { f("state", state); f("Minutes", Minutes, {0, 60}); }
class Fields {
public:
    enum class Mode { Read, Write };
    using json = nlohmann::json;

    // Node and context are held by reference and must outlive this object. The path is the prefix
    // for error messages, empty at the top level.
    Fields(Mode mode, json& node, FieldContext& context, std::string path = "")
        : mode_(mode), node_(node), context_(context), path_(std::move(path)) {}

    bool reading() const { return mode_ == Mode::Read; }
    bool writing() const { return mode_ == Mode::Write; }

    template <class T>
    void operator()(std::string_view name, T& value) {
        Visit(name, value, nullptr);
    }
    // The range matters only when reading numbers; writing and other field types ignore it.
    template <class T>
    void operator()(std::string_view name, T& value, Range range) {
        Visit(name, value, &range);
    }

    // After a read: one error for each member of the node that no field named.
    void ReportUnknown();

private:
    template <class T>
    void Visit(std::string_view name, T& value, const Range* range) {
        std::string key(name);
        if (mode_ == Mode::Write) {
            node_[key] = Write(value);
            return;
        }
        // Noted even when the member is absent, and only in read mode; ReportUnknown compares the
        // node's members with this list.
        visited_.push_back(key);
        if (!node_.is_object()) return;
        auto it = node_.find(key);
        // A missing member is no error: the field keeps the value it had, which makes the object's
        // initial values the defaults.
        if (it == node_.end()) return;
        Read(*it, value, Join(path_, key));
        // Decided at compile time, since Clamp cannot be built for texts or records. Bool counts
        // as arithmetic in C++ and has to be excluded by name.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
            if (range) Clamp(value, *range, Join(path_, key));
    }

    // An empty base adds no dot: "" and "state" give "state", while "door" and "state" give
    // "door.state".
    static std::string Join(const std::string& base, const std::string& key) {
        return base.empty() ? key : base + "." + key;
    }

    // With the range 0 to 60, a read 75 is reported and becomes 60, while 60 itself passes. After
    // a failed read it is the field's old value that gets checked.
    template <class T>
    void Clamp(T& value, Range range, const std::string& path) {
        if (double(value) >= range.min && double(value) <= range.max) return;
        T clamped = T(double(value) < range.min ? range.min : range.max);
        Fail(path, "value " + Text(value) + " is outside " + Text(T(range.min)) + ".." + Text(T(range.max)) +
                       ", clamped to " + Text(clamped));
        value = clamped;
    }

    template <class T>
    static std::string Text(T v) {
        // dump writes 0.5 as 0.5, where to_string would give 0.500000.
        if constexpr (std::is_floating_point_v<T>)
            return json(v).dump();
        else
            return std::to_string(v);
    }

    void Fail(const std::string& path, const std::string& message) { context_.Error(path, message); }

    static std::string KindName(const json& j) { return j.type_name(); }

    // Reading, one overload per kind of field.
    void Read(const json& j, bool& v, const std::string& path) {
        if (j.is_boolean())
            v = j.get<bool>();
        else
            Fail(path, "expected a boolean, found " + KindName(j));
    }
    void Read(const json& j, std::string& v, const std::string& path);
    void Read(const json& j, Color& v, const std::string& path);
    void Read(const json& j, glm::quat& v, const std::string& path);
    void Read(const json& j, GameObject*& v, const std::string& path);
    void Read(const json& j, OperationArg& v, const std::string& path);

    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) void Read(const json& j, T& v,
                                                                            const std::string& path) {
        if constexpr (std::is_integral_v<T>) {
            if (j.is_number_integer())
                v = j.get<T>();
            else if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>())
                v = T(j.get<double>());
            else
                Fail(path, "expected a whole number, found " + KindName(j));
        } else {
            if (j.is_number())
                v = j.get<T>();
            else
                Fail(path, "expected a number, found " + KindName(j));
        }
    }

    template <NamedEnum E>
    void Read(const json& j, E& v, const std::string& path) {
        if (j.is_string()) {
            if (auto e = EnumFromName<E>(j.get<std::string>()))
                v = *e;
            else
                Fail(path, "unknown value \"" + j.get<std::string>() + "\"");
        } else if (j.is_number_integer()) {
            // Only numbers listed in EnumEntries are taken, so a cast cannot bring in a value
            // without an entry.
            if (EnumHasValue<E>(j.get<long long>()))
                v = E(j.get<long long>());
            else
                Fail(path, "unknown value " + j.dump());
        } else {
            Fail(path, "expected a name or a number, found " + KindName(j));
        }
    }

    template <int N>
    void Read(const json& j, glm::vec<N, float, glm::defaultp>& v, const std::string& path) {
        if (!j.is_array() || j.size() != size_t(N)) return Fail(path, "expected " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) return Fail(path, "expected " + std::to_string(N) + " numbers");
            v[i] = j[i].get<float>();
        }
    }

    // The scene file names only the object; the pointer's type decides which of its components is
    // meant.
    template <ComponentPointer P>
    void Read(const json& j, P& v, const std::string& path) {
        GameObject* object = nullptr;
        Read(j, object, path);
        // No object means either an explicit null, which clears the pointer, or a failure already
        // reported, which leaves it alone.
        if (!object) {
            if (j.is_null()) v = nullptr;
            return;
        }
        using C = std::remove_pointer_t<P>;
        if (auto* c = object->GetComponent<C>())
            v = c;
        else
            Fail(path, "object \"" + j.get<std::string>() + "\" has no " + std::string(TypeNameOf<C>()));
    }

    template <class T>
    void Read(const json& j, std::vector<T>& v, const std::string& path) {
        if (!j.is_array()) return Fail(path, "expected a list, found " + KindName(j));
        // Entries within the new length survive the resize, so a record in the list keeps its old
        // value for any member the file leaves out. A shorter list drops the tail.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) ReadElement<T>(j[i], v[i], path + "[" + std::to_string(i) + "]");
    }

    template <class T, size_t N>
    void Read(const json& j, std::array<T, N>& v, const std::string& path) {
        // The length must match exactly; otherwise no entry is touched.
        if (!j.is_array() || j.size() != N) return Fail(path, "expected a list of " + std::to_string(N) + " entries");
        for (size_t i = 0; i < N; ++i) ReadElement<T>(j[i], v[i], path + "[" + std::to_string(i) + "]");
    }

    template <Record R>
    void Read(const json& j, R& v, const std::string& path) {
        if (!j.is_object()) return Fail(path, "expected a record, found " + KindName(j));
        // Fields takes a mutable node, because the same class also writes, so a const value has to
        // be copied first.
        json copy = j;
        Fields nested(Mode::Read, copy, context_, path);
        v.Reflect(nested);
        // The outer check sees only its own members, so each record checks its own, with paths
        // such as "doors[1].state".
        nested.ReportUnknown();
    }

    // std::vector<bool> hands out proxies rather than references.
    template <class T, class Element>
    void ReadElement(const json& j, Element&& element, const std::string& path) {
        if constexpr (std::is_same_v<T, bool>) {
            // Starts from the current entry, so a failed read puts the same value back.
            bool b = element;
            Read(j, b, path);
            element = b;
        } else {
            Read(j, element, path);
        }
    }

    // Writing.
    json Write(const bool& v) { return v; }
    json Write(const std::string& v) { return v; }
    json Write(const Color& v) { return json::array({v.r, v.g, v.b, v.a}); }
    json Write(const glm::quat& v);
    // Objects are stored by path, with null for none, the same two forms that Read takes.
    json Write(GameObject* const& v) { return v ? json(context_.PathOf(v)) : json(nullptr); }
    json Write(const OperationArg& v);

    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) json Write(const T& v) { return v; }
    template <NamedEnum E>
    json Write(const E& v) {
        // The name is preferred; a value without an entry is still written, as its number.
        if (auto name = EnumName(v)) return std::string(*name);
        return static_cast<long long>(v);
    }
    template <int N>
    json Write(const glm::vec<N, float, glm::defaultp>& v) {
        json a = json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    template <ComponentPointer P>
    json Write(const P& v) {
        return v ? json(context_.PathOf(&v->gameObject())) : json(nullptr);
    }
    template <class T>
    json Write(const std::vector<T>& v) {
        json a = json::array();
        for (const auto& e : v) a.push_back(WriteElement(e));
        return a;
    }
    template <class T, size_t N>
    json Write(const std::array<T, N>& v) {
        json a = json::array();
        for (const auto& e : v) a.push_back(WriteElement(e));
        return a;
    }
    template <Record R>
    json Write(const R& v) {
        json out = json::object();
        Fields nested(Mode::Write, out, context_, path_);
        // Reflect is shared by both directions and so cannot be const. The cast relies on write
        // mode, where Visit only reads the field.
        const_cast<R&>(v).Reflect(nested);
        return out;
    }
    template <class T>
    json WriteElement(const T& v) {
        if constexpr (std::is_same_v<T, bool>)
            return bool(v);
        else
            return Write(v);
    }

    template <class C>
    static std::string_view TypeNameOf() {
        // Lets the error message cope with component classes that declare no TypeName.
        if constexpr (requires { C::TypeName; })
            return C::TypeName;
        else
            return "component";
    }

    Mode mode_;
    json& node_;
    FieldContext& context_;
    std::string path_;
    std::vector<std::string> visited_;
};

}  // namespace engine
