; Level viewer for the 48K Spectrum.
;
; Shows 32 cells of the level on the screen: level row y is character row y,
; each row's ribbons end to end, each element its sprite's 8x8 pixels in the
; element's own attribute; a cell with no element is pixels 0, attribute 0.
; O and P scroll by one cell (held keys repeat).
;
; The document travels in the bytes of the assembler exports: the sprite rows
; (8 per sprite), the ribbon lines (sprite, attribute pairs ending with 255)
; and the level lines ((ribbon, run length) pairs ending with 255). An index
; built beside them gives each ribbon's first element and length and each
; row's first pair and number of pairs, because an end marker cannot be told
; from a sprite or ribbon numbered 255.
;
; Drawing. Every sprite is compiled at start-up into a routine that stores its
; eight bytes down a character cell (LD (HL),n / INC H), then steps to the
; next cell and returns. For each row the viewer keeps the routines of the 32
; visible cells as a list of return addresses; pointing SP at the list and
; executing RET runs the whole row, one RET per cell: 126 T-states a cell.
; The lists and the attributes are rings of 32 entries stored twice, so a
; scroll writes one new entry per row and the 32 visible ones always lie side
; by side. Two cursors per row, on the first and the last visible column,
; walk the level one cell at a time in either direction.

VIEWER_ORG      equ 6000h
IM2_TABLE       equ 0FE00h          ; 257 bytes, all IM2_BYTE
IM2_BYTE        equ 0FDh
IM2_HANDLER     equ 0FDFDh          ; EI / RET
WORK_LIMIT      equ IM2_HANDLER     ; the work area ends at or below this
SPRITE_CODE     equ 26              ; bytes of one compiled sprite

; A cursor: a position in one row's run of cells.
C_RS            equ 0               ; the row's first pair
C_RE            equ 2               ; just after the row's last pair
C_PP            equ 4               ; the current pair
C_K             equ 6               ; which repeat of the pair's ribbon
C_RB            equ 7               ; the ribbon's first element
C_RL            equ 9               ; the ribbon's length
C_E             equ 11              ; the element within the ribbon
C_END           equ 13              ; 1 when past the row's last cell
C_M             equ 14              ; then how many cells past it
CUR_SIZE        equ 16

; The work area, from (work): rings, cursors, then the compiled sprites.
ADDR_RING       equ 0               ; 24 rows x 64 routine addresses
ATTR_RING       equ ADDR_RING + 24 * 128
CURSORS         equ ATTR_RING + 24 * 64     ; per row: left, right
WORK_FIXED      equ CURSORS + 24 * 2 * CUR_SIZE

FIRST_DELAY     equ 12              ; frames a key is held before it repeats
REPEAT_DELAY    equ 1

        org VIEWER_ORG

; Entry points and the layout the loader fills in; the offsets are fixed.
        jp start                    ; +0  the viewer
        jp compile                  ; +3
        jp fill                     ; +6  cursors and rings for (column)
        jp scroll_right             ; +9  carry set when nothing moved
        jp scroll_left              ; +12 carry set when nothing moved
        jp draw                     ; +15
        defw wait_frame             ; +18 where the viewer waits for a frame
        defw VIEWER_ORG             ; +20
        defw WORK_FIXED             ; +22
        defw WORK_LIMIT             ; +24
        defb SPRITE_CODE            ; +26
        defb 0
column:         defw 0              ; +28 first column on the screen
last:           defw 0              ; +30 P stops at this first column
sprites:        defw 0              ; +32 sprite rows, 8 bytes a sprite
nsprites:       defw 0              ; +34 sprites there, 1..256
ribtab:         defw 0              ; +36 per ribbon: first element, length
nribbons:       defw 0              ; +38 ribbons in that table
rowtab:         defw 0              ; +40 per row: first pair, pairs
work:           defw 0              ; +42 start of the work area

