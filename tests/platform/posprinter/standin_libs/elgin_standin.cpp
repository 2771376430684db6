/* Stand-in of the Elgin printer library, for the tests: records what it is given, answers what the test
   sets. The functions named Standin* are the tests' own. */
#include <cstring>

extern "C" {

static char g_written[65536];
static unsigned g_writtenLen;
static char g_port[64];
static unsigned char g_answer[4096];
static unsigned g_answerLen;
static int g_creator;
static int g_printer = 42;

int PrtPrinterCreatorW(void **printer, const unsigned short *model)
{
    (void)model;
    if (g_creator != 0)
        return g_creator;
    *printer = &g_printer;
    return 0;
}

int PrtPortOpenW(void *printer, const unsigned short *port)
{
    unsigned i = 0;
    (void)printer;
    for (; port[i] && i + 1 < sizeof g_port; ++i)
        g_port[i] = (char)port[i];
    g_port[i] = 0;
    return 0;
}

int PrtPortClose(void *printer)
{
    (void)printer;
    return 0;
}

int PrtDirectIO(void *printer, const unsigned char *write, unsigned writeLen, unsigned char *read,
                unsigned readCap, unsigned *readLen)
{
    (void)printer;
    if (write && writeLen && g_writtenLen + writeLen <= sizeof g_written) {
        memcpy(g_written + g_writtenLen, write, writeLen);
        g_writtenLen += writeLen;
    }
    if (read && readLen) {
        unsigned n = g_answerLen < readCap ? g_answerLen : readCap;
        memcpy(read, g_answer, n);
        *readLen = n;
    }
    return 0;
}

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

void StandinSetAnswer(const unsigned char *bytes, unsigned len)
{
    g_answerLen = len < sizeof g_answer ? len : sizeof g_answer;
    memcpy(g_answer, bytes, g_answerLen);
}

void StandinSetCreator(int code)
{
    g_creator = code;
}

void StandinReset(void)
{
    g_writtenLen = 0;
    g_port[0] = 0;
    g_answerLen = 0;
    g_creator = 0;
}

} // extern "C"
