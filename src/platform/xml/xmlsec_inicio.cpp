#include "platform/xml/xmlsec_inicio.h"

#include <mutex>

#include <libxml/parser.h>

#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmlsec.h>

namespace tavil::platform {

namespace {

void semSaida(const char *, int, const char *, const char *, const char *, int, const char *) {}

} // namespace

bool InicializaXmlSec()
{
    static std::once_flag uma;
    static bool ok = false;
    std::call_once(uma, [] {
        xmlInitParser();
        ok = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0 &&
             xmlSecCryptoInit() >= 0;
        // (0 is refused when the certificate is written, so a line longer than any value)
        xmlSecBase64SetDefaultLineSize(1 << 24);
        // Failures reach the callers as messages; nothing is printed on the process's error output.
        xmlSecErrorsSetCallback(semSaida);
    });
    return ok;
}

} // namespace tavil::platform
