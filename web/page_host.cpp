/*
 * Passes the game's host calls on to the page's JavaScript and turns its 0 or 1 answers into C++
 * results. A look-up yields a method record only if the page knows that name and signature; a call
 * then sends both back with one integer. No answer is kept here, so each look-up or call asks the
 * page afresh.
 */
#include "page_host.h"

#include <emscripten.h>

namespace veldmoor::web {
namespace {

// The stand-in's answers: has(name, signature) -> 0/1, call(name, signature, arg) -> 0/1. A page
// without a stand-in has no host methods.
EM_JS(int, pageHostHas, (const char* name, const char* signature), {
    return veldmoorProgram.answer('hostHas', UTF8ToString(name), UTF8ToString(signature)) ? 1 : 0;
});

EM_JS(int, pageHostCall, (const char* name, const char* signature, int arg), {
    return veldmoorProgram.answer('hostCall', UTF8ToString(name), UTF8ToString(signature), arg) ? 1 : 0;
});

}  // namespace

// The page is asked by name and signature alone, so methods of two classes that share both get the
// same answer.
std::optional<engine::jni::StaticMethod> PageHost::findStatic(const char* className, const char* name,
                                                              const char* signature) {
    // Stops nulls before UTF8ToString, which would turn them into empty text.
    if (className == nullptr || name == nullptr || signature == nullptr) return std::nullopt;
    if (!pageHostHas(name, signature)) return std::nullopt;
    engine::jni::StaticMethod found;
    found.className = className;
    found.name = name;
    found.signature = signature;
    return found;
}

void PageHost::callVoid(const engine::jni::StaticMethod& m, int arg) {
    pageHostCall(m.name.c_str(), m.signature.c_str(), arg);
}

bool PageHost::callBool(const engine::jni::StaticMethod& m, int arg) {
    return pageHostCall(m.name.c_str(), m.signature.c_str(), arg) != 0;
}

// The page's call takes an integer regardless, so -1 fills the place; the page sees the same as
// for callBool(m, -1).
bool PageHost::callBool(const engine::jni::StaticMethod& m) {
    return pageHostCall(m.name.c_str(), m.signature.c_str(), -1) != 0;
}

}  // namespace veldmoor::web
