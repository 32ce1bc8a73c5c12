; SPDX-License-Identifier: GPL-3.0-or-later
; The built-in game's viewer: shows a background with its side panel and a
; pattern's platforms and bombs over it, drawn from the game data in memory
; by the same rules as the editor's main view.
;
; Keys: 1..5 screen, Q/A pattern up/down, E enemies, T text page, H key line.
; It writes only screen memory, its variables and its stack, and calls
; nothing in the ROM: interrupts run in mode 2 through a table of its own.
;
; fuzelon-make-builtin embeds the assembled bytes at 0x5B00 and fills the
; picture areas named in the directory below.

                org     0x5B00

; ---- Variables. The first two are the start bytes a run may set. ----
var_screen:     db      1               ; 1..5
var_pattern:    db      1               ; 1..12
var_enemies:    db      0               ; enemies shown
var_held:       db      0               ; the key held at the last frame
var_hint:       db      0               ; frames the key line stays up
var_page:       db      0               ; the text page is shown
var_frames:     db      0               ; counted by the interrupt
                ds      0x5B10 - $

; ---- Directory for the generator. ----
dir_resume:     dw      resume_sp       ; SP of the snapshot; (SP) is the entry
dir_bomb:       dw      bomb_lines      ; the bomb's code, 21 bytes a line
dir_enemies:    dw      enemy_pictures  ; 3 x 32 bytes: snail, sphere, saucer
dir_i:          db      vectors / 256   ; the I register for mode 2
                ds      0x5BFE - $

; ---- Stack, down from 0x5C00; the snapshot resumes with SP here. ----
resume_sp:      dw      start
stack_top:

; ---- Game memory the viewer reads. ----
PANEL           equ     0x7800          ; side-panel graphics, 112 lines of 6 bytes
PANEL_COLOURS   equ     0xF269          ; screen 1: record k's attribute at + 7k
TILES           equ     0x7AA0          ; 16 platform tiles of 6 bytes
FONT            equ     0x8FFA          ; 96 characters from code 32
STORE_END       equ     0xC14A          ; last byte of the background store
STORE_START     equ     0x99BA
POINTERS        equ     0xF880          ; screens 1..5
MESSAGES        equ     0xEEE3
SCORES          equ     0xF174          ; 10 records of 13 bytes
HINT_FRAMES     equ     100

start:
                di
                ld      sp,stack_top
                ld      a,vectors / 256
                ld      i,a
                im      2
                call    make_lines
                ; Start bytes out of range start at 1.
                ld      a,(var_screen)
                dec     a
                cp      5
                jr      c,start_s
                xor     a
start_s:        inc     a
                ld      (var_screen),a
                ld      a,(var_pattern)
                dec     a
                cp      12
                jr      c,start_p
                xor     a
start_p:        inc     a
                ld      (var_pattern),a
                xor     a
                ld      (var_enemies),a
                ld      (var_hint),a
                ld      (var_page),a
                call    read_keys
                ld      (var_held),a
                ei
                call    draw_view

main_loop:
                halt
                ld      a,(var_hint)
                or      a
                jr      z,main_keys
                dec     a
                ld      (var_hint),a
                call    z,draw_view
main_keys:
                call    read_keys
                ld      hl,var_held
                cp      (hl)
                jp      z,main_loop
                ld      (hl),a
                or      a
                jp      z,main_loop
                ld      b,a
                ; Any key leaves the text page.
                ld      a,(var_page)
                or      a
                jr      z,main_press
                xor     a
                ld      (var_page),a
                call    draw_view
                jp      main_loop
main_press:
                ld      a,b
                cp      '1'
                jr      c,main_letters
                cp      '5' + 1
                jr      nc,main_letters
                sub     '0'
                ld      (var_screen),a
                call    draw_view
                jp      main_loop
main_letters:
                cp      'Q'
                jr      nz,main_a
                ld      a,(var_pattern)
                inc     a
                cp      13
                jr      c,main_setp
                ld      a,1
main_setp:      ld      (var_pattern),a
                call    draw_view
                jp      main_loop
main_a:
                cp      'A'
                jr      nz,main_e
                ld      a,(var_pattern)
                dec     a
                jr      nz,main_setp
                ld      a,12
                jr      main_setp
