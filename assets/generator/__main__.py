"""Builds the pictures, sounds and fonts, remaking only what has changed."""

import argparse
import hashlib
import json
import os
import shutil
import zlib
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from typing import Callable, NamedTuple

from . import emoji, tools
from .pictures import drawn_pictures, portraits
from .sounds import SOUNDS
from .svg import Drawings

_DRAWINGS = Path(__file__).parent.parent / "drawings"


class Job(NamedTuple):
    """A file that make(source, path) writes."""

    file: str
    make: Callable
    source: object


def _parse_arguments():
    parser = argparse.ArgumentParser(prog="generator", description=__doc__)
    parser.add_argument("--out", type=Path, required=True,
                        help="the folder that the programs read")
    parser.add_argument("--cache", type=Path, required=True,
                        help="a file that remembers what was built")
    parser.add_argument("--emoji-font", type=Path, required=True)
    parser.add_argument("--fonts", type=Path, nargs="+", required=True)
    return parser.parse_args()


def _picture_jobs(folder, pictures, drawings):
    return [Job(f"{folder}/{picture.name}.png", tools.render,
                picture.document(drawings)) for picture in pictures]


def _run(jobs, out, cache):
    """Makes the files whose source, or the way of making them, is new."""
    method = Path(tools.__file__).read_text(encoding="utf-8")
    digests = {
        job.file: hashlib.sha256(f"{method}{job.source}".encode()).hexdigest()
        for job in jobs
    }
    built = json.loads(cache.read_text()) if cache.exists() else {}
    # An interrupted run must not leave half a file that counts as built.
    cache.unlink(missing_ok=True)

    def refresh(job):
        target = out / job.file
        if built.get(job.file) != digests[job.file] or not target.exists():
            target.parent.mkdir(parents=True, exist_ok=True)
            job.make(job.source, target)

    with ThreadPoolExecutor(os.cpu_count()) as pool:
        list(pool.map(refresh, jobs))
    for obsolete in built.keys() - digests.keys():
        (out / obsolete).unlink(missing_ok=True)
    cache.write_text(json.dumps(digests))


def _write_manifest(pictures, file):
    """One line a picture: name, width, height and the four borders."""
    rows = ((picture.name, picture.width, picture.height, *picture.border)
            for picture in pictures)
    file.write_text("".join(" ".join(map(str, row)) + "\n" for row in rows))


def _write_checksums(files, out):
    """The number of files, then each file's CRC-32 and name."""
    lines = (f"{zlib.crc32((out / file).read_bytes()):08x} {file}\n"
             for file in files)
    (out / "checksums.txt").write_text(f"{len(files)}\n{''.join(lines)}")


def main():
    arguments = _parse_arguments()
    drawings = Drawings(_DRAWINGS)
    pictures = [*drawn_pictures(), *emoji.pictures(arguments.emoji_font)]
    app_jobs = [
        *_picture_jobs("pictures", pictures, drawings),
        *(Job(f"sounds/{name}.wav", tools.synthesise, sound)
          for name, sound in SOUNDS.items()),
        *(Job(f"fonts/{font.name}", shutil.copyfile, font)
          for font in arguments.fonts),
    ]
    avatars = _picture_jobs("avatars", portraits.served_pictures(), drawings)
    _run(app_jobs + avatars, arguments.out, arguments.cache)

    manifest = "pictures/manifest.txt"
    _write_manifest(pictures, arguments.out / manifest)
    _write_checksums([manifest, *(job.file for job in app_jobs)],
                     arguments.out)


if __name__ == "__main__":
    main()
