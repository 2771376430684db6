/*
 * Reads the tax rates, ANP codes and benefit codes as plain lists and judges typed tax codes
 * against fixed rules. Only the list functions use the connection. ConfereBaseICMS and TaxaNaLista
 * work on a rate vector the caller has already loaded, normally from TaxasDoTipo. A check that
 * returns text has found something to show the user, and nullopt means the value may stand.
 */
#include "backoffice/registrations/products/product_tax_fields.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/taxes/tax_code_rules.h"

namespace tavil::backoffice {

using platform::db::Query;

std::vector<TTaxaProduto> TaxasDoTipo(platform::db::Connection &conexao, bool servico)
{
    std::vector<TTaxaProduto> r;
    // A null BASE_ISS counts as 0 through coalesce, so such a rate lands in the goods list instead
    // of dropping out of both.
    Query q(conexao, servico
                         ? QStringLiteral("select ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, BASE_ISS from "
                                          "TB_TAXA_UF where coalesce(BASE_ISS, 0) > 0 order by ID_CTI")
                         : QStringLiteral("select ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, BASE_ISS from "
                                          "TB_TAXA_UF where coalesce(BASE_ISS, 0) = 0 order by ID_CTI"));
    // The key is stored trimmed because TaxaNaLista and ConfereBaseICMS trim just the key they are
    // given, not the one in the list.
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString().trimmed(), q.field(1).asString(), q.field(2).asCurrency(),
                     q.field(3).asCurrency(), q.field(4).asCurrency()});
    return r;
}

bool TaxaNaLista(const std::vector<TTaxaProduto> &taxas, const QString &idCti)
{
    for (const auto &t : taxas)
        if (t.idCti == idCti.trimmed())
            return true;
    return false;
}

bool CSTIsentoOuNaoTributado(const QString &cst)
{
    // The first character is skipped: "140" gives "40" and matches, while a bare "40" gives "0"
    // and does not.
    const QString meio = cst.mid(1, 2);
    return meio == QLatin1String("40") || meio == QLatin1String("41");
}

std::optional<QString> ConfereCST(const QString &cst)
{
    if (!cst.trimmed().isEmpty() && !shared::ValidaCSTICMS(cst.trimmed()))
        return QStringLiteral("CST inválido.");
    return std::nullopt;
}

std::optional<QString> ConfereBaseICMS(const QString &cst, const QString &idCti,
                                       const std::vector<TTaxaProduto> &taxas, bool simplesNacional)
{
    if (simplesNacional || !CSTIsentoOuNaoTributado(cst) || idCti.trimmed().isEmpty())
        return std::nullopt;
    // One base above zero, ICMS or ICMSFE, is enough for the warning. A rate key missing from
    // `taxas` gives none.
    for (const auto &t : taxas)
        if (t.idCti == idCti.trimmed() && (t.baseIcms > Currency(0) || t.baseIcmsFe > Currency(0)))
            return QStringLiteral("A Base de cálculo do ICMS selecionada na Taxa de ICMS/ISS para o CST ") +
                   cst + QStringLiteral(" não é compatível. Caso deseje gerar ICMS, ajuste o CST. ") +
                   QStringLiteral("\r\n") +
                   QStringLiteral("Em caso de dúvidas entre em contato com seu contador.");
    return std::nullopt;
}

bool NaturezaReceitaHabilitada(const QString &cstPis, const QString &cstCofins)
{
    static const QStringList codigos{QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                     QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09")};
    // Comparing the first two characters lets a text that goes on after the code match too, and
    // either of the two CSTs is enough.
    return codigos.contains(cstPis.left(2)) || codigos.contains(cstCofins.left(2));
}

std::optional<QString> ValidaCodigoANP(const QString &codigo)
{
    if (codigo.isEmpty() || codigo.size() == 9)
        return std::nullopt;
    return QStringLiteral("Campo %1 inválido.").arg(QStringLiteral("Código ANP"));
}

namespace {
// Fields are read by position, so `sql` must select the code first and its description second.
std::vector<TCodigoDescricao> Lista(platform::db::Connection &conexao, const QString &sql)
{
    std::vector<TCodigoDescricao> r;
    Query q(conexao, sql);
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString().trimmed(), q.field(1).asString()});
    return r;
}
} // namespace

std::vector<TCodigoDescricao> CodigosANP(platform::db::Connection &conexao)
{
    return Lista(conexao, QStringLiteral("select CODIGO, PRODUTO from TB_COD_PROD_ANP order by CODIGO"));
}

std::vector<TCodigoDescricao> CodigosBeneficio(platform::db::Connection &conexao)
{
    return Lista(conexao, QStringLiteral("select CODIGO, DESCRICAO from TB_COD_BENEFICIO order by CODIGO"));
}

} // namespace tavil::backoffice
