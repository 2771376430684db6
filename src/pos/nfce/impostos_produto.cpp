/*
 * Answers tax rate and base lookups from rules read into a hash when the object is built, with
 * fallbacks for codes it does not find. The CFOP 5102 rule is looked up once, on first need.
 * Carregar has to run before VerificaAliquota if its fallback, AliqEstado, is to hold that rule's
 * rate; VerificaBaseICMS fetches the rule itself.
 */
#include "pos/nfce/impostos_produto.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/station/emitente.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/text/documents.h"

namespace tavil::pos::nfce {

using platform::Currency;
using platform::db::DbError;
using platform::db::Query;

bool UFValida(const QString &uf)
{
    return shared::EstadosBrasileiros().contains(uf);
}

namespace {
QString primeiraLetra(const QString &cti)
{
    return cti.trimmed().left(1).toUpper();
}
} // namespace

TImpostosProduto::TImpostosProduto(platform::db::Connection *pConnection, const QString &sCTI,
                                   const QString &uf, platform::db::Transaction *transacao)
    : m_conexao(shared::ConexaoOuPrincipal(pConnection)), m_transacao(transacao),
      m_uf((uf.isEmpty() ? TEmitente::UF : uf).trimmed().toUpper())
{
    try {
        // A column name cannot be a bound parameter, so the state enters the SQL only after
        // UFValida accepts it: " sp " gives UF_SP. Otherwise a typed null keeps the field
        // positions unchanged.
        const QString coluna =
            UFValida(m_uf) ? QStringLiteral("UF_") + m_uf : QStringLiteral("cast(null as numeric(18,4))");
        Query q(m_conexao,
                QStringLiteral("select ID_CTI, %1, BASE_ICMS, BASE_ICMS_ST from TB_TAXA_UF").arg(coluna) +
                    (sCTI.isEmpty() ? QString() : QStringLiteral(" where ID_CTI = :C")),
                m_transacao);
        if (!sCTI.isEmpty())
            q.param(QStringLiteral("C")).setString(sCTI);
        for (q.open(); !q.eof(); q.next()) {
            TRegra r;
            r.temAliquota = !q.field(1).isNull();
            r.aliquota = q.field(1).asCurrency();
            r.base = q.field(2).isNull() ? Currency(100) : q.field(2).asCurrency();
            r.baseST = q.field(3).isNull() ? Currency(100) : q.field(3).asCurrency();
            // Keys are trimmed here and in the lookups; a repeated code keeps its last row.
            m_regras.insert(q.field(0).asString().trimmed(), r);
        }
    } catch (const DbError &) {
        // Rows read before the failure go too, so lookups use their fallbacks instead of a partial
        // table.
        m_regras.clear();
    }
}

void TImpostosProduto::le5102()
{
    if (m_5102Lido)
        return;
    // Set before the query, so a failure or an empty result is not tried again.
    m_5102Lido = true;
    try {
        Query q(
            m_conexao,
            QStringLiteral("select first 1 tx.ID_CTI from TB_TAXA_UF tx inner join TB_NAT_OPERACAO nat on "
                           "nat.ID_CTI = tx.ID_CTI where nat.CFOP = '5102'"),
            m_transacao);
        q.open();
        if (q.eof())
            return;
        const QString cti = q.field(0).asString().trimmed();
        // An object loaded for a single code has the 5102 rule only if that is its code.
        if (m_regras.contains(cti)) {
            m_tem5102 = true;
            m_regra5102 = m_regras.value(cti);
        }
    } catch (const DbError &) {
    }
}

void TImpostosProduto::Carregar(const QString &sCTI)
{
    AliqEstado = Currency();
    le5102();
    if (m_tem5102)
        AliqEstado = m_regra5102.aliquota;
    // Must come after AliqEstado is set, since that is the answer for an empty code.
    AliqICM = VerificaAliquota(sCTI, false);
}

Currency TImpostosProduto::VerificaAliquota(const QString &sCTI, bool bSempreBuscarAliq) const
{
    if (sCTI.trimmed().isEmpty())
        return AliqEstado;
    const QString l = primeiraLetra(sCTI);
    // These codes skip even a stored rate unless bSempreBuscarAliq is true; " n1" counts as N.
    if ((l == QStringLiteral("I") || l == QStringLiteral("N")) && !bSempreBuscarAliq)
        return Currency();
    const auto it = m_regras.constFind(sCTI.trimmed());
    if (it == m_regras.constEnd())
        return AliqEstado;
    return it->aliquota;
}

Currency TImpostosProduto::VerificaBaseICMS(const QString &sCTI) const
{
    if (sCTI.trimmed().isEmpty()) {
        // The first call may query the database and fill the cache despite the const.
        const_cast<TImpostosProduto *>(this)->le5102();
        return m_tem5102 ? m_regra5102.base : Currency(100);
    }
    const auto it = m_regras.constFind(sCTI.trimmed());
    return it == m_regras.constEnd() ? Currency(100) : it->base;
}

Currency TImpostosProduto::VerificaBaseICMS_ST(const QString &sCTI) const
{
    const QString l = primeiraLetra(sCTI);
    // Here an empty code does not use the 5102 rule, unlike in VerificaBaseICMS.
    if (sCTI.trimmed().isEmpty() || l == QStringLiteral("I") || l == QStringLiteral("F") ||
        l == QStringLiteral("N"))
        return Currency(100);
    const auto it = m_regras.constFind(sCTI.trimmed());
    return it == m_regras.constEnd() ? Currency(100) : it->baseST;
}

} // namespace tavil::pos::nfce
