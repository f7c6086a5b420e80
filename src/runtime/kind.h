// kind.h - entity kinds and their parent chain.
//
// Every entity class names its kind with RT_KIND(Self, Parent). A kind knows
// its parent, so "every entity of par_RugbyPlayer" also reaches the players
// of both teams. Handlers are plain virtual functions; a child that overrides
// one calls its parent's version first, which is how a parent's shared
// behaviour runs before the child's own.
#pragma once

namespace rt {

struct Kind {
    const char* name;
    const Kind* parent;

    bool is_a(const Kind& other) const {
        for (const Kind* k = this; k; k = k->parent)
            if (k == &other) return true;
        return false;
    }
};

}  // namespace rt

// Declares the kind of an entity class. Parent must itself be an entity class.
#define RT_KIND(Self, Parent)                                     \
    static const ::rt::Kind& static_kind() {                      \
        static const ::rt::Kind k{#Self, &Parent::static_kind()}; \
        return k;                                                 \
    }                                                             \
    const ::rt::Kind& kind() const override { return static_kind(); }
