#pragma once

namespace tavil::platform {

// Sets up libxml2, xmlsec and its OpenSSL back end once per process (signature values written as
// single lines of Base64, as the fiscal layouts expect); every user of xmlsec calls it first.
// False when the libraries could not be set up.
bool InicializaXmlSec();

} // namespace tavil::platform