offset:         defb 0              ; ring entry of the first visible cell
cur_row:        defb 0
cur_entry:      defb 0
rows_left:      defb 0
last_key:       defb 0
delay:          defb 0
zeros:          defs 8

start:
        di
        ld sp,0
        ; IM 2 through a full table: whatever the bus holds, the vector is
        ; IM2_HANDLER. The handler only wakes HALT.
        ld hl,IM2_TABLE
        ld (hl),IM2_BYTE
        ld de,IM2_TABLE + 1
        ld bc,256
        ldir
        ld a,0FBh                   ; EI
        ld (IM2_HANDLER),a
        ld a,0C9h                   ; RET
        ld (IM2_HANDLER + 1),a
        ld a,HIGH IM2_TABLE
        ld i,a
        im 2
        xor a
        out (0FEh),a                ; black border, like an empty cell
        call compile
        call fill
        call draw
        xor a
        ld (last_key),a
        ei
wait_frame:
        halt
        ld bc,0DFFEh                ; keys P (bit 0) and O (bit 1)
        in a,(c)
        cpl
        and 3                       ; 1 = P, 2 = O
        cp 3
        jr nz,one_key
        xor a                       ; both: neither
one_key:
        ld hl,last_key
        cp (hl)
        jr z,held
        ld (hl),a
        or a
        jr z,wait_frame
        ld a,FIRST_DELAY
        ld (delay),a
        jr act
held:
        or a
        jr z,wait_frame
        ld hl,delay
        dec (hl)
        jr nz,wait_frame
        ld (hl),REPEAT_DELAY
act:
        ld a,(last_key)
        cp 2
        jr z,act_left
        call scroll_right
        jr c,wait_frame
        call draw
        jr wait_frame
act_left:
        call scroll_left
        jr c,wait_frame
        call draw
        jr wait_frame

; Compiles sprites 0..nsprites-1, then a blank one for cells without pixels.
compile:
        ld hl,(work)
        ld de,WORK_FIXED
        add hl,de
        ex de,hl
        ld hl,(sprites)
        ld a,(nsprites)
        ld b,a                      ; 256 sprites: B = 0, DJNZ runs 256 times
cp_next:
        push bc
        call compile_one
        pop bc
        djnz cp_next
        ld hl,zeros
compile_one:                        ; HL = 8 bytes, DE = destination; both advance
        ld b,8
co_line:
        ld a,36h                    ; LD (HL),n
        ld (de),a
        inc de
        ld a,(hl)
        ld (de),a
        inc hl
        inc de
        dec b
        jr z,co_tail
        ld a,24h                    ; INC H
        ld (de),a
        inc de
        jr co_line
co_tail:
        ld a,62h                    ; LD H,D: back to the cell's top line
        ld (de),a
        inc de
        ld a,2Ch                    ; INC L: next cell
        ld (de),a
        inc de
        ld a,0C9h                   ; RET: next cell's routine
        ld (de),a
        inc de
        ret

; HL = sprite index (nsprites for the blank one) -> HL = its routine.
sprite_code:
        add hl,hl
        ld d,h
        ld e,l
        add hl,hl
        add hl,hl
        ld b,h
        ld c,l
        add hl,hl
        add hl,bc
        add hl,de                   ; 26 x index
        ld de,(work)
        add hl,de
        ld de,WORK_FIXED
        add hl,de
        ret

; A = ribbon index -> HL = its first element, BC = its length; Z when it
; takes no room (empty, or no such ribbon).
rib_lookup:
        ld e,a
        ld d,0
        ld hl,(nribbons)
        or a
        sbc hl,de
        jr z,rl_none
        jr c,rl_none
        ex de,hl
        add hl,hl
        add hl,hl
        ld de,(ribtab)
        add hl,de
        ld e,(hl)
        inc hl
        ld d,(hl)
        inc hl
        ld c,(hl)
        inc hl
        ld b,(hl)
        ex de,hl
        ld a,b
        or c
        ret
rl_none:
        ld bc,0
        xor a
        ret

