#include "pos/sat/pdv/assinatura_sat.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale_data/le_documento_venda.h"

namespace tavil::pos::sat {

using platform::db::Query;
using platform::db::Transaction;

QString TConsultasAssinaturaSat::Assinatura() const
{
    Transaction t(m_conexao);
    Query q(m_conexao, QStringLiteral("select SIGNACSAT from RDB$SUP"), &t);
    q.open();
    const QString assinatura = q.eof() ? QString() : q.field(0).asString();
    q.close();
    t.commit();
    return assinatura;
}

void TConsultasAssinaturaSat::GravaAssinatura(const QString &assinatura) const
{
    Transaction t(m_conexao);
    Query q(m_conexao, QStringLiteral("update RDB$SUP set SIGNACSAT = :SIGN"), &t);
    q.param(QStringLiteral("SIGN")).setString(assinatura);
    q.execute();
    t.commit();
}

bool TConsultasAssinaturaSat::ExisteCFe() const
{
    return ExisteRegistroSAT(m_conexao);
}

} // namespace tavil::pos::sat
