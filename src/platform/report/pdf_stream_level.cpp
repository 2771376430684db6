#include "platform/report/pdf_stream_level.h"

#include <dlfcn.h>
#include <malloc.h>
#include <zlib.h>

#include <mutex>

namespace tavil::platform::report {

namespace {

// zlib's level 3: ~4 times as fast as the default 6 on a report's page streams, ~21 % larger (level 1 is no
// faster on them and ~35 % larger).
constexpr int kFastLevel = 3;

thread_local int t_fastStreams = 0;

// The writer compresses each page's stream through two buffers of about 10 MB it takes and gives back at
// each page. With the allocator's thresholds where they start, the freed buffers go back to the system and
// the next page takes and touches them anew (an eighth of a long report's writing). The thresholds set here
// are those the allocator's own adjustment ends at (blocks from 32 MB mapped apart, up to twice that kept
// free at the top of the heap), so the buffers stay in the heap from one page to the next.
void keepPageBuffers()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

} // namespace

FastPdfStreams::FastPdfStreams()
{
    ++t_fastStreams;
    keepPageBuffers();
}

FastPdfStreams::~FastPdfStreams()
{
    --t_fastStreams;
}

int FastPdfStreams::fastLevel()
{
    return kFastLevel;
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