; A = row -> IX = the row's left cursor (the right one follows it).
cursor_of:
        ld l,a
        ld h,0
        add hl,hl
        add hl,hl
        add hl,hl
        add hl,hl
        add hl,hl
        ld de,(work)
        add hl,de
        ld de,CURSORS
        add hl,de
        push hl
        pop ix
        ret

; A = row: the cursor at IX learns the row's pairs.
init_cursor:
        ld l,a
        ld h,0
        add hl,hl
        add hl,hl
        ld de,(rowtab)
        add hl,de
        ld e,(hl)
        inc hl
        ld d,(hl)
        inc hl
        ld c,(hl)
        inc hl
        ld b,(hl)
        ld (ix+C_RS),e
        ld (ix+C_RS+1),d
        ex de,hl
        add hl,bc
        add hl,bc
        ld (ix+C_RE),l
        ld (ix+C_RE+1),h
        ret

; From pair HL on, the first pair that takes room: its first cell; past the
; row's end when there is none.
find_fwd:
        ld e,(ix+C_RE)
        ld d,(ix+C_RE+1)
        or a
        sbc hl,de
        add hl,de
        jr nc,ff_end
        ld (ix+C_PP),l
        ld (ix+C_PP+1),h
        push hl
        ld a,(hl)
        call rib_lookup
        jr nz,ff_found
        pop hl
        inc hl
        inc hl
        jr find_fwd
ff_found:
        pop de
        ld (ix+C_RB),l
        ld (ix+C_RB+1),h
        ld (ix+C_RL),c
        ld (ix+C_RL+1),b
        xor a
        ld (ix+C_K),a
        ld (ix+C_E),a
        ld (ix+C_E+1),a
        ld (ix+C_END),a
        ret
ff_end:
        ld (ix+C_END),1
        xor a
        ld (ix+C_M),a
        ld (ix+C_M+1),a
        ret

; From pair HL down, the first pair that takes room: its last cell. Below
; the row's start (never asked for a column of 0 or more) the first cell.
find_back:
        ld e,(ix+C_RS)
        ld d,(ix+C_RS+1)
        or a
        sbc hl,de
        add hl,de
        jr c,fb_none
        ld (ix+C_PP),l
        ld (ix+C_PP+1),h
        push hl
        ld a,(hl)
        call rib_lookup
        jr nz,fb_found
        pop hl
        dec hl
        dec hl
        jr find_back
fb_found:
        pop de
        ld (ix+C_RB),l
        ld (ix+C_RB+1),h
        ld (ix+C_RL),c
        ld (ix+C_RL+1),b
        dec bc
        ld (ix+C_E),c
        ld (ix+C_E+1),b
        inc de
        ld a,(de)
        dec a
        ld (ix+C_K),a
        ld (ix+C_END),0
        ret
fb_none:
        ex de,hl
        jp find_fwd

; The first cell of the next ribbon in the row.
next_occ:
        ld l,(ix+C_PP)
        ld h,(ix+C_PP+1)
        inc hl
        ld a,(ix+C_K)
        inc a
        cp (hl)
        jr nc,no_next_pair
        ld (ix+C_K),a
        xor a
        ld (ix+C_E),a
        ld (ix+C_E+1),a
        ret
no_next_pair:
        inc hl
        jp find_fwd

; One cell right.
step_fwd:
        ld a,(ix+C_END)
        or a
        jr nz,sf_past
        ld l,(ix+C_E)
        ld h,(ix+C_E+1)
        inc hl
        ld c,(ix+C_RL)
        ld b,(ix+C_RL+1)
        or a
        sbc hl,bc
        add hl,bc
        jr nc,next_occ
        ld (ix+C_E),l
        ld (ix+C_E+1),h
        ret
sf_past:
        ld l,(ix+C_M)
        ld h,(ix+C_M+1)
        inc hl
        ld (ix+C_M),l
        ld (ix+C_M+1),h
        ret

