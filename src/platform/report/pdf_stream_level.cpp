#include "platform/report/pdf_stream_level.h"

#include <dlfcn.h>
#include <zlib.h>

namespace tavil::platform::report {

namespace {

// zlib's level 3: ~4 times as fast as the default 6 on a report's page streams, ~21 % larger (level 1 is no
// faster on them and ~35 % larger).
constexpr int kFastLevel = 3;

thread_local int t_fastStreams = 0;

} // namespace

FastPdfStreams::FastPdfStreams()
{
    ++t_fastStreams;
}

FastPdfStreams::~FastPdfStreams()
{
    --t_fastStreams;
}

int FastPdfStreams::levelForDefault()
{
    return t_fastStreams > 0 ? kFastLevel : Z_DEFAULT_COMPRESSION;
}

} // namespace tavil::platform::report

// The writer opens each page stream with deflateInit(stream, Z_DEFAULT_COMPRESSION): this definition comes
// before zlib's in the programs' symbol order (they load this library before zlib) and hands the call on to
// zlib with the level above; any other level goes on unchanged. Where zlib came first, its own definition
// serves and the streams keep the default level.
extern "C" int deflateInit_(z_streamp stream, int level, const char *version, int streamSize)
{
    using Init = int (*)(z_streamp, int, const char *, int);
    static const Init zlibInit = [] {
        void *init = dlsym(RTLD_NEXT, "deflateInit_");
        if (!init) { // zlib loaded before this library
            if (void *zlib = dlopen("libz.so.1", RTLD_LAZY | RTLD_NOLOAD))
                init = dlsym(zlib, "deflateInit_");
        }
        return reinterpret_cast<Init>(init);
    }();
    if (!zlibInit)
        return Z_VERSION_ERROR;
    if (level == Z_DEFAULT_COMPRESSION)
        level = tavil::platform::report::FastPdfStreams::levelForDefault();
    return zlibInit(stream, level, version, streamSize);
}
