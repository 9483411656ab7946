; dzx0_small - the short ZX0 decompressor shipped with Vantorel.
;
; Reads the forward ZX0 stream (version 2) our compressor writes and writes the
; bytes it stands for. Runs from ROM: it never writes its own code and keeps
; no variables in memory. No ORG: INCLUDE it anywhere.
;
;   in:      HL = the first byte of the compressed data
;            DE = where the bytes go
;   out:     HL = the byte after the compressed data
;            DE = the byte after the last byte written
;   changes: A, F, BC, IX (IY, the alternate registers and the interrupt
;            state are left alone)
;   stack:   4 bytes besides the return address
;
; Design.
; - The last offset lives in IX, negated (IX + DE is where a copy starts),
;   so a copy from it is PUSH HL / IX into HL / ADD HL,DE / LDIR / POP HL.
; - Bits: A holds the bits of the current bit byte still to be read, then a
;   1 as an end marker; ADD A,A takes the top bit into carry and leaves A zero
;   once the marker has gone out, and then the next stream byte is loaded.
;   The routine starts with A = $40: one 0 bit before the marker,
;   which stands for the "literal" code the first block does not carry.
;   Only control bits of gamma codes can start a new bit byte (see sm_code),
;   so only they test for it.
; - One subroutine, sm_code, reads the code bit that follows every block. On
;   a 0 it reads the length that follows and returns; on a 1 it drops its own
;   return address and goes on to the new offset. Where the routine returns
;   to is the state: after a copy it returns into the literal code, after a
;   literal run into the copy.
; - One gamma loop reads every number: each data bit doubles BC and adds
;   the bit. Lengths start at 1. The high part of an offset starts at -2
;   (BC is 0 after LDIR: two DEC BC); since its data bits come inverted, the
;   loop then ends on the complement of the value, and one INC C gives minus
;   the value, ready to be joined to the low byte (256, the end, gives 0).
;   The new offset's length enters the loop with its first control bit
;   already in carry.
;
; Blocks, as our compressor writes them (bits from the top of each byte):
;   literals     0 <gamma length> <bytes>     (the first block has no 0)
;   last offset  0 <gamma length>             (only right after literals)
;   new offset   1 <gamma high+1, data bits inverted>
;                  <byte: low 7 bits inverted, then the length's first bit>
;                  <gamma length-1, the rest>
;   end          1 <gamma 256, data bits inverted>

dzx0_small:
        ld ix,-1                ; offset 1
        ld a,$40                ; a 0 code bit, then the marker
sm_next:
        call sm_code            ; 0: literals, BC = length
        ldir
        call sm_code            ; 0: copy from the last offset
sm_repeat:
        push hl
        push ix
        pop hl
        add hl,de
        ldir
        pop hl
        jr sm_next

; The code bit after a block; on 0 the length after it in BC. A new bit byte
; is only ever needed for a control bit of a gamma code: every other bit is
; the second of a pair that started on an even bit (the first gamma code has
; an odd number of bits, every later code bit and gamma code an even one
; with the code bit or data bit second), so those take a bare ADD A,A.
sm_code:
        add a,a
        jr c,sm_far
        ld bc,1
sm_count:
        add a,a                 ; a control bit
        jr nz,sm_first_in
        ld a,(hl)               ; the bit byte ran out: the next one
        inc hl
        rla
sm_first_in:
        ret c
        add a,a                 ; a data bit
        rl c
        rl b
        jr sm_count

sm_far:
        pop ix                  ; not going back: the copy follows
        dec bc                  ; BC was 0: -2
        dec bc
        call sm_count           ; the high part + 1, complemented
        inc c                   ; C = n = minus the high part + 1
        ret z                   ; 256: the end
        rr c                    ; carry is 1 here: C = 80h + n/2
        ld b,c
        ld c,(hl)
        inc hl
        rr c                    ; BC = minus the offset, carry = length bit
        push bc
        pop ix
        ld bc,1
        call sm_first_in        ; the length - 1
        inc bc
        jr sm_repeat
