/*
 * Decides whether a customer may still buy in instalments, and whether a payment plan must be
 * refused for register 1601. The credit check compares what the customer has available with the
 * purchase plus any debt in other companies, and reports the outcome in a TLimiteParcelamento. One
 * overload takes that outside debt as an amount; the other takes a function and calls it only when
 * the answer can matter. PendenciasOutrasEmpresas obtains the amount from the customer's document
 * number.
 */
#include "pos/sale/closing/instalment_limit.h"

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/gerador_parcelas.h"
#include "shared/routines/finance/registro_1601.h"

namespace tavil::pos::fechamento {

using platform::Currency;

namespace {

// The registered limit of the customer (0 when none).
Currency limiteRegistrado(platform::db::Connection &conexao, int idCliente)
{
    platform::db::Query limite(conexao, QStringLiteral("select LIMITE from TB_CLIENTE where ID_CLIENTE = :ID"));
    limite.param(QStringLiteral("ID")).setInteger(idCliente);
    limite.open();
    return limite.eof() || limite.field(0).isNull() ? Currency() : limite.field(0).asCurrency();
}

} // namespace

// The comparisons are exact, so the form is left out of the check whether it arrives as "4" or as
// the text. The accented text needs QStringLiteral, since QLatin1String would misread its UTF-8
// bytes.
bool FormaVerificaLimite(const QString &forma)
{
    return !shared::FormaPagamentoInstantanea(forma) && forma != QLatin1String("4") &&
           forma != QStringLiteral("Crédito Loja");
}

TLimiteParcelamento VerificaLimiteParcelamento(platform::db::Connection &conexao, int idCliente,
                                               const QString &forma, Currency valorParcelar, bool multiEmpresa,
                                               Currency pendenciasExternas)
{
    TLimiteParcelamento r;
    if (idCliente <= 0 || !FormaVerificaLimite(forma))
        return r;
    r.limite = limiteRegistrado(conexao, idCliente);
    // A limit of zero, NULL or less means the customer isn't checked, not that credit is denied.
    if (!(r.limite > Currency()))
        return r;
    platform::db::Query disponivel(conexao, QStringLiteral("select LIMITE_ATUAL from SP_VER_LIMITE(:ID)"));
    disponivel.param(QStringLiteral("ID")).setInteger(idCliente);
    disponivel.open();
    // No row or NULL counts as nothing available, so any positive purchase then passes the limit.
    const Currency atual =
        disponivel.eof() || disponivel.field(0).isNull() ? Currency() : disponivel.field(0).asCurrency();
    // Negative means passed; exactly zero is still accepted. With a limit of 1000.00, 300.00
    // available, a purchase of 450.00 and 50.00 owed elsewhere, this gives -200.00 and the pending
    // total below is 750.00.
    r.ultrapassado = atual - valorParcelar - pendenciasExternas;
    if (!(r.ultrapassado < Currency()))
        return r;
    // What is owed: the limit less what is still available (so also when the limit was passed before).
    r.pendencias = r.limite - atual + pendenciasExternas;
    // The amounts are already filled in here, but no message is built for this result.
    if (multiEmpresa) {
        r.resultado = TLimiteParcelamento::AbreLimiteEmpresas;
        return r;
    }
    const auto valor = [](Currency v) { return platform::FormatCurr(QStringLiteral("###,###,##0.00"), v); };
    r.resultado = TLimiteParcelamento::Ultrapassado;
    r.mensagem = QStringLiteral("O limite de crédito desse cliente foi ultrapassado.\r\rLimite de crédito:          (-)  R$ ") +
                 valor(r.limite) + QStringLiteral("\rTotal de pendências:    (+) R$ ") + valor(r.pendencias) +
                 QStringLiteral("\rValor dessa compra:     (+) R$ ") + valor(valorParcelar) +
                 QStringLiteral("\r                                       --------------\rValor ultrapassado:          R$ ") +
                 valor(r.ultrapassado) +
                 QStringLiteral("\r\rAltere o limite de crédito no sistema de retaguarda ou selecione outro cliente "
                                "para essa operação.");
    return r;
}

TLimiteParcelamento VerificaLimiteParcelamento(platform::db::Connection &conexao, int idCliente,
                                               const QString &forma, Currency valorParcelar, bool multiEmpresa,
                                               const std::function<Currency()> &consultaExternas)
{
    // These conditions mirror the early returns of the other overload and should change together
    // with them. The limit is read last, after the tests that need no database, and an empty
    // function is never called.
    const bool conta = multiEmpresa && consultaExternas && idCliente > 0 && FormaVerificaLimite(forma) &&
                       limiteRegistrado(conexao, idCliente) > Currency();
    return VerificaLimiteParcelamento(conexao, idCliente, forma, valorParcelar, multiEmpresa,
                                      conta ? consultaExternas() : Currency());
}

// An empty string means the plan is accepted. The tests run from the form to the parameter to the
// plan, so a form outside 1601 costs no parameter or plan lookup.
QString RecusaRegistro1601(platform::db::Connection &conexao, const QString &forma, int idPlano)
{
    if (!shared::PagamentoBancario1601(forma) ||
        shared::LeParametro(conexao, QStringLiteral("GERAR_REGISTRO_1601")).trimmed() != QLatin1String("S") ||
        shared::PlanoTemAgenteFinanceiro(conexao, idPlano))
        return QString();
    return shared::MensagemPlanoSemAgente1601();
}

QString DocumentoCliente(platform::db::Connection &conexao, int idCliente)
{
    platform::db::Query cliente(conexao,
                                QStringLiteral("select CPF_CNPJ from V_CLIENTES where ID_CLIENTE = :ID"));
    cliente.param(QStringLiteral("ID")).setInteger(idCliente);
    cliente.open();
    return cliente.eof() ? QString() : cliente.field(0).asString().trimmed();
}

Currency PendenciasOutrasEmpresas(platform::db::Connection &conexao, int idCliente,
                                  const shared::TConfiguracaoRelay &relay, bool *falhou)
{
    const Currency externas =
        shared::ConsultaLimiteCreditoMultiEmpresa(conexao, DocumentoCliente(conexao, idCliente), relay);
    // The flag is shared state, not part of the returned amount, so it is copied only after the
    // consultation has run. Passing null skips it.
    if (falhou)
        *falhou = shared::ErroConsultaLimiteExterno;
    return externas;
}

} // namespace tavil::pos::fechamento