main_e:
                cp      'E'
                jr      nz,main_t
                ld      a,(var_enemies)
                xor     1
                ld      (var_enemies),a
                call    draw_view
                jp      main_loop
main_t:
                cp      'T'
                jr      nz,main_h
                ld      a,1
                ld      (var_page),a
                call    draw_page
                jp      main_loop
main_h:
                cp      'H'
                jp      nz,main_loop
                call    draw_key_line
                ld      a,HINT_FRAMES
                ld      (var_hint),a
                jp      main_loop

; ---- Keyboard: A = the code of the first key of key_table held, 0xFF for
; any other key, 0 for none. ----
read_keys:
                ld      hl,key_table
rk_next:
                ld      a,(hl)
                or      a
                jr      z,rk_other
                inc     hl
                in      a,(0xFE)
                and     (hl)
                inc     hl
                jr      z,rk_found
                inc     hl
                jr      rk_next
rk_found:
                ld      a,(hl)
                ret
rk_other:
                xor     a
                in      a,(0xFE)
                cpl
                and     0x1F
                ret     z
                ld      a,0xFF
                ret

key_table:
                db      0xF7,0x01,'1', 0xF7,0x02,'2', 0xF7,0x04,'3', 0xF7,0x08,'4', 0xF7,0x10,'5'
                db      0xFB,0x01,'Q', 0xFD,0x01,'A', 0xFB,0x04,'E', 0xFB,0x10,'T', 0xBF,0x10,'H'
                db      0

; ---- The address of each of the 192 screen lines, low bytes in one page
; and high bytes in the next, so that a lookup is two loads. ----
make_lines:
                ld      hl,line_lo
                ld      c,0                     ; line
ml_next:
                ld      a,c
                and     0x38
                rlca
                rlca
                ld      (hl),a                  ; low byte
                inc     h
                ld      a,c
                and     0xC0
                rrca
                rrca
                rrca
                or      0x40
                ld      b,a
                ld      a,c
                and     7
                or      b
                ld      (hl),a                  ; high byte
                dec     h
                inc     l
                inc     c
                ld      a,c
                cp      192
                jr      nz,ml_next
                ret

; HL = address of line A (0..191); only A changes besides.
line_address:
                ld      l,a
                ld      h,line_lo / 256
                ld      a,(hl)
                inc     h
                ld      h,(hl)
                ld      l,a
                ret

; HL one screen line down, after INC H has crossed a character row.
next_row_down:
                ld      a,l
                add     a,32
                ld      l,a
                ret     c
                ld      a,h
                sub     8
                ld      h,a
                ret

; ---- The view. ----
draw_view:
                xor     a
                ld      (var_hint),a
                call    decode
                call    draw_panel
                call    draw_platforms
                call    draw_bombs
                ld      a,(var_enemies)
                or      a
                call    nz,draw_enemies
                ret

; ---- The background: the stream unpacked into columns 0..25 of every
; 32-byte row of screen memory, until the screen is full. Through the loop
; HL is the stream, DE the screen, C the room left in the row; runs within
; a row jump into a block of LDIs or of stores, whose pages IYH and IXH hold.
decode:
                ld      a,(var_screen)
                dec     a
                add     a,a
                ld      l,a
                ld      h,0
                ld      de,POINTERS
                add     hl,de
                ld      e,(hl)
                inc     hl
                ld      d,(hl)
                ; The data follows the 3-byte header; a pointer before the
                ; store, or one past its end, gives an empty stream.
                ld      hl,3
                add     hl,de
                ret     c
                ld      de,STORE_START
                or      a
                sbc     hl,de
                ret     c
                add     hl,de
                call    dc_past_end
                ret     nc
                ld      de,0x4000
                ld      c,26
                ld      iyh,copy_end / 256 - 1
                ld      ixh,fill_end / 256 - 1
dc_record:
                ld      a,(hl)
                inc     hl
                add     a,a
                jr      nc,dc_repeat
dc_literal:
                jr      z,dc_128                ; count 128 repeats
                ; A literal of n = c - 128 bytes.
                rrca
                cp      c
                jr      nc,dc_literal_row
                add     a,a
                neg
                ld      iyl,a
                jp      (iy)                    ; n LDIs, which also take n off C
