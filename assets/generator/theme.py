"""Colours, fonts and paints; the gradients are in drawings/theme.svg."""

from .svg import url

IVORY = "#fbf5e6"
INK = "#1d2433"
CRIMSON = "#c0303a"
WINE = "#7a1f35"
NIGHT = "#12233d"
WELL = "#0a1526"
BRASS = "#e3b65a"
BRONZE = "#7a4f10"
WHITE = "#fff"

GOLD = url("gold")
GOLD_RIM = url("gold-rim")

# A wide soft shadow, and a tight one for small things.
SHADOW = url("shadow")
LIFT = url("lift")

SANS = "Noto Sans"
SERIF = "Noto Serif"
KUFI = "Noto Kufi Arabic"
