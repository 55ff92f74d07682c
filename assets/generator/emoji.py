"""The table's emojis, taken from the bitmaps in Noto Color Emoji."""

import base64
import struct

from .picture import Picture
from .svg import element

_EMOJIS = "😀😂😍😎😉🤔😮😢😭😡😴😅🤫🥳👍👎👏💪🔥☕"

# The font's bitmaps are 136 by 128; the margin keeps a grid of them apart.
_BITMAP = (136, 128)
_SIZE = 164

_FULL_UNICODE_MAP = 12
_OFFSET_INDEX, _PNG_WITH_METRICS = 1, 17


class _BitmapFont:
    """Reads the character map and the first strike of an OpenType font."""

    def __init__(self, data):
        self._data = data
        count, = self._read(">H", 4)
        entries = (self._read(">4s4xI", 12 + 16 * i) for i in range(count))
        self._tables = dict(entries)

    def _read(self, layout, offset):
        return struct.unpack_from(layout, self._data, offset)

    def _glyph(self, character):
        table = self._tables[b"cmap"]
        for i in range(self._read(">H", table + 2)[0]):
            start = table + self._read(">I", table + 8 + 8 * i)[0]
            if self._read(">H", start)[0] != _FULL_UNICODE_MAP:
                continue
            for run in range(self._read(">I", start + 12)[0]):
                first, last, glyph = self._read(">3I", start + 16 + 12 * run)
                if first <= ord(character) <= last:
                    return glyph + ord(character) - first
        raise KeyError(f"the emoji font lacks {character}")

    def png(self, character):
        glyph = self._glyph(character)
        table = self._tables[b"CBLC"]
        offset, count = self._read(">I4xI", table + 8)
        ranges = table + offset
        for i in range(count):
            first, last, extra = self._read(">HHI", ranges + 8 * i)
            index = ranges + extra
            *formats, images = self._read(">HHI", index)
            if (first <= glyph <= last
                    and formats == [_OFFSET_INDEX, _PNG_WITH_METRICS]):
                within, = self._read(">I", index + 8 + 4 * (glyph - first))
                record = self._tables[b"CBDT"] + images + within
                length, = self._read(">5xI", record)
                return self._read(f">9x{length}s", record)[0]
        raise KeyError(f"the emoji font has no bitmap of {character}")


def pictures(font_file):
    font = _BitmapFont(font_file.read_bytes())
    width, height = _BITMAP
    for index, character in enumerate(_EMOJIS):
        encoded = base64.b64encode(font.png(character)).decode()
        image = element("image", x=-width // 2, y=-height // 2, width=width,
                        height=height, href=f"data:image/png;base64,{encoded}")
        yield Picture(f"emoji_{index}", _SIZE, _SIZE, image, density=1)
