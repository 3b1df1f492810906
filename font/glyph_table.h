#ifndef GLYPH_TABLE_H
#define GLYPH_TABLE_H

enum {
	GLYPH_CODES = 256,
	GLYPH_ROWS = 7,
	GLYPH_WIDTH = 8
};

/*
 * The font, indexed by code page 437 code, row (0 at the top) and column.
 * A cell is either its eight row characters ('*' or blank) and a NUL, or
 * empty when the code has no glyph.  All cells are empty until the fill.
 */
extern char glyph_table[GLYPH_CODES][GLYPH_ROWS][GLYPH_WIDTH + 1];

/* Writes the font into glyph_table; every run writes the same contents. */
void init_glyph_table(void);

#endif
