#pragma once

namespace tavil::platform::report {

// While one is alive, the PDF page streams this thread writes are compressed at a faster level than zlib's
// default (the level Qt's PDF writer always asks for, without a setting): on a long report the compression
// was a third of the writing. The content is the same; the file is about a fifth larger. Streams opened at
// any other level, and those of other threads, are left as asked. The first one also keeps the buffers the
// writer takes for each page in the heap from one page to the next (see pdf_stream_level.cpp).
class FastPdfStreams
{
public:
    FastPdfStreams();
    ~FastPdfStreams();
    FastPdfStreams(const FastPdfStreams &) = delete;
    FastPdfStreams &operator=(const FastPdfStreams &) = delete;

    // The level a stream opened at zlib's default level gets here: the default itself outside of one.
    static int levelForDefault();
    // The faster level itself.
    static int fastLevel();
};

} // namespace tavil::platform::report
