// Moving the encoder's output into Ogg pages and the pages into the file.
#include "kortrack.h"

int Kortrack_WritePages(ogg_stream_state* pStream, FILE* file, bool flush) {
    ogg_page page;
    while ((flush ? ogg_stream_flush(pStream, &page) : ogg_stream_pageout(pStream, &page)) != 0) {
        if (fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) !=
                static_cast<size_t>(page.header_len) ||
            fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) != static_cast<size_t>(page.body_len)) {
            return 0;
        }
    }
    return 1;
}

int Kortrack_DrainEncoder(vorbis_dsp_state* pDsp, vorbis_block* pBlock, ogg_stream_state* pStream, FILE* file) {
    while (vorbis_analysis_blockout(pDsp, pBlock) == 1) {
        if (vorbis_analysis(pBlock, nullptr) != 0 || vorbis_bitrate_addblock(pBlock) != 0) {
            return 0;
        }
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(pDsp, &packet) == 1) {
            // A packet the stream cannot take would leave a hole in the file.
            if (ogg_stream_packetin(pStream, &packet) != 0) {
                return 0;
            }
            if (!Kortrack_WritePages(pStream, file, false)) {
                return -1;
            }
        }
    }
    return 1;
}
