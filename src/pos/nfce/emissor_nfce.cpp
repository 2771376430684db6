/*
 * Puts TNFCe behind the issuer interface used at a sale's closing: both operations build a TNFCe
 * on the shared connection and apply the optional configuration hook before they issue or query.
 */
#include "pos/nfce/emissor_nfce.h"

#include <memory>

#include "platform/db/query.h"
#include "pos/nfce/nfce.h"
#include "pos/sale_data/le_documento_venda.h"

namespace tavil::pos {

namespace {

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
    QString chave = LinhaNFCeVenda(m_conexao, idNFVenda).chave.trimmed();
    if (chave.isEmpty())
        chave = QString::number(idNFVenda);
    TNFCe nfce(nullptr, &m_conexao);
    if (m_configura)
        m_configura(nfce);
    nfce.ConsultaNFCe(chave, idNFVenda);
    // The row is read again because ConsultaNFCe returns a code only for a cancellation, not for
    // an authorisation.
    return LinhaNFCeVenda(m_conexao, idNFVenda).status.trimmed();
}

} // namespace tavil::pos
