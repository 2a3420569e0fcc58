#include "jpegencoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace sales {

namespace {

constexpr int kQuality = 95;

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the encoder, which frees what it holds and answers with no photo.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf back;
};

[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->back, 1);
}

void silence(j_common_ptr) { }

} // namespace

QByteArray JpegEncoder::encode(const uchar *rgb, int width, int height, qsizetype bytesPerLine)
{
    if (rgb == nullptr || width <= 0 || height <= 0 || bytesPerLine < qsizetype(width) * 3)
        return {};

    jpeg_compress_struct cinfo {};
    ErrorManager err {};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = errorExit;
    err.pub.output_message = silence;
    // Plain C locals only between setjmp and longjmp: no destructor is skipped by the jump.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.back) != 0) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kQuality, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg reads the rows and never writes them, though its prototype asks for non-const.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + qsizetype(cinfo.next_scanline) * bytesPerLine);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray jpeg(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return jpeg;
}

} // namespace sales
