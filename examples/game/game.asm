; A game that reads its data through the labels of the exports. The level
; rows come compressed and are unpacked first, behind the program, where
; the memory up to the top is free.
	ORG 32768
start:
	ld hl, level_zx0
	ld de, level
	call dzx0_small
	ld hl, level
	ld de, ribbons
	ld bc, sprites
	ret
	INCLUDE "dzx0_small.asm"
	INCLUDE "sprites.asm"
	INCLUDE "ribbons.asm"
	INCLUDE "level.zx0.asm"
level:
