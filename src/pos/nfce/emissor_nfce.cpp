#include "pos/nfce/emissor_nfce.h"

#include <memory>

#include "platform/db/query.h"
#include "pos/nfce/nfce.h"

namespace tavil::pos {

namespace {

// A column of the sale's TB_NFE row, trimmed; empty when it has none.
QString colunaNFe(platform::db::Connection &conexao, int idNFVenda, const char *campo)
{
    platform::db::Query q(
        conexao, QStringLiteral("select %1 from TB_NFE where ID_NFVENDA = :ID").arg(QLatin1String(campo)));
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

} // namespace

TEmissorNFCe::TEmissorNFCe(platform::db::Connection &conexao, std::function<void(TNFCe &)> configura)
    : m_conexao(conexao), m_configura(std::move(configura))
{
}

bool TEmissorNFCe::Emite(int idNFVenda, platform::Currency, bool)
{
    TNFCe nfce(nullptr, &m_conexao);
    if (m_configura)
        m_configura(nfce);
    return nfce.EnviarNFCe(idNFVenda);
}

QString TEmissorNFCe::Situacao(int idNFVenda)
{
    QString chave = colunaNFe(m_conexao, idNFVenda, "ID_NFE");
    if (chave.isEmpty())
        chave = QString::number(idNFVenda);
    TNFCe nfce(nullptr, &m_conexao);
    if (m_configura)
        m_configura(nfce);
    nfce.ConsultaNFCe(chave, idNFVenda);
    return colunaNFe(m_conexao, idNFVenda, "STATUS");
}

} // namespace tavil::pos
