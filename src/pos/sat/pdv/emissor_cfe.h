#pragma once

#include "pos/sale_data/emissor_documento_venda.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::sat {

// The CF-e issue of the closing at register `caixa`: on the station's own device (TSat::EnviarVenda), or,
// on a station without one, through the server that shares a device (its answer shown; a server out of
// reach raises, and the sale stays recorded for a later send). The authority is never asked after a
// failure: the device's answer is final.
class TEmissorCFe : public IEmissorDocumentoVenda
{
public:
    TEmissorCFe(platform::db::Connection &conexao, int caixa);

    bool Emite(int idNFVenda, platform::Currency total, bool contingencia) override;
    QString Situacao(int idNFVenda) override;

private:
    platform::db::Connection &m_conexao;
    int m_caixa = 0;
};

} // namespace tavil::pos::sat
