// The program the stand-in compiles.
