#pragma once
// A shared library opened at run time instead of linked: the first of its file names that loads,
// and its functions bound by name. It stays loaded to the end of the process, as a linked one
// would: the libraries it brings in may leave thread or exit handlers behind.
#include <initializer_list>
#include <optional>
#include <string>

namespace engine {

class SharedLibrary {
public:
    // The first of `files` that loads; none, with the loader's reason in `outError`, if none does.
    static std::optional<SharedLibrary> open(std::initializer_list<const char*> files, std::string& outError);

    // Binds `out` to the function `name`; the first name not found is kept in missing().
    template <class Function>
    void bind(const char* name, Function& out) {
        out = reinterpret_cast<Function>(find(name));
        if (!out && mMissing.empty()) mMissing = name;
    }
    const std::string& missing() const { return mMissing; }

private:
    explicit SharedLibrary(void* handle) : mHandle(handle) {}
    void* find(const char* name) const;

    void* mHandle;
    std::string mMissing;
};

}  // namespace engine
