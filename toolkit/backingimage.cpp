#include "toolkit/backingimage.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// The rows of a disc lie a whole image row apart, so in a large image with
// ordinary 4 KiB pages each row of a disc is on a page of its own, and the
// discs of a tick, spread over the field, miss the TLB on most of their
// rows. On Linux a large image therefore goes into memory that the kernel
// may back with 2 MiB pages.
QImage makeBackingImage(QSize pixels) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const qsizetype stride = qsizetype{pixels.width()} * 4;
    const std::size_t bytes = static_cast<std::size_t>(stride) * pixels.height();
    if (bytes >= kHugePage) {
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        if (void* buffer = std::aligned_alloc(kHugePage, rounded)) {
            madvise(buffer, rounded, MADV_HUGEPAGE);
            return QImage(
                static_cast<uchar*>(buffer), pixels.width(), pixels.height(), stride,
                QImage::Format_RGB32, [](void* data) { std::free(data); }, buffer);
        }
    }
#endif
    return QImage(pixels, QImage::Format_RGB32);
}
