/*
 * Keeps handlers in a list of slots and calls the live ones in the order they subscribed.
 * Unsubscribing only marks slots as dead; Compact erases them once no raise is running, so the
 * indices used by a running raise stay valid.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

// A class-wide event: handlers subscribe by token or by object and member,
// and may unsubscribe (themselves or others) while the event is raised.
template <class... Args>
class Event {
public:
    using Token = std::uint64_t;

    Token Subscribe(std::function<void(Args...)> handler) { return Add(std::move(handler), nullptr, {}); }

    template <class T>
    Token Subscribe(T* object, void (T::*member)(Args...)) {
        return Add([object, member](Args... args) { (object->*member)(args...); }, object, KeyOf(member));
    }

    void Unsubscribe(Token token) {
        for (auto& slot : slots_)
            if (slot.token == token) slot.alive = false;
        Compact();
    }

    // Ends every subscription of this pair, so one call undoes a double Subscribe. Handlers added
    // as plain functions carry an empty key and never match.
    template <class T>
    void Unsubscribe(T* object, void (T::*member)(Args...)) {
        auto key = KeyOf(member);
        for (auto& slot : slots_)
            if (slot.object == object && slot.member == key) slot.alive = false;
        Compact();
    }

    void Raise(Args... args) {
        // A count rather than a flag, because a handler may raise the same event again; only the
        // end of the outermost raise compacts.
        ++raising_;
        // Handlers added while raising wait for the next raise.
        for (size_t i = 0, n = slots_.size(); i < n; ++i)
            if (slots_[i].alive) {
                // Called through a copy: a handler that subscribes can make slots_ reallocate,
                // which would destroy the function while it runs.
                auto handler = slots_[i].handler;
                handler(args...);
            }
        --raising_;
        Compact();
    }

    size_t subscriberCount() const {
        size_t n = 0;
        // Dead slots can linger during a raise, so size() would count too many.
        for (auto& slot : slots_) n += slot.alive;
        return n;
    }
    void Clear() {
        for (auto& slot : slots_) slot.alive = false;
        Compact();
    }

private:
    using MemberKey = std::vector<unsigned char>;
    struct Slot {
        Token token;
        std::function<void(Args...)> handler;
        const void* object;
        MemberKey member;
        bool alive = true;
    };

    // Member pointers of different classes have different types; their bytes give one type that a
    // slot can store and compare.
    template <class M>
    static MemberKey KeyOf(M member) {
        MemberKey key(sizeof(M));
        std::memcpy(key.data(), &member, sizeof(M));
        return key;
    }

    Token Add(std::function<void(Args...)> handler, const void* object, MemberKey member) {
        slots_.push_back({next_, std::move(handler), object, std::move(member)});
        return next_++;
    }

    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(slots_, [](const Slot& s) { return !s.alive; });
    }

    std::vector<Slot> slots_;
    Token next_ = 1;
    int raising_ = 0;
};

}  // namespace engine
