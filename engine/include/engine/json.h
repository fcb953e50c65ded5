#pragma once
// A small streaming JSON writer for scene dumps. Numbers are written with at most two decimals.
#include <string>
#include <string_view>

namespace engine {

class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view k);
    void value(std::string_view s);
    void value(const char* s) { value(std::string_view(s)); }
    void value(double n);
    void value(int n);
    void value(bool b);
    void null();
    // key + value in one call
    template <class T>
    void field(std::string_view k, const T& v) {
        key(k);
        value(v);
    }
    const std::string& str() const { return out_; }
    void clear();

private:
    void separate();
    std::string out_;
    bool needComma_ = false;
};

}  // namespace engine
