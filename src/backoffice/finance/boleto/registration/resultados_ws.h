#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "backoffice/finance/boleto/composition/boleto_fr.h"
#include "backoffice/finance/boleto/registration/boleto_ws_registro.h"

namespace tavil::platform::db {
class Connection;
}

// What the callers of a registration do with the bank's answers: each accepted answer is matched to its
// composed boleto, and every matched boleto is stored; the rejected ones are named together.
namespace tavil::backoffice {

// The key of an answer's nosso número that matches the composed boleto's ID_BOLETO_API: for 748 five
// characters from the fourth; for 756 the number without its last character, as seven digits; empty for
// any other bank.
QString ChaveBoletoAPI(int banco, const QString &nossoNumero);

struct TResultadoRegistroWS
{
    int gravados = 0;        // boletos whose registration was stored
    QStringList rejeitados;  // "<document>: <reason>" of the titles the bank refused
    QStringList naoGravados; // documents registered but not stored (number held by another receivable)
    bool ok() const { return rejeitados.isEmpty() && naoGravados.isEmpty(); }
};

// After TBoletoWS::Enviar (whatever it returned): the boleto of each accepted answer takes the answered nosso
// número, its formatted form, the digitable line, the bar code and the PIX text; every one of them is stored
// (GravaNossoNumero with the wallet, then GravarDados) in one transaction. An answer matching no boleto is
// skipped. The rejected titles are shown in one message, "Ocorreu uma falha ao enviar os boletos!" and one
// line per title with its reason; they keep no stored line, so a new emission sends only them. A database
// failure rolls everything back and raises.
TResultadoRegistroWS GravaRegistrosWS(platform::db::Connection &conexao, const TBoletoWS &ws,
                                      const TLinhaCarteiraWS &carteira,
                                      std::vector<boleto::TBoletoFR> &boletos, const QString &cnpjEmitente,
                                      bool agrupado = false);

} // namespace tavil::backoffice