dc_literal_row:
                ; To the row's end, then on in the next row.
                sub     c
                ex      af,af'
                ld      a,c
                add     a,a
                neg
                ld      c,a
                ld      b,copy_row_end / 256 - 1
                push    bc
                ret                             ; the room's LDIs, then on here
dc_literal_next:
                ; on to column 0 of the next row, 26 bytes of room
                ld      a,e
                add     a,6
                ld      e,a
                jr      nc,dln_row
                inc     d
                ld      a,d
                cp      0x5B
                ret     z                       ; the screen is full
dln_row:
                ld      c,26
                ld      a,h
                cp      STORE_END / 256
                jr      c,dln_in
                call    dc_past_end
                ret     nc                      ; the stream has run past the store
dln_in:
                ex      af,af'
                or      a
                jp      z,dc_record
                cp      c
                jr      nc,dc_literal_row
                add     a,a
                neg
                ld      iyl,a
                jp      (iy)

dc_128:
                ld      a,128
                jr      dc_repeat_n
dc_repeat:
                jr      z,dc_skip               ; count 0: nothing
                ld      b,a                     ; 2n
                rrca
                cp      c
                jr      nc,dc_repeat_row
                neg
                add     a,c
                ld      c,a
                ld      a,b
                neg
                ld      ixl,a
                ld      a,(hl)
                inc     hl
                jp      (ix)                    ; A stored n times
dc_repeat_n:
                ; A repeat of A copies of the byte at HL.
                cp      c
                jr      nc,dc_repeat_row
                ld      b,a
                neg
                add     a,c
                ld      c,a
                ld      a,b
                add     a,a
                neg
                ld      ixl,a
                ld      a,(hl)
                inc     hl
                jp      (ix)                    ; A stored n times
dc_repeat_row:
                sub     c
                ex      af,af'
                ld      a,c
                add     a,a
                neg
                ld      c,a
                ld      b,fill_row_end / 256 - 1
                push    bc
                ld      a,(hl)
                ret                             ; the room filled, then on here
dc_repeat_next:
                ; on to column 0 of the next row, 26 bytes of room
                ld      a,e
                add     a,6
                ld      e,a
                jr      nc,drn_row
                inc     d
                ld      a,d
                cp      0x5B
                ret     z                       ; the screen is full
drn_row:
                ld      c,26
                ld      a,h
                cp      STORE_END / 256
                jr      c,drn_in
                call    dc_past_end
                ret     nc                      ; the stream has run past the store
drn_in:
                ex      af,af'
                or      a
                jr      nz,dc_repeat_n
dc_skip:
                inc     hl
                jp      dc_record

; Carry when HL still lies in the store.
dc_past_end:
                push    hl
                push    de
                ex      de,hl
                ld      hl,STORE_END
                or      a
                sbc     hl,de
                ccf
                pop     de
                pop     hl
                ret

; ---- The side panel: columns 26..31, line y from panel line (y + 8) mod
; 112, a character row at a time (8 panel lines never straddle the wrap).
draw_panel:
                ld      hl,PANEL + 6 * 8
                ld      de,0x4000 + 26
                ld      a,24
                ld      (panel_rows),a
dp_row:
                rept    8
                ldi
                ldi
                ldi
                ldi
                ldi
                ldi
                ld      a,e
                sub     6
                ld      e,a
                jr      c,$ + 3                 ; the LDIs carried into D: it is the next line's
                inc     d
                endm
                ; after panel line 111 comes line 0
                ld      a,l
                cp      (PANEL + 6 * 112) % 256
                jr      nz,dp_same
                ld      a,h
                cp      (PANEL + 6 * 112) / 256
                jr      nz,dp_same
                ld      hl,PANEL
dp_same:
                ld      a,e
                add     a,32
                ld      e,a
                jr      c,dp_third
                ld      a,d
                sub     8
                ld      d,a
dp_third:
                ld      a,(panel_rows)
                dec     a
                ld      (panel_rows),a
                jp      nz,dp_row
                ; The colours: one per graphic, then each character row's.
                ld      hl,panel_colours + 4
                ld      b,5
dp_graphic:
                ld      a,b
                call    panel_colour
                ld      (hl),a
                dec     hl
                djnz    dp_graphic
                ld      hl,0x5800 + 26
                ld      de,row_graphics
                ld      b,24
