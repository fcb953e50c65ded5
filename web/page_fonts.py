"""The page's fonts cut to the glyphs the game can draw, so the first download carries no more of
them than the screens need. Every text the game shows is made of printable ASCII: the countdown and
the level and hint counts (digits, ':' and '-') and the loading overlay's captions; the cut keeps
all of printable ASCII, with the fonts' kerning, hinting and names (their licence)."""
import io

from fontTools import subset
from fontTools.ttLib import TTFont

# Printable ASCII: every character the game's labels and overlays can show.
KEPT = [chr(c) for c in range(0x20, 0x7F)]


def cut(font_bytes):
    """The font with only the glyphs of KEPT; raises ValueError if the font lacks one of them."""
    font = TTFont(io.BytesIO(font_bytes), recalcTimestamp=False)
    covered = set(font.getBestCmap())
    missing = [c for c in KEPT if ord(c) not in covered]
    if missing:
        raise ValueError("the font has no glyph for %r" % "".join(missing))
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.legacy_kern = True
    options.notdef_outline = True
    options.hinting = True
    options.recalc_timestamp = False
    options.drop_tables += ["FFTM"]  # the font editor's own timestamps
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(KEPT))
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()
