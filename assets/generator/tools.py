"""Runs rsvg-convert and sox."""

import subprocess
import tempfile
from pathlib import Path

# Repeatable noise, no dither, and no messages but errors.
_SOX = ["sox", "-R", "-D", "-V1"]

# sox plucks strings only at the higher rate; the lower one keeps files small.
_WORKING_RATE = "44100"
_STORED_RATE = "32000"
_REVERB_TAIL = "0.25"


def render(document, target):
    """Turns an SVG document into a PNG file."""
    subprocess.run(["rsvg-convert", "--output", target],
                   input=document.encode(), check=True)


def synthesise(sound, target):
    """Turns a recipe into a 16-bit mono WAV file."""
    with tempfile.TemporaryDirectory() as folder:
        inputs = []
        for number, layer in enumerate(sound.layers):
            file = Path(folder, f"{number}.wav")
            subprocess.run([*_SOX, "-r", _WORKING_RATE, "-n", "-c", "1", file,
                            *layer.effects.split(), "pad", f"{layer.start:f}"],
                           check=True)
            inputs.append(file)
        room = (["pad", "0", _REVERB_TAIL, "reverb", str(sound.reverb)]
                if sound.reverb else [])
        # Silence below hearing is cut from the end, and the rest faded out.
        finish = (f"rate {_STORED_RATE} highpass 40 gain -n {sound.peak} "
                  "reverse silence 1 1s -62d fade h 0.02 reverse").split()
        subprocess.run([*_SOX, "-m", *inputs, "-b", "16", target, *room,
                        *finish], check=True)