dp_colour:
                ld      a,(de)                  ; graphic 1..5
                inc     de
                push    hl
                add     a,(panel_colours - 1) % 256   ; the five lie within one page
                ld      l,a
                ld      h,panel_colours / 256
                ld      a,(hl)
                pop     hl
                rept    5
                ld      (hl),a
                inc     l
                endm
                ld      (hl),a                  ; column 31: L has not wrapped
                ld      a,l
                add     a,27
                ld      l,a
                jr      nc,dp_same_page
                inc     h
dp_same_page:
                djnz    dp_colour
                ret

; A = the attribute of graphic A on the current screen.
panel_colour:
                push    hl
                ld      e,a
                ld      a,(var_screen)
                cp      1
                jr      nz,pc_fixed
                ; Screen 1: record (graphic - 1) of the side-panel table.
                ld      a,e
                dec     a
                ld      l,a
                add     a,a
                add     a,a
                add     a,a
                sub     l                       ; 7 x (graphic - 1)
                ld      l,a
                ld      h,0
                ld      de,PANEL_COLOURS
                add     hl,de
                ld      a,(hl)
                pop     hl
                ret
pc_fixed:
                ld      d,a                     ; screen
                ld      a,e
                cp      3
                ld      a,d
                jr      nc,pc_paper
                add     a,65                    ; bright ink s + 1
                pop     hl
                ret
pc_paper:
                inc     a                       ; paper s + 1
                add     a,a
                add     a,a
                add     a,a
                pop     hl
                ret

row_graphics:   db      2,3,3,3,3,4,4,4,4,5,5,5,5,1,2,3,3,3,3,4,4,4,4,5

; ---- The pattern's lists, patterns 1..12: enemy kinds, enemy count,
; platforms and their count, bombs, spawns. ----
pattern_table:
                dw      0xFA7D
                db      4
                dw      0xFA85
                db      5
                dw      0xFA95, 0xFAAD
                dw      0xFAB5
                db      5
                dw      0xFABF
                db      6
                dw      0xFAD2, 0xFAEA
                dw      0xFAF4
                db      6
                dw      0xFB00
                db      5
                dw      0xFB10, 0xFB28
                dw      0xFB34
                db      7
                dw      0xFB42
                db      4
                dw      0xFB4F, 0xFB67
                dw      0xFB75
                db      7
                dw      0
                db      0
                dw      0xFB84, 0xFB9C
                dw      0xFBAA
                db      4
                dw      0xFBB2
                db      5
                dw      0xFBC2, 0xFBDA
                dw      0xFBE2
                db      5
                dw      0xFBEC
                db      6
                dw      0xFBFF, 0xFC17
                dw      0xFC21
                db      6
                dw      0xFC2D
                db      8
                dw      0xFC46, 0xFC5E
                dw      0xFC6A
                db      7
                dw      0xFC78
                db      8
                dw      0xFC91, 0xFCA9
                dw      0xFCB7
                db      7
                dw      0
                db      0
                dw      0xFA95, 0xFB9C
                dw      0xFCC5
                db      4
                dw      0xFCCD
                db      6
                dw      0xFCE0, 0xFCF8
                dw      0xFD00
                db      5
                dw      0xFD0A
                db      6
                dw      0xFD1D, 0xFD35
PT_SIZE         equ     10

; IX = the current pattern's entry.
pattern_entry:
                ld      a,(var_pattern)
                dec     a
                ld      l,a
                ld      h,0
                add     hl,hl
                ld      e,l
                ld      d,h
                add     hl,hl
                add     hl,hl
                add     hl,de                   ; 10 x (pattern - 1)
                ld      de,pattern_table
                add     hl,de
                push    hl
                pop     ix
                ret

; ---- Platforms, into screen memory, cut at line 192 and column 32. ----
draw_platforms:
                call    pattern_entry
                ld      l,(ix+3)
                ld      h,(ix+4)
                ld      b,(ix+5)
                ld      a,b
                or      a
                ret     z
dpl_entry:
                ld      a,(hl)
                cp      0xFF
                ret     z
                push    bc
                push    hl
                call    draw_platform
                pop     hl
                pop     bc
                inc     hl
                inc     hl
                inc     hl
                djnz    dpl_entry
                ret

