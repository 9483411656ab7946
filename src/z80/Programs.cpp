// The assembled programs are added to this library by vantorel_z80_program().
