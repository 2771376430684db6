#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "backoffice/registrations/products/product_record.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::fiscal {
class TFscGTIN;
}

// "Consulta GTIN" of the product form without widgets: the national GTIN register asked for the goods row's
// bar code with the store's certificate, and its description, NCM and CEST taken into the record when the
// user agrees.
namespace tavil::backoffice {

// The store certificate's serial number: NFE-NUMSERIE, else "NUMCERTIFICADO" followed by the issuer's CNPJ
// digits, else NUMEROSERIE_CERTIFICADO (empty when none is set).
QString NumeroSerieCertificadoGTIN(platform::db::Connection &conexao);

// Sets the component up from the settings: the certificate (the A1 file of the NF-e settings when they
// use one, otherwise the serial number of the token certificate), the issuer's state, the NF-e environment,
// the machine's certificate chains; the server's certificate is always verified. Answers
// "Certificado digital não configurado, verifique." when there is no certificate.
std::optional<QString> ConfiguraConsultaGTIN(platform::db::Connection &conexao, fiscal::TFscGTIN &gtin);

struct TConsultaGTINProduto
{
    // The information shown to the user at the end (empty: nothing to show).
    QString mensagem;
    bool atualizou = false;
};

// The whole button: a blank bar code or a missing certificate are told; the register is asked for the
// trimmed bar code; status 9490 asks `pergunta` whether to take the description, NCM and CEST (each only
// when the answer has it); another status tells the answer's reason. A failing request raises.
// `ajusta` may finish the component's set-up after the settings (another service address or chain).
TConsultaGTINProduto ConsultaGTIN(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                                  const std::function<bool(const QString &)> &pergunta,
                                  const std::function<void(fiscal::TFscGTIN &)> &ajusta = {});

} // namespace tavil::backoffice
