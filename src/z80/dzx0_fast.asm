; -----------------------------------------------------------------------------
; dzx0_fast - a fast ZX0 decompressor for the Z80 (Vantorel)
;
; Reads the standard ZX0 format (version 2, forward), as Vantorel's exports
; and the usual ZX0 compressors write it. INCLUDE this file anywhere in your
; program (it sets no ORG and uses no fixed addresses) and call it:
;
;   In:   HL = first byte of the compressed data
;         DE = where the decompressed bytes go
;   Out:  HL = first byte after the compressed data
;         DE = first byte after the decompressed bytes
;         A, BC, F changed; IX, IY, the alternate registers and
;         interrupts untouched
;   Stack: 2 bytes besides the return address
;
; SELF-MODIFYING: the routine writes into its own code (the last offset
; into the operand of dzx0f_last, a jump distance into dzx0f_jr), so it must
; run from RAM. It writes nothing else but the destination. The destination
; may overlap the compressed data only if the data ends far enough past the
; output that it is read before it is overwritten.
; -----------------------------------------------------------------------------
;
; How it works. A holds the bit byte being read, shifted left as bits are
; taken, with a 1 planted below its last bit: when ADD A,A leaves A zero the
; byte is used up (the carry is that 1) and the next one is fetched. Only a
; gamma code's stop/go bits can find the byte used up (the format's bits come
; in pairs after the first gamma code), so flags and value bits are a bare
; ADD A,A. Each of those tests fetches the next byte inline, with no stack:
; where a test runs most (the first two steps of a literal run's length,
; the first step of a copy's and the far offsets' high part) by a JP NZ
; over three instructions, 14 T-states while the byte lasts (JR NZ's 16)
; and 31 when it is used up (JR NZ's 28), and by a JR NZ, a byte shorter,
; at a new offset's first bit and past the gamma code's third step. The
; gamma code's first three steps test by
; a JR Z to one fetch of its own (11 T-states while the byte lasts). Literal
; runs of one byte are copied by one LDI; longer runs read their length's
; first step inline and are copied by LDIR for all but the last byte and
; that one by the same LDI (5 T-states less than LDIR alone, and no jump
; back). Copies up to 16 bytes go by LDIR, longer ones by a loop of eight
; LDIs entered part way in (16 T-states a byte against LDIR's 21, and 10
; for the loop's jump every eight bytes); the bit byte waits in H while A
; works out the entry, and the loop's end reads the next flag itself.

dzx0_fast:
        ld      bc, -1
        ld      (dzx0f_last+1), bc      ; offset 1 to begin with
        ld      a, $80                  ; no bits yet
dzx0f_literals:
        add     a, a                    ; the literal run's length
        jp      nz, dzx0f_literals_bit
        ld      a, (hl)                 ; the byte is used up: the next one
        inc     hl
        rla
dzx0f_literals_bit:
        jr      c, dzx0f_literals_one
        ld      bc, 1                   ; two or more
        add     a, a
        rl      c
        add     a, a
        jp      nz, dzx0f_literals_bit1
        ld      a, (hl)
        inc     hl
        rla
dzx0f_literals_bit1:
        call    nc, dzx0f_gamma_2       ; four or more
        dec     bc                      ; LDIR all but the last, then LDI
        ldir
dzx0f_literals_one:
        ldi
dzx0f_literals_done:
        add     a, a                    ; 1: copy from a new offset
        jr      c, dzx0f_new
        add     a, a                    ; 0: copy from the last offset
        jp      nz, dzx0f_last_bit
        ld      a, (hl)
        inc     hl
        rla
dzx0f_last_bit:
        ld      bc, 1
        call    nc, dzx0f_gamma_on
        jr      nc, dzx0f_copy_long
dzx0f_copy:
        push    hl
dzx0f_last:
        ld      hl, -1                  ; -offset, rewritten by each new offset
        add     hl, de
        ldir
        pop     hl
dzx0f_copy_done:
        add     a, a                    ; 0: literals, 1: new offset
        jr      nc, dzx0f_literals
dzx0f_new:
        add     a, a                    ; the high part's gamma code, value
        jr      nz, dzx0f_new_bit       ; bits inverted
        ld      a, (hl)
        inc     hl
        rla
dzx0f_new_bit:
        ld      b, $ff
        jr      c, dzx0f_low            ; high part 1: offsets 1..128
        ld      c, $fe                  ; above 1: C = -1 - high part
dzx0f_far_bits:
        add     a, a
        rl      c
        add     a, a
        jp      nz, dzx0f_far_bit
        ld      a, (hl)
        inc     hl
        rla
dzx0f_far_bit:
        jr      nc, dzx0f_far_bits
        inc     c                       ; C = -high part; 0 only for the end
        ret     z
        rr      c                       ; the stop bit left the carry set
        ld      b, c
dzx0f_low:                              ; the carry is set here
        ld      c, (hl)                 ; B:C = -offset = -high part * 128
        inc     hl                      ;       + low byte / 2
        rr      c                       ; carry = the length code's first bit
        ld      (dzx0f_last+1), bc
        ld      bc, 1
        call    nc, dzx0f_gamma_on      ; BC = length - 1
        inc     bc
        jr      c, dzx0f_copy
dzx0f_copy_long:
        push    hl
        ld      h, a                    ; the bit byte, while A works
        xor     a
        sub     c
        add     a, a
        and     15
        ld      (dzx0f_jr+1), a
        ld      a, h
        ld      hl, (dzx0f_last+1)
        add     hl, de
dzx0f_jr:
        jr      dzx0f_ldis              ; distance rewritten: 2 * (-BC mod 8)
dzx0f_ldis:
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        ldi
        jp      pe, dzx0f_ldis
        pop     hl
        add     a, a                    ; as at dzx0f_copy_done, a jump
        jp      nc, dzx0f_literals      ; the less
        jp      dzx0f_new
; The rest of a gamma code whose first stop/go bit was 0 (dzx0f_gamma_on:
; onto BC = 1). Returns BC = the value, with the carry set when it is
; below 16 (or, after a bit byte was fetched, a little above: still
; short). The first three steps leave B alone; one that finds the bit byte
; used up fetches the next at dzx0f_gamma_next and goes on at the second
; step, so at most five of them run and C cannot overflow.
dzx0f_gamma_on:
        add     a, a
        rl      c
        add     a, a
        jr      z, dzx0f_gamma_next
        ret     c                       ; 2..3
dzx0f_gamma_2:
        add     a, a
        rl      c
        add     a, a
        jr      z, dzx0f_gamma_next
        ret     c                       ; 4..7
        add     a, a
        rl      c
        add     a, a
        jr      z, dzx0f_gamma_next
        ret     c                       ; 8..15
dzx0f_gamma_long:
        add     a, a
        rl      c
        rl      b
        add     a, a
        jr      nz, dzx0f_gamma_bit4
        ld      a, (hl)
        inc     hl
        rla
dzx0f_gamma_bit4:
        jr      nc, dzx0f_gamma_long
        or      a                       ; carry clear: 16 or more
        ret
dzx0f_gamma_next:
        ld      a, (hl)
        inc     hl
        rla
        ret     c
        jr      dzx0f_gamma_2