; One platform entry at HL.
draw_platform:
                ld      a,(hl)
                and     0x0F                    ; row r
                ld      c,a
                add     a,a
                add     a,a
                add     a,c
                add     a,a
                add     a,c                     ; 11r
                add     a,5
                ld      (pl_line),a
                ld      a,(hl)
                rrca
                rrca
                rrca
                rrca
                and     0x0F                    ; column c
                ld      c,a
                add     a,a
                add     a,c                     ; 3c
                add     a,a
                add     a,a                     ; 12c
                add     a,5
                rrca
                rrca
                rrca
                and     0x1F                    ; (12c + 5) div 8
                ld      (pl_column),a
                inc     hl
                ld      a,(hl)
                and     0x0F
                ld      (pl_length),a
                ld      a,(hl)
                and     0xF0
                ld      (pl_shape),a
                inc     hl
                ld      a,(hl)
                and     0x0F
                ld      (pl_last),a
                ld      a,(hl)
                rrca
                rrca
                rrca
                rrca
                and     0x0F
                ld      (pl_first),a
                ld      a,(pl_shape)
                or      a
                jp      z,pl_vertical
                ; Along a row: (3L + 1) div 2 columns.
                ld      a,(pl_length)
                ld      c,a
                add     a,a
                add     a,c
                inc     a
                srl     a
                ret     z
                ld      (pl_count),a
                ; The middle repeats the first tile unless the shape is 8.
                ld      a,(pl_first)
                ld      (pl_middle),a
                ld      a,(pl_shape)
                cp      0x80
                jr      nz,pl_h_first
                ld      a,12
                ld      (pl_middle),a
pl_h_first:
                ; Line by line: the first tile's byte (the last's when there is
                ; one column), the middles up to column 31, the last's byte
                ; when its column is on the screen. IX, DE and IY walk the
                ; three tiles. A row platform's lines end by line 175.
                ld      a,(pl_count)
                dec     a
                ld      a,(pl_first)
                jr      nz,pl_h_one
                ld      a,(pl_last)
pl_h_one:
                call    tile_address
                push    hl
                pop     ix
                ld      a,(pl_last)
                call    tile_address
                push    hl
                pop     iy
                ld      a,(pl_middle)
                call    tile_address
                ld      (pl_middle_bytes),hl
                ld      a,(pl_column)
                ld      c,a
                ld      a,31
                sub     c
                ld      b,a                     ; columns right of the first on the screen
                ld      a,(pl_count)
                sub     2
                jr      nc,pl_h_middles
                xor     a                       ; one column
                ld      (pl_middles),a
                ld      (pl_last_shown),a
                jr      pl_h_lines
pl_h_middles:
                cp      b
                jr      c,pl_h_fits
                ld      a,b                     ; cut at column 31, no last tile
                ld      (pl_middles),a
                xor     a
                ld      (pl_last_shown),a
                jr      pl_h_lines
pl_h_fits:
                ld      (pl_middles),a
                ld      a,1
                ld      (pl_last_shown),a
pl_h_lines:
                ld      a,(pl_line)
                call    line_address
                ld      a,l
                add     a,c
                ld      l,a
                ld      de,(pl_middle_bytes)
                ld      c,6
pl_h_line:
                push    hl
                ld      a,(ix+0)
                ld      (hl),a
                ld      a,(pl_middles)
                or      a
                jr      z,pl_h_end
                ld      b,a
                ld      a,(de)
pl_h_fill:
                inc     l
                ld      (hl),a
                djnz    pl_h_fill
pl_h_end:
                ld      a,(pl_last_shown)
                or      a
                jr      z,pl_h_next
                inc     l
                ld      a,(iy+0)
                ld      (hl),a
pl_h_next:
                pop     hl
                inc     ix
                inc     iy
                inc     de
                inc     h
                ld      a,h
                and     7
                call    z,next_row_down
                dec     c
                jr      nz,pl_h_line
                ret

; HL = the bytes of tile A.
tile_address:
                ld      l,a
                add     a,a
                add     a,l
                add     a,a
                add     a,TILES % 256           ; the tiles lie within one page
                ld      l,a
                ld      h,TILES / 256
                ret

pl_vertical:
                ld      a,(pl_column)
                ld      c,a
                ld      a,(pl_first)
                call    draw_tile_at
                ld      a,(pl_length)
                ld      e,a
                ld      d,0
                ld      hl,middle_pieces
                add     hl,de
                ld      b,(hl)
                ld      a,b
                or      a
                jr      z,pl_v_last
