"""Makes the pictures and sounds of the game from their sources."""