; One cell left.
step_back:
        ld a,(ix+C_END)
        or a
        jr z,sb_elem
        ld l,(ix+C_M)
        ld h,(ix+C_M+1)
        ld a,h
        or l
        jr z,sb_last
        dec hl
        ld (ix+C_M),l
        ld (ix+C_M+1),h
        ret
sb_last:
        ld l,(ix+C_RE)
        ld h,(ix+C_RE+1)
        dec hl
        dec hl
        jp find_back
sb_elem:
        ld l,(ix+C_E)
        ld h,(ix+C_E+1)
        ld a,h
        or l
        jr z,sb_occ
        dec hl
        ld (ix+C_E),l
        ld (ix+C_E+1),h
        ret
sb_occ:
        ld a,(ix+C_K)
        or a
        jr z,sb_pair
        dec a
        ld (ix+C_K),a
        ld l,(ix+C_RL)
        ld h,(ix+C_RL+1)
        dec hl
        ld (ix+C_E),l
        ld (ix+C_E+1),h
        ret
sb_pair:
        ld l,(ix+C_PP)
        ld h,(ix+C_PP+1)
        dec hl
        dec hl
        jp find_back

; DE = column: the cursor at IX (which knows its row) moves there, skipping
; whole ribbons.
seek:
        push de
        ld l,(ix+C_RS)
        ld h,(ix+C_RS+1)
        call find_fwd
        pop de
sk_loop:
        ld a,(ix+C_END)
        or a
        jr nz,sk_past
        ld l,(ix+C_RL)
        ld h,(ix+C_RL+1)
        ex de,hl                    ; HL = cells still to skip, DE = length
        or a
        sbc hl,de
        jr c,sk_inside
        push hl
        call next_occ
        pop de
        jr sk_loop
sk_inside:
        add hl,de
        ld (ix+C_E),l
        ld (ix+C_E+1),h
        ret
sk_past:
        ld (ix+C_M),e
        ld (ix+C_M+1),d
        ret

; The cell under the cursor at IX -> HL = its routine, A = its attribute.
cell_of:
        ld a,(ix+C_END)
        or a
        jr nz,co_blank
        ld l,(ix+C_E)
        ld h,(ix+C_E+1)
        add hl,hl
        ld c,(ix+C_RB)
        ld b,(ix+C_RB+1)
        add hl,bc
        ld a,(hl)                   ; sprite
        inc hl
        ld c,(hl)                   ; attribute
        push bc
        ld e,a
        ld d,0
        ld hl,(nsprites)
        or a
        sbc hl,de
        jr z,co_empty
        jr nc,co_sprite
co_empty:                           ; past the carried sprites: all empty
        ld de,(nsprites)
co_sprite:
        ex de,hl
        call sprite_code
        pop bc
        ld a,c
        ret
co_blank:
        ld hl,(nsprites)
        call sprite_code
        xor a
        ret

; HL = routine, A = attribute into ring entry (cur_entry) of row (cur_row),
; and into its twin 32 entries on.
put_cell:
        push af
        ld b,h
        ld c,l
        ld a,(cur_row)
        ld l,a
        ld h,0
        add hl,hl
        add hl,hl
        add hl,hl
        add hl,hl
        add hl,hl
        add hl,hl
        push hl                     ; 64 x row
        add hl,hl
        ld a,(cur_entry)
        add a,a
        ld e,a
        ld d,0
        add hl,de
        ld de,(work)
        add hl,de                   ; ADDR_RING is 0
        ld (hl),c
        inc hl
        ld (hl),b
        ld de,63
        add hl,de
        ld (hl),c
        inc hl
        ld (hl),b
        pop hl
        ld a,(cur_entry)
        ld e,a
        ld d,0
        add hl,de
        ld de,(work)
        add hl,de
        ld de,ATTR_RING
        add hl,de
        pop af
        ld (hl),a
        ld de,32
        add hl,de
        ld (hl),a
        ret

; Cursors and rings for the view from (column).
fill:
        xor a
        ld (offset),a
        ld (cur_row),a
fl_row:
        call cursor_of
        ld a,(cur_row)
        call init_cursor
        ld de,(column)
        call seek
        push ix                     ; the right cursor starts as the left one
        pop hl
        ld de,CUR_SIZE
        add hl,de
        ex de,hl
        push ix
        pop hl
        ld bc,CUR_SIZE
        ldir
        ld de,CUR_SIZE
        add ix,de
        xor a
        ld (cur_entry),a
fl_cell:
        call cell_of
        call put_cell
        ld a,(cur_entry)
        inc a
        cp 32
        jr z,fl_next
        ld (cur_entry),a
        call step_fwd
        jr fl_cell
fl_next:
        ld a,(cur_row)
        inc a
        ld (cur_row),a
        cp 24
        jr nz,fl_row
        ret

; One cell to the right, unless the view's right edge has reached the end of
; the widest row; carry set when nothing moved.
scroll_right:
        ld hl,(column)
        ld de,(last)
        or a
        sbc hl,de
        add hl,de
        ccf
        ret c
        inc hl
        ld (column),hl
        ld a,(offset)
        ld (cur_entry),a            ; the old first entry is the new last one
        inc a
        and 31
        ld (offset),a
        xor a
        ld (cur_row),a
sr_row:
        call cursor_of
        call step_fwd
        ld de,CUR_SIZE
        add ix,de
        call step_fwd
        call cell_of
        call put_cell
        ld a,(cur_row)
        inc a
        ld (cur_row),a
        cp 24
        jr nz,sr_row
        or a
        ret

; One cell to the left, unless at column 0; carry set when nothing moved.
scroll_left:
        ld hl,(column)
        ld a,h
        or l
        scf
        ret z
        dec hl
        ld (column),hl
        ld a,(offset)
        dec a
        and 31
        ld (offset),a
        ld (cur_entry),a
        xor a
        ld (cur_row),a
sl_row:
        call cursor_of
        push ix
        ld de,CUR_SIZE
        add ix,de
        call step_back
        pop ix
        call step_back
        call cell_of
        call put_cell
        ld a,(cur_row)
        inc a
        ld (cur_row),a
        cp 24
        jr nz,sl_row
        or a
        ret

; The whole screen from the rings. Interrupts are off while SP walks the
; routine lists, and come back as they were.
draw:
        ld a,i                      ; P/V = interrupts enabled
        push af
        di
        ld (dr_sp + 1),sp
        ld a,(offset)
        ld e,a
        ld d,0
        ld hl,(work)
        add hl,de
        ld de,ATTR_RING
        add hl,de
        ld de,5800h
        ld a,24
dr_attr:
        REPT 32
        ldi
        ENDM
        ld bc,32
        add hl,bc
        dec a
        jp nz,dr_attr
        ld a,(offset)
        add a,a
        ld l,a
        ld h,0
        ld de,(work)
        add hl,de
        push hl
        pop ix                      ; the row's first visible routine
        ld bc,4000h                 ; the row's first screen byte
        ld a,24
        ld (rows_left),a
dr_row:
        ; The entry after the 32 visible ones ends the row; it is the twin
        ; of the first visible entry and is put back afterwards.
        ld (ix+64),LOW dr_done
        ld (ix+65),HIGH dr_done
        ld sp,ix
        ld h,b
        ld l,c
        ld d,b
        ret
dr_done:
        ld a,(ix+0)
        ld (ix+64),a
        ld a,(ix+1)
        ld (ix+65),a
        ld de,128
        add ix,de
        ld a,c
        add a,32
        ld c,a
        jr nc,dr_same_third
        ld a,b
        add a,8
        ld b,a
dr_same_third:
        ld hl,rows_left
        dec (hl)
        jp nz,dr_row
dr_sp:
        ld sp,0
        pop af
        ret po
        ei
        ret

viewer_end:
