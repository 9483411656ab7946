; -----------------------------------------------------------------------------
; dzx0 - Vantorel's ZX0 decompressor for the Z80
;
; Reads the standard ZX0 format (version 2, forward), as Vantorel's exports
; and the usual ZX0 compressors write it. INCLUDE this file anywhere in your
; program (it sets no ORG and uses no fixed addresses of its own) and call it:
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

; Registers while running:
;   A   bits not yet used, top first, followed by a single 1 that marks
;       where they end (A = $80: no bits left)
;   BC  lengths; always 0 after an LDIR
;   HL  the compressed data
;   DE  the output
;   (SP) the last offset, negated (-1 to begin with)
;
; Counting the stream's bits from 0 (the offset bytes' low bits aside), the
; first literal length takes an odd number of bits, as every gamma code does,
; and every later block an even number: a flag and an odd code, or a new
; offset's flag, odd high code and length code less its first bit, which rides
; in the offset byte. So flags and the value bits of gamma codes always sit at
; odd places, never first in a byte, and only a gamma code's stop/go bits can
; find A empty.

dzx0:
        ld      bc, $ffff       ; offset 1, negated
        push    bc
        inc     bc              ; BC = 0
        ld      a, $80          ; no bits yet

dzx0_literals:                  ; a run of bytes stored as they are
        call    dzx0_length
        ldir
        add     a, a            ; 0: copy from the last offset, 1: new offset
        jr      c, dzx0_new_offset
        call    dzx0_length

dzx0_copy:                      ; copy BC bytes from DE + offset
        ex      (sp), hl        ; HL = negated offset, data pointer kept
        push    hl
        add     hl, de
        ldir                    ; runs forward, so overlapping copies repeat
        pop     hl
        ex      (sp), hl        ; offset kept again, HL = data pointer
        add     a, a            ; 0: literals, 1: new offset
        jr      nc, dzx0_literals

dzx0_new_offset:
        pop     bc              ; the old offset is done with
        ; The high part comes as gamma(high + 1) with its data bits inverted:
        ; shifting them into $FE leaves C = 255 - (high + 1), so the end
        ; marker's code 256 gives C = 255.
        ld      c, $fe
        call    dzx0_gamma
        inc     c               ; C = -(high + 1) = NOT high
        ret     z               ; end marker
        ld      b, c
        ld      c, (hl)         ; low 7 bits, inverted, then the first bit of the length
        inc     hl
        rr      b               ; carry is 1 here (the gamma code's stop bit):
        rr      c               ; BC = NOT (offset - 1) = -offset, carry = length bit
        push    bc
        ld      bc, 1           ; length - 1 as gamma, its first stop/go bit in carry
        call    nc, dzx0_gamma_bit
        inc     bc
        jr      dzx0_copy

; Interlaced Elias gamma: after the leading 1, each 0 is followed by the next
; bit of the value, and a 1 ends it. Returns the value in BC, carry set.
dzx0_length:
        inc     c               ; BC = 1 (it is 0 after every LDIR)
dzx0_gamma:
        add     a, a            ; stop (1) or go on (0): an even bit, may need a byte
        jr      nz, dzx0_gamma_stop
        ld      a, (hl)
        inc     hl
        rla
dzx0_gamma_stop:
        ret     c
dzx0_gamma_bit:
        add     a, a            ; the next bit of the value: an odd bit, always there
        rl      c
        rl      b
        jr      dzx0_gamma
