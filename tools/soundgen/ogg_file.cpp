/*
 * Encodes a mono float buffer into an Ogg Vorbis file and decodes such files back to floats.
 * Writing pushes samples through the libvorbis analysis, gathers the packets in one Ogg stream and
 * writes pages as they fill; each codec state is built on the one before it, so they are cleared
 * in reverse order. Reading goes through vorbisfile and keeps the first channel.
 */
#include "ogg_file.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

namespace ks::soundgen {

namespace {
// With flush false, only pages libogg considers ready go out; with flush true, the remaining
// packets are forced out even if the page is short.
void WritePages(std::ofstream& out, ogg_stream_state& os, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}
}  // namespace

bool WriteOgg(const std::filesystem::path& path, const Buffer& samples, float quality) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "keepstone soundgen");
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number keeps the output identical from run to run.
    ogg_stream_init(&os, 0x4b53);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Vorbis requires audio to begin on a fresh page, so the headers are flushed on their own.
    WritePages(out, os, true);

    const size_t chunk = 4096;
    size_t pos = 0;
    // 10000 samples go in as 4096, 4096, 1808 and then 0; that last pass makes the encoder release
    // its final blocks. An empty buffer goes straight to it.
    for (;;) {
        const size_t n = std::min(chunk, samples.size() - pos);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::memcpy(buffer[0], samples.data() + pos, n * sizeof(float));
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));  // 0 marks the end
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                WritePages(out, os, false);
            }
        }
        if (n == 0) break;
        pos += n;
    }
    WritePages(out, os, true);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Stream errors are sticky, so this one check also covers the earlier page writes.
    return static_cast<bool>(out.flush());
}

std::optional<OggData> ReadOgg(const std::filesystem::path& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.string().c_str(), &vf) != 0) return std::nullopt;
    const vorbis_info* vi = ov_info(&vf, -1);
    OggData data;
    data.rate = static_cast<int>(vi->rate);
    data.channels = vi->channels;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // A negative count means a gap or damaged data; everything decoded so far is dropped.
        if (n < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        if (n == 0) break;
        data.samples.insert(data.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return data;
}

}  // namespace ks::soundgen
