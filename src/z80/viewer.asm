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
; by side. Two cursors per row, just left and just right of the view, walk
; the level one cell at a time in either direction and hold the cell each
; would bring in. A step only writes those cells into the rings and redraws;
; the cursors move on after the redraw (settle), while the viewer waits.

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
C_END           equ 13              ; 1 past the row's last cell, 2 before its first
C_M             equ 14              ; when past the end: how many cells past it
C_NR            equ 16              ; the cell here: its routine
C_NA            equ 18              ; and its attribute
CUR_SIZE        equ 20

; The work area, from (work): rings, cursors, then the compiled sprites.
ADDR_RING       equ 0               ; 24 rows x 64 routine addresses
ATTR_RING       equ ADDR_RING + 24 * 128
CURSORS         equ ATTR_RING + 24 * 64     ; per row: left, right
ROUTINES        equ CURSORS + 24 * 2 * CUR_SIZE ; each sprite number's routine
WORK_FIXED      equ ROUTINES + 512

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
        jp settle                   ; +18 the cursors a step left behind
        defw wait_frame             ; +21 where the viewer waits for a frame
        defw VIEWER_ORG             ; +23
        defw WORK_FIXED             ; +25
        defw WORK_LIMIT             ; +27
        defb SPRITE_CODE            ; +29
column:         defw 0              ; +30 first column on the screen
last:           defw 0              ; +32 P stops at this first column
sprites:        defw 0              ; +34 sprite rows, 8 bytes a sprite
nsprites:       defw 0              ; +36 sprites there, 1..256
ribtab:         defw 0              ; +38 per ribbon: first element, length
nribbons:       defw 0              ; +40 ribbons in that table
rowtab:         defw 0              ; +42 per row: first pair, pairs
work:           defw 0              ; +44 start of the work area

offset:         defb 0              ; ring entry of the first visible cell
cur_row:        defb 0
cur_entry:      defb 0
rows_left:      defb 0
last_key:       defb 0
delay:          defb 0
pending:        defb 0              ; cursors still to move: 1 right, 2 left
ring_addr:      defw 0              ; where put_cell writes next
ring_attr:      defw 0
blank:          defw 0              ; the routine of a cell without pixels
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
        jr redraw
act_left:
        call scroll_left
        jr c,wait_frame
redraw:
        call draw
        call settle
        jr wait_frame

; Compiles sprites 0..nsprites-1, then a blank one for cells without pixels
; (and for the sprite numbers past those carried, which are all empty), and
; lists each sprite number's routine.
compile:
        ld hl,(work)
        ld de,ROUTINES
        add hl,de
        ld (cp_table + 1),hl
        ld de,512
        add hl,de
        ex de,hl                    ; DE = first routine
        ld hl,(sprites)
        ld a,(nsprites)
        ld b,a                      ; 256 sprites: B = 0, DJNZ runs 256 times
cp_next:
        push bc
        call cp_list
        call compile_one
        pop bc
        djnz cp_next
        ld (blank),de
        ld a,(nsprites)             ; the numbers left (none for 256)
        neg
        jr z,cp_blank
        ld b,a
cp_rest:
        push bc
        call cp_list
        pop bc
        djnz cp_rest
cp_blank:
        ld hl,zeros
        jr compile_one
cp_list:                            ; the next table entry := DE
        push hl
cp_table:
        ld hl,0
        ld (hl),e
        inc hl
        ld (hl),d
        inc hl
        ld (cp_table + 1),hl
        pop hl
        ret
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
        ld d,h
        ld e,l
        add hl,hl
        add hl,hl
        add hl,de                   ; 40 x row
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

; From pair HL down, the first pair that takes room: its last cell; before
; the row's first cell when there is none.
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
        ld (ix+C_END),2
        ret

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
        jr nz,sf_off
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
sf_off:
        dec a
        jr z,sf_past
        ld l,(ix+C_RS)              ; from before the row: its first cell
        ld h,(ix+C_RS+1)
        jp find_fwd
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
        dec a
        ret nz                      ; before the row already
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
        ld l,a
        ld h,0
        add hl,hl
        ld de,(work)
        add hl,de
        ld de,ROUTINES
        add hl,de
        ld a,(hl)
        inc hl
        ld h,(hl)
        ld l,a
        ld a,c
        ret
co_blank:
        ld hl,(blank)
        xor a
        ret

; Where put_cell writes: ring entry (cur_entry) of row (cur_row).
set_ring:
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
        ld e,a
        ld d,0
        add hl,de
        add hl,de
        ld bc,(work)
        add hl,bc                   ; ADDR_RING is 0
        ld (ring_addr),hl
        pop hl
        add hl,de
        add hl,bc
        ld bc,ATTR_RING
        add hl,bc
        ld (ring_attr),hl
        ret

; HL = routine, A = attribute into the ring entry set_ring chose and its twin
; 32 entries on; then on to the same entry of the next row.
put_cell:
        ex de,hl
        ld hl,(ring_addr)
        ld (hl),e
        inc hl
        ld (hl),d
        ld bc,63
        add hl,bc
        ld (hl),e
        inc hl
        ld (hl),d
        add hl,bc                   ; 63 on again: the next row's entry
        ld (ring_addr),hl
        ld hl,(ring_attr)
        ld (hl),a
        ld bc,32
        add hl,bc
        ld (hl),a
        add hl,bc
        ld (ring_attr),hl
        ret

; The cell at the cursor at IX becomes the cell it holds.
look:
        call cell_of
        ld (ix+C_NR),l
        ld (ix+C_NR+1),h
        ld (ix+C_NA),a
        ret

; Cursors and rings for the view from (column).
fill:
        xor a
        ld (offset),a
        ld (cur_row),a
        ld (pending),a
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
        call step_back              ; the left one goes just left of the view
        call look
        ld de,CUR_SIZE
        add ix,de
        xor a
        ld (cur_entry),a
fl_cell:                            ; the right one walks the view
        call set_ring
        call cell_of
        call put_cell
        call step_fwd
        ld a,(cur_entry)
        inc a
        ld (cur_entry),a
        cp 32
        jr nz,fl_cell
        call look                   ; and stops just right of it
        ld a,(cur_row)
        inc a
        ld (cur_row),a
        cp 24
        jr nz,fl_row
        ret

; One cell to the right, unless the view's right edge has reached the end of
; the widest row; carry set when nothing moved.
scroll_right:
        call settle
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
        ld a,1
        ld de,CUR_SIZE              ; the right cursors' cells come in
        jr scroll_rows

; One cell to the left, unless at column 0; carry set when nothing moved.
scroll_left:
        call settle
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
        ld a,2
        ld de,0                     ; the left cursors' cells come in
scroll_rows:
        ld (pending),a
        push de
        xor a
        ld (cur_row),a
        call set_ring
        xor a
        call cursor_of
        pop de
        add ix,de
        ld b,24
sc_row:
        push bc
        ld l,(ix+C_NR)
        ld h,(ix+C_NR+1)
        ld a,(ix+C_NA)
        call put_cell
        ld de,2 * CUR_SIZE
        add ix,de
        pop bc
        djnz sc_row
        or a
        ret

; After a step, every cursor takes it too and finds the cell it now holds.
settle:
        ld a,(pending)
        or a
        ret z
        xor a
        call cursor_of
        ld b,48
st_cursor:
        push bc
        ld a,(pending)
        cp 1
        jr nz,st_back
        call step_fwd
        jr st_look
st_back:
        call step_back
st_look:
        call look
        ld de,CUR_SIZE
        add ix,de
        pop bc
        djnz st_cursor
        xor a
        ld (pending),a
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
