#ifndef CP437_GRAPHICS_H
#define CP437_GRAPHICS_H

/*
 * Code page 437 shows codes 1-31 and 127 as graphic characters (the smiling
 * faces, the card suits, the arrows, the house), while converters such as
 * iconv's map those codes to the ASCII control characters.
 */

/* Returns the code (1-31 or 127) of such a graphic character, otherwise -1. */
int graphic_code(char32_t c);

#endif
