/* Stand-in of the Epson printer library, for the tests. The functions named Standin* are the tests' own.
   Built a second time with SEM_LEMICR, to stand for a library that lacks an entry point. */
#include <cstring>

extern "C" {

static char g_written[65536];
static unsigned g_writtenLen;
static char g_port[64];
static int g_status;
static int g_gaveta;
static char g_slip[5] = "    ";
static char g_modelo[33] = "TM-T20";
static char g_serie[33] = "X123";
static int g_open;

int IniciaPorta(const char *port)
{
    strncpy(g_port, port, sizeof g_port - 1);
    g_open = 1;
    return 1;
}

int FechaPorta(void)
{
    g_open = 0;
    return 1;
}

int ComandoTX(const char *bytes, int len)
{
    if (len > 0 && g_writtenLen + (unsigned)len <= sizeof g_written) {
        memcpy(g_written + g_writtenLen, bytes, (unsigned)len);
        g_writtenLen += (unsigned)len;
    }
    return 1;
}

int Le_Status(void)
{
    return g_status;
}
int Le_Status_Gaveta(void)
{
    return g_gaveta;
}

int Le_Status_Slip(char *buffer)
{
    memcpy(buffer, g_slip, 4);
    return 1;
}

int LeModelo(char *buffer)
{
    memcpy(buffer, g_modelo, strlen(g_modelo));
    return 1;
}

int LeNumeroSerie(char *buffer)
{
    memcpy(buffer, g_serie, strlen(g_serie));
    return 1;
}

#ifndef SEM_LEMICR
int LeMICR(char *buffer)
{
    (void)buffer;
    return 0;
}
#endif

unsigned StandinWritten(char *out, unsigned cap)
{
    unsigned n = g_writtenLen < cap ? g_writtenLen : cap;
    memcpy(out, g_written, n);
    return n;
}

const char *StandinPort(void)
{
    return g_port;
}
int StandinOpen(void)
{
    return g_open;
}
void StandinSetStatus(int status)
{
    g_status = status;
}
void StandinSetGaveta(int gaveta)
{
    g_gaveta = gaveta;
}
void StandinSetSlip(const char *slip)
{
    memcpy(g_slip, slip, 4);
}

void StandinReset(void)
{
    g_writtenLen = 0;
    g_port[0] = 0;
    g_status = 0;
    g_gaveta = 0;
    memcpy(g_slip, "    ", 4);
    g_open = 0;
}

} // extern "C"
