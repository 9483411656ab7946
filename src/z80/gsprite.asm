; gsprite - draws a masked game sprite frame at any pixel of the Spectrum
; screen, from the eight pre-shifted copies Vantorel exports.
;
; The data is what `vantorel-cli export gamesprites --shifts 8` writes with
; the default order and mask: for each frame its eight copies, shifted right
; by 0..7 pixels, each copy line by line from the top, each line's bytes
; from the left as pairs (mask, graphics). A copy is one column wider than
; the sprite. Each screen byte becomes (screen AND mask) OR graphics.
; No ORG and no variables in memory: INCLUDE it anywhere; it runs from ROM.
;
;   in:      HL = the frame's first copy (its shift 0)
;            B  = y, the sprite's top line (0..191)
;            C  = x, the sprite's left pixel (0..255)
;            D  = height in lines (1..64)
;            E  = bytes in a line of a copy: the sprite's width / 8 + 1 (2..9)
;            The sprite must lie on the screen: x / 8 + E <= 32, y + D <= 192.
;   out:     nothing
;   changes: A, F, BC, DE, HL, IX (IY, the alternate registers and the
;            interrupt state are left as they were)
;   stack:   6 bytes besides the return address
;
; While it draws, interrupts are off and the stack pointer walks through the
; sprite's bytes (POP reads a pair in 10 T-states); IY keeps the real one.
; Each byte costs 36 T-states, each line about 50 more.

gsprite_draw:
        push    bc
        push    de
        push    hl
; the copy for x's pixel: HL + (x AND 7) x D x E x 2
        ld      a,c
        and     7
        ld      c,a                     ; C = the shift
        ld      b,d
        ld      a,e
        add     a,a
        ld      e,a
        ld      d,0                     ; DE = a line's bytes
        ld      hl,0
gs_size:
        add     hl,de
        djnz    gs_size
        ex      de,hl                   ; DE = a copy's bytes
        pop     hl
        inc     c
gs_copy:
        dec     c
        jr      z,gs_copy_found
        add     hl,de
        jr      gs_copy
gs_copy_found:
        pop     de                      ; D = lines, E = bytes a line
        pop     bc                      ; B = y, C = x
        push    hl                      ; the copy
; the screen byte of (x, y): 010TTLLL RRRCCCCC
        ld      a,b
        and     7
        or      $40
        ld      h,a
        ld      a,b
        rra
        rra
        rra
        and     $18
        or      h
        ld      h,a
        ld      a,b
        rla
        rla
        and     $E0
        ld      l,a
        ld      a,c
        rra
        rra
        rra
        and     $1F
        or      l
        ld      l,a
; each line enters the unrolled columns E pairs before their end
        ld      a,e
        add     a,a
        add     a,e
        add     a,a                     ; 6 code bytes a column
        neg
        ld      c,a
        ld      b,$FF                   ; BC = -6E
        ld      ix,gs_columns_end
        add     ix,bc
        pop     bc                      ; BC = the copy
        ld      a,i                     ; P/V = whether interrupts were on
        push    af
        di
        push    iy
        push    hl                      ; the screen byte
        ld      iy,0
        add     iy,sp                   ; IY = the stack, the screen byte at (IY)
        ld      h,b
        ld      l,c
        ld      sp,hl                   ; SP = the copy
        ld      l,(iy+0)
        ld      h,(iy+1)                ; HL = the screen byte
        jp      (ix)

gs_columns:
        pop     bc
        ld      a,(hl)
        and     c
        or      b
        ld      (hl),a
        inc     l
        pop     bc
        ld      a,(hl)
        and     c
        or      b
        ld      (hl),a
        inc     l
        pop     bc
        ld      a,(hl)
        and     c
        or      b
        ld      (hl),a
        inc     l
        pop     bc
        ld      a,(hl)
        and     c
        or      b
        ld      (hl),a
        inc     l
        pop     bc
        ld      a,(hl)
        and     c
        or      b
        ld      (hl),a
        inc     l
        pop     bc
        ld      a,(hl)
        and     c
        or      b
        ld      (hl),a
        inc     l
        pop     bc
        ld      a,(hl)
        and     c
        or      b
        ld      (hl),a
        inc     l
        pop     bc
        ld      a,(hl)
        and     c
        or      b
        ld      (hl),a
        inc     l
        pop     bc
        ld      a,(hl)
        and     c
        or      b
        ld      (hl),a
        inc     l
gs_columns_end:
; back to the first column, then one line down, across character rows and
; the screen's thirds
        ld      a,l
        sub     e
        ld      l,a
        inc     h
        ld      a,h
        and     7
        jr      nz,gs_line_done
        ld      a,l
        add     a,32
        ld      l,a
        jr      c,gs_line_done          ; into the next third: H has moved on
        ld      a,h
        sub     8
        ld      h,a
gs_line_done:
        dec     d
        jr      z,gs_done
        jp      (ix)
gs_done:
        ld      sp,iy
        pop     hl
        pop     iy
        pop     af
        ret     po                      ; interrupts were off
        ei
        ret
