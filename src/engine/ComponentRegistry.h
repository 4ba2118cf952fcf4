#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "common/Json.h"

#include "engine/AssetStore.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/SideRecord.h"

namespace engine {

// The one table of component types that scene documents can hold: type name -> factory + field
// table. The document loader builds components through it and the document writer (the importer's
// too) writes them through it, so a type is described once.
//
// Registering a type (do it in the type's own .cpp, inside a `void RegisterXxx(ComponentRegistry&)`
// function, and call that from the one entry point of its library, such as
// RegisterEngineComponents(); static initialisers are not used because a static library drops
// object files nothing refers to):
//
//     void RegisterImage(ComponentRegistry& registry) {
//         registry.Register<Image>("Image")
//             .Field("color", &Image::color)            // plain value: anything Json converts
//             .Field("sprite", &Image::sprite)          // std::shared_ptr<Sprite>, by asset key
//             .Field("target", &Image::target)          // Handle<Object> or Handle<SomeComponent>, by local id
//             .Field("items", &Image::items)            // std::vector<Handle<...>>
//             .Field("frames", &Image::frames)          // std::vector<std::shared_ptr<...>>
//             .Property("text", &Image::Text, &Image::SetText)   // through a getter and a setter
//             .Custom("extra", read, write)             // one field that is not a member's value
//             .Check("target", check);                  // once the whole document is read
//     }
//
// A field's value is read and written by FieldValue<M> for the member's type M (below), so a value
// type is described once however many components hold it: a library with value types of its own
// specialises FieldValue for them in a header its registration files include. `Ref`, `Refs`,
// `Asset` and `Assets` are `Field` for references and assets, named for the reader. Members of a
// base class can be fields of the derived type.
//
// A registered type must be default-constructible: the loader makes it, then sets its fields, and
// the writer compares with a fresh instance to leave out fields that hold their default value.
// Field names are written in registration order. Registering a name again replaces it.
//
// Placeholders: a type may name a base (`.Base("Command")`). When a document names a type the
// registry does not know, the loader asks the fallback registered for the base the document entry
// declares ("base" member) or that the caller expects; without one the document is rejected. A
// fallback may refuse a type by throwing, which rejects the document with its message. A
// fallback component keeps the entry's type and fields (implement DocumentStandIn) so that writing
// the document back loses nothing.

class ReadContext;
class WriteContext;

template <class E>
struct IsHandleOrAsset : std::false_type {};
template <class R>
struct IsHandleOrAsset<Handle<R>> : std::true_type {
    static constexpr bool handle = true;
};
template <class A>
struct IsHandleOrAsset<std::shared_ptr<A>> : std::true_type {
    static constexpr bool handle = false;
};

// A component that stands in for a type this build does not know; it writes back what it read.
class DocumentStandIn {
public:
    virtual ~DocumentStandIn() = default;
    virtual const std::string& StandInType() const = 0;
    virtual const std::string& StandInBase() const = 0;
    virtual const Json& StandInFields() const = 0;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, ReadContext&)> read;
    std::function<Json(const Component&, WriteContext&)> write;
};

// A check of a field that needs the whole document read (a name of something another entry holds):
// it throws std::runtime_error to refuse the document.
struct FieldCheck {
    std::string field;
    std::function<void(const Component&)> check;
};

struct ComponentType {
    std::string name;
    std::string base;
    std::type_index type = typeid(void);
    std::function<Component&(Object&)> create;
    std::function<std::shared_ptr<Component>()> createDetached; // a default instance, never attached
    std::vector<FieldInfo> fields;
    std::vector<FieldCheck> checks; // run once every field of the document is set, before anything wakes

    const FieldInfo* FindField(const std::string& field) const;
};

// What field readers can resolve while a document is read: local ids and asset keys. Failures throw
// std::runtime_error; the loader adds the file, object and field to the message.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual Object* ResolveObject(const Json& ref) = 0;       // null -> nullptr
    virtual Component* ResolveComponent(const Json& ref) = 0; // id of a component, or of an object (its first)
    virtual AssetStore& Assets() = 0;

    template <class T>
    T* ResolveComponentAs(const Json& ref) {
        if (ref.is_null()) return nullptr;
        if (auto* c = dynamic_cast<T*>(ResolveComponent(ref))) return c;
        // An object id stands for the first component of the wanted type on that object.
        if (auto* o = ResolveObject(ref))
            if (auto* c = o->template Get<T>()) return c;
        throw std::runtime_error("reference " + ref.dump() + " is not a component of the wanted type");
    }
};

// What field writers can turn into references: objects and components of the document being
// written (anything outside it is an error) and assets held by the store.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual Json RefTo(const Object* object) = 0;
    virtual Json RefTo(const Component* component) = 0;
    virtual AssetStore& Assets() = 0;

    template <class A>
    Json AssetKey(const std::shared_ptr<A>& asset) {
        if (!asset) return nullptr;
        const std::string key = Assets().KeyOf(asset.get());
        if (key.empty()) throw std::runtime_error("asset is not held by the asset store under any key");
        return key;
    }
};

// A value Json converts; an integer member takes only a whole number in its range (2.7 is not cut
// to 2, and 1e300 does not overflow it).
template <class M>
M ConvertField(const Json& v) {
    if constexpr (std::is_integral_v<M> && !std::is_same_v<M, bool>) {
        if (v.is_number_unsigned()) {
            if (const auto n = v.get<std::uint64_t>(); std::in_range<M>(n)) return static_cast<M>(n);
        } else if (v.is_number_integer()) {
            if (const auto n = v.get<std::int64_t>(); std::in_range<M>(n)) return static_cast<M>(n);
        } else {
            throw std::runtime_error("expected an integer, got " + common::DumpCompact(v));
        }
        throw std::runtime_error("integer out of range: " + common::DumpCompact(v));
    } else {
        return v.get<M>();
    }
}

// How a member of type M is read from and written to a document. This one takes anything Json
// converts (enums as their number unless the type says otherwise); the specialisations below take
// references (Handle<T>, by local id), assets (std::shared_ptr<T>, by asset key) and lists of either.
template <class M, class Enable = void>
struct FieldValue {
    static void Read(M& member, const Json& v, ReadContext&) { member = ConvertField<M>(v); }
    static Json Write(const M& member, WriteContext&) { return Json(member); }
};

template <class R>
struct FieldValue<Handle<R>> {
    static void Read(Handle<R>& member, const Json& v, ReadContext& ctx) {
        if constexpr (std::is_same_v<R, Object>) {
            Object* target = ctx.ResolveObject(v);
            member = target ? target->GetHandle() : Handle<Object>();
        } else {
            R* target = ctx.template ResolveComponentAs<R>(v);
            member = target ? target->template GetHandle<R>() : Handle<R>();
        }
    }
    static Json Write(const Handle<R>& member, WriteContext& ctx) {
        if constexpr (std::is_same_v<R, Object>) return ctx.RefTo(member.Get());
        else return ctx.RefTo(static_cast<const Component*>(member.Get()));
    }
};

template <class A>
struct FieldValue<std::shared_ptr<A>> {
    static void Read(std::shared_ptr<A>& member, const Json& v, ReadContext& ctx) {
        member = v.is_null() ? nullptr : ctx.Assets().template Load<std::remove_const_t<A>>(v.get<std::string>());
    }
    static Json Write(const std::shared_ptr<A>& member, WriteContext& ctx) { return ctx.AssetKey(member); }
};

// Lists of references or assets, element by element.
template <class E>
struct FieldValue<std::vector<E>, std::enable_if_t<IsHandleOrAsset<E>::value>> {
    static void Read(std::vector<E>& member, const Json& v, ReadContext& ctx) {
        if (!v.is_array())
            throw std::runtime_error(IsHandleOrAsset<E>::handle ? "expected a list of references"
                                                                : "expected a list of asset keys");
        std::vector<E> list;
        for (const auto& e : v) FieldValue<E>::Read(list.emplace_back(), e, ctx);
        member = std::move(list);
    }
    static Json Write(const std::vector<E>& member, WriteContext& ctx) {
        Json list = Json::array();
        for (const auto& e : member) list.push_back(FieldValue<E>::Write(e, ctx));
        return list;
    }
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    TypeBuilder& Base(std::string base) {
        type_.base = std::move(base);
        return *this;
    }

    // A member of T or of one of its bases, through FieldValue of its type.
    template <class C, class M>
    TypeBuilder& Field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "a field is a member of the type or of one of its bases");
        return Add(
            name, [member](T& c, const Json& v, ReadContext& ctx) { FieldValue<M>::Read(c.*member, v, ctx); },
            [member](const T& c, WriteContext& ctx) { return FieldValue<M>::Write(c.*member, ctx); });
    }

    // A member of a side record of T: reading it makes the record, and a record never made writes
    // as the defaults (so it is left out like any default).
    template <class C, class X, class M>
    TypeBuilder& Field(const std::string& name, SideRecord<X> C::*record, M X::*member) {
        static_assert(std::is_base_of_v<C, T>, "a field is a member of the type or of one of its bases");
        return Add(
            name,
            [record, member](T& c, const Json& v, ReadContext& ctx) {
                FieldValue<M>::Read((c.*record).Edit().*member, v, ctx);
            },
            [record, member](const T& c, WriteContext& ctx) {
                return FieldValue<M>::Write((*(c.*record)).*member, ctx);
            });
    }

    template <class G, class S>
    TypeBuilder& Property(const std::string& name, G getter, S setter) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        return Add(
            name, [setter](T& c, const Json& v, ReadContext&) { std::invoke(setter, c, ConvertField<V>(v)); },
            [getter](const T& c, WriteContext&) { return Json(std::invoke(getter, c)); });
    }

    template <class C, class R>
    TypeBuilder& Ref(const std::string& name, Handle<R> C::*member) {
        return Field(name, member);
    }
    template <class C, class R>
    TypeBuilder& Refs(const std::string& name, std::vector<Handle<R>> C::*member) {
        return Field(name, member);
    }
    template <class C, class A>
    TypeBuilder& Asset(const std::string& name, std::shared_ptr<A> C::*member) {
        return Field(name, member);
    }
    template <class C, class A>
    TypeBuilder& Assets(const std::string& name, std::vector<std::shared_ptr<A>> C::*member) {
        return Field(name, member);
    }

    TypeBuilder& Custom(const std::string& name, std::function<void(T&, const Json&, ReadContext&)> read,
                        std::function<Json(const T&, WriteContext&)> write) {
        return Add(name, std::move(read), std::move(write));
    }

    // Checks a field once the whole document is read; the loader names the file, object and field.
    TypeBuilder& Check(const std::string& field, std::function<void(const T&)> check) {
        type_.checks.push_back(
            {field, [check = std::move(check)](const Component& c) { check(static_cast<const T&>(c)); }});
        return *this;
    }

private:
    template <class Read, class Write>
    TypeBuilder& Add(const std::string& name, Read read, Write write) {
        FieldInfo info{name,
                       [read = std::move(read)](Component& c, const Json& v, ReadContext& ctx) {
                           read(static_cast<T&>(c), v, ctx);
                       },
                       [write = std::move(write)](const Component& c, WriteContext& ctx) {
                           return write(static_cast<const T&>(c), ctx);
                       }};
        for (auto& f : type_.fields)
            if (f.name == name) {
                f = std::move(info);
                return *this;
            }
        type_.fields.push_back(std::move(info));
        return *this;
    }

    ComponentType& type_;
};

class ComponentRegistry {
public:
    // Builds a stand-in for an unknown type of a base: (object, type name, the entry's fields).
    using Fallback = std::function<Component&(Object&, const std::string& type, const Json& fields)>;

    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete; // types point into it
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // The registry documents use unless given another; filled by the libraries' entry points.
    static ComponentRegistry& Shared();

    template <class T>
    TypeBuilder<T> Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(std::is_default_constructible_v<T>, "the loader builds components before setting fields");
        ComponentType& type = Slot(name, typeid(T));
        type.create = [](Object& o) -> Component& { return o.Add<T>(); };
        type.createDetached = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
        return TypeBuilder<T>(type);
    }

    const ComponentType* FindByName(const std::string& name) const;
    const ComponentType* FindByType(std::type_index type) const;
    const ComponentType* FindFor(const Component& component) const { return FindByType(typeid(component)); }

    void SetFallback(const std::string& base, Fallback fallback) { fallbacks_[base] = std::move(fallback); }
    const Fallback* FindFallback(const std::string& base) const;

private:
    ComponentType& Slot(const std::string& name, std::type_index type);

    std::deque<ComponentType> types_; // stable addresses for builders and lookups
    std::map<std::string, ComponentType*> byName_;
    std::map<std::type_index, ComponentType*> byType_;
    std::map<std::string, Fallback> fallbacks_;
};

} // namespace engine