pl_v_middle:
                ld      a,(pl_line)
                add     a,6
                ld      (pl_line),a
                cp      192
                ret     nc
                ld      a,13
                push    bc
                call    draw_tile_at
                pop     bc
                djnz    pl_v_middle
pl_v_last:
                ld      a,(pl_line)
                add     a,6
                ld      (pl_line),a
                cp      192
                ret     nc
                ld      a,(pl_last)
                jp      draw_tile_at

middle_pieces:  db      0,1,1,3,4,6,7,9,10,12,13,15,16,18,19,21

; Tile A at column C, top line (pl_line); lines from 192 on are not drawn.
; Keeps C.
draw_tile_at:
                ld      b,a
                ld      a,c
                cp      32
                ret     nc
                ld      a,(pl_line)
                cp      192
                ret     nc
                neg
                add     a,192                   ; lines left on the screen
                cp      6
                jr      c,dt_count
                ld      a,6
dt_count:
                push    af
                ld      a,b
                add     a,a
                add     a,b
                add     a,a                     ; 6 x tile
                add     a,TILES % 256
                ld      e,a
                ld      d,TILES / 256           ; the tiles lie within one page
                ld      a,(pl_line)
                call    line_address
                ld      a,l
                add     a,c
                ld      l,a
                pop     af
                ld      b,a
dt_line:
                ld      a,(de)
                ld      (hl),a
                inc     de
                inc     h
                ld      a,h
                and     7
                jr      nz,dt_next
                call    next_row_down
dt_next:
                djnz    dt_line
                ret

; ---- Bombs: (screen AND NOT mask) OR picture, 16 x 16 at column 3c,
; line 22r, cut at line 192 and column 32. ----
draw_bombs:
                call    pattern_entry
                ld      l,(ix+6)
                ld      h,(ix+7)
                ld      b,24
db_next:
                push    bc
                push    hl
                ld      a,(hl)
                call    draw_bomb
                pop     hl
                pop     bc
                inc     hl
                djnz    db_next
                ret

draw_bomb:
                ld      c,a
                and     0x0F                    ; row r
                cp      9
                ret     nc                      ; from line 198 down: off screen
                ld      b,a
                add     a,a
                add     a,a
                add     a,a
                add     a,a                     ; 16r
                add     a,b
                add     a,b
                add     a,b
                add     a,b
                add     a,b
                add     a,b                     ; 22r: its 16 lines end by line 191
                ld      e,a
                ld      a,c
                rrca
                rrca
                rrca
                rrca
                and     0x0F
                ld      c,a
                add     a,a
                add     a,c                     ; 3c
                cp      32
                ret     nc                      ; 3c + 1 is then at most 31
                ld      c,a
                ld      a,e
                call    line_address
                ld      a,l
                add     a,c
                ld      l,a
                jp      bomb_lines

; The bomb's 16 lines from HL: (screen AND NOT mask) OR picture, with the
; two as immediates, which the generator writes in from the editor's
; pictures (BOMB_LINE bytes a line; NOT mask, picture, NOT mask, picture at
; offsets 2, 4, 9 and 11).
BOMB_LINE       equ     21
bomb_lines:
                rept    15
                ld      a,(hl)
                and     0
                or      0
                ld      (hl),a
                inc     l
                ld      a,(hl)
                and     0
                or      0
                ld      (hl),a
                dec     l
                inc     h
                ld      a,h
                and     7
                call    z,next_row_down
                endm
                ld      a,(hl)
                and     0
                or      0
                ld      (hl),a
                inc     l
                ld      a,(hl)
                and     0
                or      0
                ld      (hl),a
                ret

; ---- Enemies: each kind's 16 x 16 picture ORed in at its spawn point,
; from pixel X - 2 as the editor's marker; a blank kind draws nothing. ----
draw_enemies:
                call    pattern_entry
                ld      l,(ix+0)
                ld      h,(ix+1)                ; kinds
                ld      e,(ix+8)
                ld      d,(ix+9)                ; spawns
                ld      b,(ix+2)
de_next:
                push    bc
                push    hl
                push    de
                ld      a,(hl)
                ld      ix,enemy_pictures
                ld      bc,32
                cp      0x05
                jr      z,de_kind
                add     ix,bc
                cp      0xEE
                jr      z,de_kind
                add     ix,bc
                cp      0xC8
                jr      nz,de_skip
de_kind:
                ex      de,hl
                ld      a,(hl)
                ld      (enemy_x),a
                inc     hl
                ld      a,(hl)
                ld      (bomb_line),a
                call    draw_enemy
de_skip:
                pop     de
                pop     hl
                pop     bc
                inc     hl
                inc     hl
                inc     de
                inc     de
                djnz    de_next
                ret

; The picture at IX, left pixel (enemy_x) - 2, top line (bomb_line).
draw_enemy:
                ld      b,16
den_line:
                ld      a,(bomb_line)
                cp      192
                ret     nc
                push    bc
                ; 32 bits D E H L: the 16 picture bits placed at bit offset
                ; (X and 7) + 6 of a window from byte column (X div 8) - 1.
                ld      d,(ix+0)
                ld      e,(ix+1)
                ld      hl,0
                ld      a,(enemy_x)
                and     7
                add     a,6
                ld      b,a
den_shift:
                srl     d
                rr      e
                rr      h
                rr      l
                djnz    den_shift
                ld      a,d
                ld      (enemy_bits),a
                ld      a,e
                ld      (enemy_bits + 1),a
                ld      a,h
                ld      (enemy_bits + 2),a
                ld      a,l
                ld      (enemy_bits + 3),a
                ld      a,(bomb_line)
                call    line_address
                ld      a,(enemy_x)
                rrca
                rrca
                rrca
                and     0x1F
                dec     a                       ; window column, -1..30
                ld      c,a
                ld      de,enemy_bits
                ld      b,4
den_byte:
                ld      a,c
                cp      32                      ; also -1 (255)
                jr      nc,den_off
                push    hl
                add     a,l
                ld      l,a
                ld      a,(de)
                or      (hl)
                ld      (hl),a
                pop     hl
den_off:
                inc     c
                inc     de
                djnz    den_byte
                inc     ix
                inc     ix
                ld      a,(bomb_line)
                inc     a
                ld      (bomb_line),a
                pop     bc
                djnz    den_line
                ret

; ---- Text: character A at row D, column E in the game's font. Codes
; outside 32..127 leave the cell blank. Keeps DE, moves E on by one. ----
print_char:
                push    de
                push    hl
                push    bc
                ld      c,a
                ; cell address: 0x4000 + (row and 0x18) x 256 + (row and 7) x 32 + column
                ld      a,d
                and     0x18
                or      0x40
                ld      h,a
                ld      a,d
                and     7
                rrca
                rrca
                rrca
                add     a,e
                ld      l,a
                ld      a,c
                sub     32
                jr      c,pc_blank
                cp      96
                jr      nc,pc_blank
                push    hl
                ld      l,a
                ld      h,0
                add     hl,hl
                add     hl,hl
                add     hl,hl
                ld      de,FONT
                add     hl,de
                ex      de,hl
                pop     hl
                ld      b,8
pch_line:
                ld      a,(de)
                ld      (hl),a
                inc     de
                inc     h
                djnz    pch_line
                jr      pch_done
pc_blank:
                ld      b,8
                xor     a
pcb_line:
                ld      (hl),a
                inc     h
                djnz    pcb_line
pch_done:
                pop     bc
                pop     hl
                pop     de
                inc     e
                ret

; B characters from HL at row D, column E.
print_text:
                ld      a,(hl)
                call    print_char
                inc     hl
                djnz    print_text
                ret

; The 0-terminated text at HL.
print_string:
                ld      a,(hl)
                or      a
                ret     z
                call    print_char
                inc     hl
                jr      print_string

; A (0..15) as one hexadecimal digit, as the editor shows a score byte.
print_digit:
                cp      10
                jr      c,pdg_decimal
                add     a,'A' - 10 - '0'
pdg_decimal:
                add     a,'0'
                jp      print_char

; A (1..12) in decimal.
print_number:
                cp      10
                jr      c,pdg_decimal
                sub     10
                push    af
                ld      a,'1'
                call    print_char
                pop     af
                jr      pdg_decimal

; ---- The key line, over the picture on the bottom row. ----
draw_key_line:
                ld      hl,0x5800 + 23 * 32
                ld      b,32
