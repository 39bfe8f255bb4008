#!/usr/bin/python3
"""Synthesise every sound effect and music loop of Embers.

Run from the repository root:

    /usr/bin/python3 tools/gen_sound.py            # everything
    /usr/bin/python3 tools/gen_sound.py jump scene2 # only these
    /usr/bin/python3 tools/gen_sound.py --out /tmp/audio   # somewhere else
    /usr/bin/python3 tools/gen_sound.py --mix scene4       # show the balance of its parts

Effects are 16-bit mono WAV at 44.1 kHz; music is stereo Ogg Vorbis. All
randomness is seeded, WAV files carry no timestamps and the Ogg streams use
fixed serial numbers, so two runs write byte-identical files. Needs numpy and
oggenc/oggdec (Debian: python3-numpy, vorbis-tools).
"""

import argparse
import os
import sys
import time
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from sound import audio_io, catalog, level  # noqa: E402
from sound.dsp import SR  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def make_music(item, out_root):
    song = item.build()
    mix = level.master(song.render(), catalog.MUSIC_RMS_DB, catalog.MUSIC_CEILING_DB,
                       circular=True)
    path = os.path.join(out_root, item.path)
    audio_io.write_ogg(path, mix, quality=catalog.OGG_QUALITY, serial=item.serial)
    result = measure(path, audio_io.read_ogg(path))
    result["parts"] = song.stats
    return result


def make_effect(item, out_root):
    x = level.normalize_peak(item.make(), item.peak_db)
    path = os.path.join(out_root, item.path)
    audio_io.write_wav(path, x)
    return measure(path, audio_io.read_wav(path))


def measure(path, x):
    return {"path": path, "seconds": x.shape[-1] / SR, "bytes": os.path.getsize(path),
            "peak": level.peak_db(x), "rms": level.rms_db(x),
            "channels": x.shape[0]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("names", nargs="*", help="only these sounds (default: all)")
    parser.add_argument("--out", default=REPO, help="root to write content/Audio under")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--mix", action="store_true",
                        help="also list each music part's level while it plays, "
                             "relative to the whole mix")
    args = parser.parse_args()

    jobs = [(make_music, m) for m in catalog.MUSIC] + [(make_effect, e) for e in catalog.EFFECTS]
    known = {item.name for _, item in jobs}
    unknown = set(args.names) - known
    if unknown:
        parser.error("unknown sound(s): %s (known: %s)" % (", ".join(sorted(unknown)),
                                                            ", ".join(sorted(known))))
    if args.names:
        jobs = [(f, item) for f, item in jobs if item.name in args.names]

    start = time.time()
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(f, item, args.out) for f, item in jobs]
        results = [fut.result() for fut in futures]

    total = 0
    print("%-44s %7s %3s %9s %8s %8s" % ("file", "seconds", "ch", "bytes", "peak dB", "RMS dB"))
    for r in results:
        total += r["bytes"]
        print("%-44s %7.2f %3d %9d %8.2f %8.2f" % (os.path.relpath(r["path"], args.out),
                                                   r["seconds"], r["channels"], r["bytes"],
                                                   r["peak"], r["rms"]))
        if args.mix:
            for part, (active, peak) in r.get("parts", {}).items():
                print("    %-12s %+6.1f dB while playing, part peak %6.1f dB"
                      % (part, active, peak))
    print("%d files, %.2f MB, %.1f s" % (len(results), total / 1e6, time.time() - start))


if __name__ == "__main__":
    main()
