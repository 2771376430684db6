/*
 * Chooses the route at each Emite call from bSatLocal; the total matters only to the local device,
 * since the server gets just the sale and register, and the contingency flag is ignored.
 */
#include "pos/sat/pdv/emissor_cfe.h"

#include "pos/sat/pdv/datasnap_client.h"
#include "pos/sat/pdv/tsat.h"
#include "pos/station/cfe_dados.h"

namespace tavil::pos::sat {

TEmissorCFe::TEmissorCFe(platform::db::Connection &conexao, int caixa) : m_conexao(conexao), m_caixa(caixa) {}

bool TEmissorCFe::Emite(int idNFVenda, platform::Currency total, bool)
{
    if (!TCFeDados::bSatLocal)
        return EnviaCFeServidor(idNFVenda, m_caixa);
    TSat sat(m_caixa, &m_conexao);
    return sat.EnviarVenda(idNFVenda, total);
}

QString TEmissorCFe::Situacao(int)
{
    return QString();
}

} // namespace tavil::pos::sat