dkl_attr:
                ld      (hl),0x47
                inc     hl
                djnz    dkl_attr
                ld      d,23
                ld      e,0
                ld      hl,key_line
                ld      b,32
dkl_clear:
                ld      a,' '
                call    print_char
                djnz    dkl_clear
                ld      e,1
                jp      print_string

key_line:       db      "1-5 SCR Q/A PAT E ENEMY T TEXT",0

; ---- The text page: the four messages, the high scores, the screen and
; pattern shown and the keys. ----
draw_page:
                xor     a
                ld      (var_hint),a
                ld      hl,0x4000
                ld      de,0x4001
                ld      bc,6143
                ld      (hl),0
                ldir
                ld      hl,0x5800
                ld      de,0x5801
                ld      bc,767
                ld      (hl),0x47
                ldir
                ; messages on rows 1..4
                ld      ix,message_fields
                ld      d,1
dpg_message:
                ld      l,(ix+0)
                ld      h,(ix+1)
                ld      b,(ix+2)
                ld      e,1
                call    print_text
                inc     ix
                inc     ix
                inc     ix
                inc     d
                ld      a,d
                cp      5
                jr      nz,dpg_message
                ; high scores on rows 7..16: name, a space, eight digits
                ld      hl,SCORES
                ld      d,7
dpg_score:
                ld      e,6
                ld      b,8
                call    print_text
                inc     hl                      ; the game's byte
                inc     e
                ld      b,4
dpg_bcd:
                ld      a,(hl)
                rrca
                rrca
                rrca
                rrca
                and     0x0F
                call    print_digit
                ld      a,(hl)
                and     0x0F
                call    print_digit
                inc     hl
                djnz    dpg_bcd
                inc     d
                ld      a,d
                cp      17
                jr      nz,dpg_score
                ; the view shown
                ld      d,19
                ld      e,1
                ld      hl,screen_text
                call    print_string
                ld      a,(var_screen)
                call    print_number
                ld      hl,pattern_text
                call    print_string
                ld      a,(var_pattern)
                call    print_number
                ld      d,21
                ld      e,1
                ld      hl,key_line
                jp      print_string

message_fields: dw      0xEEE3
                db      22
                dw      0xEEFC
                db      20
                dw      0xEF13
                db      14
                dw      0xEF24
                db      19
screen_text:    db      "SCREEN ",0
pattern_text:   db      "  PATTERN ",0

; ---- Work space. ----
pl_line:        db      0
pl_column:      db      0
pl_length:      db      0
pl_shape:       db      0
pl_first:       db      0
pl_last:        db      0
pl_middle:      db      0
pl_count:       db      0
pl_middles:     db      0
pl_last_shown:  db      0
pl_middle_bytes: dw     0
bomb_line:      db      0
enemy_x:        db      0
enemy_bits:     ds      4
panel_rows:     db      0
panel_colours:  ds      5

; ---- Pictures, filled in by the generator. ----
enemy_pictures: ds      3 * 32

code_end:

; ---- The run blocks of the decoder, each ending on a page boundary. ----
                ds      0x6CCC - $
fill_row_table:
                rept    26
                ld      (de),a
                inc     e
                endm
fill_row_end:   jp      dc_repeat_next
                ds      0x6DCC - $
copy_row_table:
                rept    26
                ldi
                endm
copy_row_end:   jp      dc_literal_next
                ds      0x6F02 - $
copy_table:
                rept    127
                ldi
                endm
copy_end:       ; the next record, as dc_record
                ld      a,(hl)
                inc     hl
                add     a,a
                jp      nc,dc_repeat
                jp      dc_literal
                ds      0x7102 - $
fill_table:
                rept    127
                ld      (de),a
                inc     e
                endm
fill_end:       ; the next record, as dc_record
                ld      a,(hl)
                inc     hl
                add     a,a
                jp      nc,dc_repeat
                jp      dc_literal

; ---- Work space: the line tables. ----
                ds      0x7300 - $
line_lo:        ds      256
line_hi:        ds      192
work_end:
                ds      0x7600 - $
; ---- Mode 2: every vector reads 0x7777, whatever the bus holds. ----
vectors:        ds      257, 0x77
                ds      0x7777 - $
interrupt:
                push    af
                ld      a,(var_frames)
                inc     a
                ld      (var_frames),a
                pop     af
                ei
                reti

                end
