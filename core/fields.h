#pragma once
// A record's members listed once, with their stored names, for the code that
// walks them (the JSON writer and reader). Fields_complete() holds when the
// list has as many entries as the record has members, so a member added to a
// record but not to its list stops the build.

#include <cstddef>
#include <tuple>

template <class Record, class T>
struct Field {
    const char* name;
    T Record::*member;
};
// Spelled out: not every compiler we build with deduces an aggregate's
// template arguments from its braces.
template <class Record, class T>
Field(const char*, T Record::*) -> Field<Record, T>;

namespace fields_detail {
// Converts to any member type, to count an aggregate's members by how many
// initialisers its braces take.
struct Any {
    template <class T>
    operator T() const;
};
template <class T, class... A>
constexpr std::size_t Count_members() {
    if constexpr (requires { T{A{}..., Any{}}; })
        return Count_members<T, A..., Any>();
    else
        return sizeof...(A);
}
}  // namespace fields_detail

template <class Record, class... F>
constexpr bool Fields_complete(const std::tuple<F...>&) {
    return sizeof...(F) == fields_detail::Count_members<Record>();
}

// Calls f(name, member) for every field of the list, in its order.
template <class Record, class Fields, class F>
void Each_field(Record& r, const Fields& fields, F&& f) {
    std::apply([&](const auto&... field) { (f(field.name, r.*field.member), ...); }, fields);
}
