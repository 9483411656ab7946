; -----------------------------------------------------------------------------
; dzx0_small - a short ZX0 decompressor for the Z80 (Vantorel)
;
; Reads the standard ZX0 format (version 2, forward), as Vantorel's exports
; and the usual ZX0 compressors write it. INCLUDE this file anywhere in your
; program (it sets no ORG, uses no fixed addresses and does not modify
; itself, so it also runs from ROM) and call it:
;
;   In:   HL = first byte of the compressed data
;         DE = where the decompressed bytes go
;   Out:  HL = first byte after the compressed data
;         DE = first byte after the decompressed bytes
;         A, BC, F changed; IX, IY, the alternate registers and
;         interrupts untouched
;   Stack: 4 bytes besides the return address
;
; Nothing but the destination is written. The destination may overlap the
; compressed data only if the data ends far enough past the output that it
; is read before it is overwritten.
; -----------------------------------------------------------------------------
;
; How it works. A holds the bit byte being read, shifted left as bits are
; taken, with a 1 planted below its last bit: when ADD A,A leaves A zero the
; byte is used up (the carry is that 1) and the next one is fetched. The
; bits the format stores in these bytes come in pairs after the first gamma
; code, so a byte can only start at a gamma code's stop/go bit: the flag and
; value bits never need that test. The last offset lives on the stack,
; negated, so a copy's source is DE plus it.

dzx0_small:
        ld      bc, $ffff       ; offset 1 to begin with
        push    bc
        inc     bc              ; BC = 0, as every LDIR leaves it
        ld      a, $80          ; no bits yet
dzx0s_literals:
        call    dzx0s_gamma     ; BC = run length
        ldir                    ; the literal bytes
        add     a, a            ; 1: copy from a new offset
        jr      c, dzx0s_new
        call    dzx0s_gamma     ; 0: copy from the last offset
dzx0s_copy:
        ex      (sp), hl        ; HL = -offset, stream kept on the stack
        push    hl
        add     hl, de
        ldir
        pop     hl
        ex      (sp), hl
        add     a, a            ; 0: literals, 1: new offset
        jr      nc, dzx0s_literals
dzx0s_new:
        pop     bc              ; the old offset is done with
        ld      c, $fe          ; the high part's gamma code, its value bits
        call    dzx0s_gamma_in  ; inverted: C = -1 - high part
        inc     c               ; C = -high part; 0 only for the end marker
        ret     z
        rr      c               ; the gamma code leaves the carry set: B:C =
        ld      b, c            ; -offset = -high part * 128 + low byte / 2
        ld      c, (hl)
        inc     hl
        rr      c               ; carry = the length code's first bit
        push    bc
        ld      bc, 1           ; BC = length - 1 (1 when that bit is 1)
        call    nc, dzx0s_gamma_c
        inc     bc
        jr      dzx0s_copy

; BC = an interlaced Elias gamma code: a 0 before each value bit, a 1 to end.
; dzx0s_gamma expects BC = 0 (as LDIR leaves it), dzx0s_gamma_in goes on
; from the value in BC (or C), dzx0s_gamma_c takes the first stop/go bit
; from the carry. Returns with the carry set.
dzx0s_gamma:
        inc     c
dzx0s_gamma_in:
        add     a, a
        jr      z, dzx0s_fetch
dzx0s_gamma_c:
        ret     c
        add     a, a
        rl      c
        rl      b
        add     a, a
        jr      nz, dzx0s_gamma_c
dzx0s_fetch:
        ld      a, (hl)
        inc     hl
        rla
        jr      dzx0s_gamma_c
