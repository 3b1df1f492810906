! The first code of BANNER.COM, linked in place of the C library's crt0.
! The library's start-up moves the stack to the top of the memory block
! that DOS gave and clears the BSS without checking that they fit, so in
! too little memory the stack lands in the glyph table or the clearing runs
! past the block.  This checks first that the code, the data, the BSS and a
! stack lie below the top of the block, which DOS gives in the word at
! offset 2 of the program segment prefix; if not, the program says so on
! standard error (standard output may be a file) and ends with status 1.
! DOS enters a .COM program with CS, DS and ES at the prefix; the library's
! start-up takes the prefix from ES, so ES is left as it is.

! The usage box takes the deepest stack, about 1 KiB; the rest is room for
! interrupt handlers.
STACK_SIZE	equ	2048

	.text
	export	startup
startup:
	mov	ax,#__end
	add	ax,#STACK_SIZE+15
	mov	cl,#4
	shr	ax,cl		! paragraphs of data, BSS and stack
	add	ax,#__segoff	! and of the prefix and the code before them
	mov	bx,cs
	add	ax,bx
	cmp	ax,[2]
	ja	too_little
	br	___cstartup

too_little:
	mov	ah,#0x40
	mov	bx,#2
	mov	cx,#message_end-message
	mov	dx,#message
	int	0x21
	mov	ax,#0x4C01
	int	0x21
	int	0x20		! DOS 1 has no function 4Ch

message:
	.ascii	"banner: not enough memory"
	.byte	13,10
message_end:

! The library's start-up calls the functions listed from auto_start on.
! The bytes before it keep every object off offset 0, the null pointer.
	loc	1
	.blkb	8
	export	auto_start
auto_start:
