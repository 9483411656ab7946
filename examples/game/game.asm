; A game that reads its data through the labels of the exports.
	ORG 32768
start:
	ld hl, level
	ld de, ribbons
	ld bc, sprites
	ret
	INCLUDE "sprites.asm"
	INCLUDE "ribbons.asm"
	INCLUDE "level.asm"
