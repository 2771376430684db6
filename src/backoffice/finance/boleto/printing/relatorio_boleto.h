#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "backoffice/finance/boleto/composition/boleto_fr.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The two printed forms of a boleto, built in code on the band report engine: the standard page (payer's
// receipt, compensation form, optional delivery receipt; one 150 mm band per boleto) and the payment
// booklet (one 93 mm coupon per boleto). Datasets "frxDBDSBoleto" (the boletos) and "frxDBDSEmitente"
// (the store). Customer and wallet texts reach the report as data only.
namespace tavil::backoffice::boleto {

enum class TModeloBoleto { Padrao, Carne };

// The store's row of V_EMITENTE the boleto prints.
struct TEmitenteBoleto
{
    QString nome, nomeFanta, cnpj, endTipo, endLograd, endNumero, endBairro, endCep, cidade, uf;
};
TEmitenteBoleto LeEmitenteBoleto(platform::db::Connection &conexao);

// The logo file's bank name ("bancodobrasil" ...; empty: no file) and the name printed without a logo.
QString NomeLogoBanco(const QString &banco);
QString NomeBancoBoleto(const QString &banco);
// The bank's logo in the folder (logomarca_<name>.bmp, else .png); empty when none exists.
QString ArquivoLogoBanco(const QString &pastaImagens, const QString &banco);
// The booklet's instalment label: "01/03" (2 characters after the first "-" and the count), the 2
// characters alone without a count, empty without a "-"; hidden (empty) for -1.
QString RotuloParcela(const QString &numeroDocumento, int qtdParcelas);

// The report of the boletos; `pastaImagens` holds the bank logos (the data folder's "imagens").
std::unique_ptr<platform::report::Report>
CriaRelatorioBoleto(TModeloBoleto modelo, const std::vector<TBoletoFR> &boletos,
                    const TEmitenteBoleto &emitente, bool comprovanteEntrega, const QString &pastaImagens);

} // namespace tavil::backoffice::boleto
