#pragma once

#include <functional>

#include <QString>

#include "platform/core/currency.h"
#include "shared/routines/finance/credit_relay.h"

namespace tavil::platform::db {
class Connection;
}

// The customer's credit limit when an amount of the sale is split into instalments at closing.
namespace tavil::pos::fechamento {

struct TLimiteParcelamento
{
    enum Resultado {
        Liberado,            // no limit applies or the amount fits
        Ultrapassado,        // refused: `mensagem` says by how much
        AbreLimiteEmpresas   // refused: the per-company limit form is to be opened
    };
    Resultado resultado = Liberado;
    QString mensagem;
    platform::Currency limite;      // the registered limit
    platform::Currency pendencias;  // what the customer owes, the other companies' debts included
    platform::Currency ultrapassado; // available less the amount (negative when refused)
};

// Whether the payment form `forma` (its description, or "3"/"4") is checked against the limit: not the
// instant forms, not "4" and not "Crédito Loja".
bool FormaVerificaLimite(const QString &forma);

// Checks `valorParcelar` of customer `idCliente` under the form: without a customer, a form that is not
// checked or a limit not above 0 it is released. Available = SP_VER_LIMITE less `pendenciasExternas` (the
// customer's open debts in the other companies when MULTI_EMPRESA_LIMITE is "S", given by the caller).
// Over it: with `multiEmpresa` the per-company limit form is asked for, else the message "O limite de
// crédito desse cliente foi ultrapassado. ..." with the limit, the debts, the purchase and "Valor
// ultrapassado".
TLimiteParcelamento VerificaLimiteParcelamento(platform::db::Connection &conexao, int idCliente,
                                               const QString &forma, platform::Currency valorParcelar,
                                               bool multiEmpresa, platform::Currency pendenciasExternas);

// The same check with the other companies' debts asked only where they count: a customer, a checked form,
// a limit above 0 and `multiEmpresa`; `consultaExternas` is not called otherwise (0 is used).
TLimiteParcelamento VerificaLimiteParcelamento(platform::db::Connection &conexao, int idCliente,
                                               const QString &forma, platform::Currency valorParcelar,
                                               bool multiEmpresa,
                                               const std::function<platform::Currency()> &consultaExternas);

// With GERAR_REGISTRO_1601 "S", a deposit, PIX or transfer plan (`idPlano`) whose bank account is missing,
// inactive or without a financial agent is refused: the message, empty when it may go on.
QString RecusaRegistro1601(platform::db::Connection &conexao, const QString &forma, int idPlano);

// The customer's CPF_CNPJ as stored (empty: none).
QString DocumentoCliente(platform::db::Connection &conexao, int idCliente);

// The customer's open debts in the other companies of the group (ConsultaLimiteCreditoMultiEmpresa with
// the customer's CPF_CNPJ through `relay`); `falhou` tells whether some company could not be asked.
platform::Currency PendenciasOutrasEmpresas(platform::db::Connection &conexao, int idCliente,
                                            const shared::TConfiguracaoRelay &relay, bool *falhou);

// The limit is exceeded with MULTI_EMPRESA_LIMITE "S" and this program has no per-company limit form.
inline const QString kLimiteEmpresasIndisponivel =
    QStringLiteral("O limite de crédito desse cliente foi ultrapassado.\r\rO formulário de limite de crédito por "
                   "empresa não está disponível neste programa. Altere o limite de crédito no sistema de "
                   "retaguarda ou selecione outro cliente para essa operação.");

inline const QString kLimiteExternoNaoConsultado =
    QStringLiteral("Não foi possível consultar o limite externo em uma ou mais empresas.");

} // namespace tavil::pos::fechamento
