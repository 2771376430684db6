#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QString>
#include <QtGlobal>

#include "platform/core/datetime.h"

// What a bank's own boleto rules read: one boleto row with its wallet's values, and the request of a new
// nosso número from the wallet's range. A bank's file (bancos/) writes its rules over these; the boleto
// digits and the composition call them and hold no bank's case.
namespace tavil::backoffice::bankfiles {

// One boleto row with the wallet values its bank rules read.
struct TRegistroBoleto
{
    QString banco;        // bank text; the bank is its first 3 characters (CODIGO_BANCO)
    QString nossoNumero;  // NOSSONUMERO
    QString carteira;     // CARTEIRA
    QString tipoCarteira; // TIPO_CARTEIRA
    QString codigoAgencia;
    QString codigoConta;
    QString codigoCedente;
    QString convenio;
    bool nossoNumeroCaixa17Posicoes = false;
    QString postoBeneficiario;  // the wallet's POSTO_BENEFICIARIO (748)
    QString codCedenteCarteira; // the wallet's COD_CEDENTE (033)
    QString cnpjEmitente;       // the store's CNPJ (097)
    QString numeroDocumento;
    platform::TDateTime dtVencimento;
    qint64 valorTituloCentavos = 0; // VALOR_TITULO in cents
};

// How a number is taken from the wallet's range: the next one, or the current one (the range moves on).
enum class TUsoNumeracao { Proximo, Atual };

// A new boleto's nosso número asked of its bank's rule.
struct TPedidoNumeracao
{
    QString agencia, cedente, conta, carteira, tipoCarteira, convenio, postoBeneficiario, documento;
    QDate vencimento;
    bool grupo = false; // the boleto of grouped receivables
    // The range's number (`confere`: checked against the range's end); none when the range is exhausted
    // or its write failed (the refusal already shown).
    std::function<std::optional<qint64>(TUsoNumeracao uso, bool confere)> toma;
    std::function<QDate()> hoje; // the database server's date
};

} // namespace tavil::backoffice::bankfiles
